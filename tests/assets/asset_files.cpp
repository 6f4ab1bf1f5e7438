/*
 * Small readers shared by the asset tests: text lines and tab fields, whole files, folder
 * listings, and picture sizes. Bad or absent input comes back as an empty list or nullopt, so the
 * tests can report it as a fault of the asset.
 */
#include "asset_files.h"

#include <algorithm>
#include <fstream>
#include <sstream>

namespace vz::asset_check {

std::filesystem::path sourceDir() { return VZ_SOURCE_DIR; }
std::filesystem::path assetDir() { return VZ_TEST_ASSET_DIR; }

std::vector<std::string> readLines(const std::filesystem::path& file) {
  std::vector<std::string> lines;
  std::ifstream in(file);
  for (std::string line; std::getline(in, line);) {
    // Files with CRLF line ends read the same as those with LF.
    if (!line.empty() && line.back() == '\r') line.pop_back();
    lines.push_back(line);
  }
  return lines;
}

std::vector<std::string> splitTabs(const std::string& line) {
  std::vector<std::string> fields;
  std::string::size_type start = 0;
  while (true) {
    auto tab = line.find('\t', start);
    // On the last field tab is npos, and substr cuts the oversized length at the end of the line.
    // "a\t" gives "a" and "", and an empty line gives one empty field.
    fields.push_back(line.substr(start, tab - start));
    if (tab == std::string::npos) return fields;
    start = tab + 1;
  }
}

std::string listed(const std::vector<std::string>& faults) {
  std::string text;
  for (const auto& fault : faults) text += "\n  " + fault;
  return text;
}

std::vector<std::string> gameAssetNames() {
  std::vector<std::string> names;
  for (const auto& line : readLines(sourceDir() / "game/asset_names.txt"))
    if (!line.empty()) names.push_back(line);
  return names;
}

std::vector<std::string> builtNamesWith(const std::string& extension) {
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(assetDir()))
    if (entry.path().extension() == extension) names.push_back(entry.path().filename().string());
  // Directory iteration has no fixed order.
  std::sort(names.begin(), names.end());
  return names;
}

std::optional<std::string> readFile(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  // Keeps a file that cannot be opened apart from an empty one, which gives "".
  if (!in) return std::nullopt;
  std::ostringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

std::optional<PixelSize> pngSize(const std::string& bytes) {
  static const std::string signature = "\x89PNG\r\n\x1a\n";
  // 24 bytes cover the signature (8), the chunk's length and type (4 + 4), then width and height
  // (4 + 4). The size test comes first so the later reads stay in range.
  if (bytes.size() < 24 || bytes.compare(0, 8, signature) != 0 || bytes.compare(12, 4, "IHDR") != 0)
    return std::nullopt;
  auto bigEndian = [&](size_t at) {
    uint32_t v = 0;
    // Bytes 00 00 02 80 give 640. Without the unsigned cast, 0x80 could be sign-extended and spoil
    // the upper bits.
    for (size_t i = 0; i < 4; ++i) v = (v << 8) | static_cast<unsigned char>(bytes[at + i]);
    return static_cast<int>(v);
  };
  return PixelSize{bigEndian(16), bigEndian(20)};
}

std::optional<PixelSize> parseSize(const std::string& text) {
  int w = 0, h = 0;
  char x = 0;
  std::istringstream in(text);
  // Requiring eof rejects trailing text: "64x32" passes, "64x32px" does not.
  if (!(in >> w >> x >> h) || x != 'x' || w <= 0 || h <= 0 || !in.eof()) return std::nullopt;
  return PixelSize{w, h};
}

}  // namespace vz::asset_check
