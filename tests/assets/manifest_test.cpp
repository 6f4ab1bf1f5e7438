// Every picture a manifest lists is built at the size the manifest gives, and
// every picture source is listed in its folder's manifest.
#include <gtest/gtest.h>

#include <set>

#include "asset_files.h"

namespace vz::asset_check {
namespace {

namespace fs = std::filesystem;

// Folders whose SVGs become pictures of the asset folder, each with a manifest.
std::vector<fs::path> pictureFolders() {
  // Takes the direct subfolders of assets/pictures; the particle textures lie elsewhere and are
  // added by hand.
  std::vector<fs::path> folders;
  for (const auto& entry : fs::directory_iterator(sourceDir() / "assets/pictures"))
    if (entry.is_directory()) folders.push_back(entry.path());
  folders.push_back(sourceDir() / "assets/particles/textures");
  return folders;
}

// The size stays as text so that a malformed one can be quoted in the fault.
struct ManifestLine {
  std::string name;
  std::string size;
};

// Returns the usable lines and appends the malformed ones to faults, so one bad line does not hide
// the rest. A missing manifest reads as no lines and adds no fault here.
std::vector<ManifestLine> readManifest(const fs::path& folder, std::vector<std::string>& faults) {
  std::vector<ManifestLine> lines;
  int number = 0;
  for (const auto& line : readLines(folder / "manifest.tsv")) {
    // Counted before comments and blank lines are skipped, so the number in a fault matches the
    // line in the file.
    ++number;
    if (line.empty() || line[0] == '#') continue;
    auto fields = splitTabs(line);
    std::string where = (folder / "manifest.tsv").string() + ":" + std::to_string(number);
    if (fields.size() != 3 || fields[2].empty())
      faults.push_back(where + ": expected name.png<TAB>WxH<TAB>description");
    else
      lines.push_back({fields[0], fields[1]});
  }
  return lines;
}

TEST(PictureManifest, EveryListedPictureIsBuiltAtItsListedSize) {
  std::vector<std::string> faults;
  for (const auto& folder : pictureFolders()) {
    for (const auto& line : readManifest(folder, faults)) {
      auto expected = parseSize(line.size);
      auto bytes = readFile(assetDir() / line.name);
      auto built = bytes ? pngSize(*bytes) : std::nullopt;
      // Only the first cause is reported for each line, and the later branches rely on the earlier
      // ones: built is dereferenced only once it and expected are known to hold a value.
      if (!expected)
        faults.push_back(line.name + ": size \"" + line.size + "\" is not WxH");
      else if (!bytes)
        faults.push_back(line.name + ": not built");
      else if (!built)
        faults.push_back(line.name + ": not a PNG");
      else if (!(*built == *expected))
        faults.push_back(line.name + ": built " + std::to_string(built->width) + "x" +
                         std::to_string(built->height) + ", manifest says " + line.size);
    }
  }
  EXPECT_TRUE(faults.empty()) << listed(faults);
}

// The reverse check: starts from the SVG sources. A source whose folder has no manifest is caught
// here, because the set of names is then empty.
TEST(PictureManifest, EveryPictureSourceIsListed) {
  std::vector<std::string> faults;
  for (const auto& folder : pictureFolders()) {
    // Hides the listed() function inside this loop; the call after the loop reaches the function
    // again.
    std::set<std::string> listed;
    for (const auto& line : readManifest(folder, faults)) listed.insert(line.name);
    for (const auto& entry : fs::recursive_directory_iterator(folder)) {
      if (entry.path().extension() != ".svg") continue;
      // Subfolders are searched but their path is dropped: "cups/red.svg" must be listed as
      // "red.png".
      std::string name = entry.path().stem().string() + ".png";
      if (!listed.count(name))
        faults.push_back(entry.path().string() + ": " + name + " is missing from " +
                         (folder / "manifest.tsv").string());
    }
  }
  EXPECT_TRUE(faults.empty()) << listed(faults);
}

}  // namespace
}  // namespace vz::asset_check
