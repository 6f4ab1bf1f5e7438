// Every particle file is a well-formed particle-designer plist with the usual
// keys, and names a texture that exists (a built file, or the PNG embedded in
// the plist).
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <pugixml.hpp>
#include <set>

#include "asset_files.h"
#include "engine/fx/embedded_data.h"

namespace vz::asset_check {
namespace {

namespace fs = std::filesystem;

// Keys the engine's particle loader reads for every effect.
const char* const kNumberKeys[] = {
    "maxParticles",
    "duration",
    "emitterType",
    "particleLifespan",
    "angle",
    "angleVariance",
    "speed",
    "speedVariance",
    "gravityx",
    "gravityy",
    "sourcePositionVariancex",
    "sourcePositionVariancey",
    "startParticleSize",
    "finishParticleSize",
    "startColorRed",
    "startColorGreen",
    "startColorBlue",
    "startColorAlpha",
    "finishColorRed",
    "finishColorGreen",
    "finishColorBlue",
    "finishColorAlpha",
    "blendFuncSource",
    "blendFuncDestination",
};

struct Plist {
  std::map<std::string, std::string> values;
  std::string fault;  // empty when the file reads as a plist
};

Plist readPlist(const fs::path& file) {
  Plist plist;
  pugi::xml_document doc;
  auto parsed = doc.load_file(file.c_str());
  if (!parsed) {
    plist.fault = std::string("not well-formed XML: ") + parsed.description();
    return plist;
  }
  auto dict = doc.child("plist").child("dict");
  if (!dict) {
    plist.fault = "no <plist><dict>";
    return plist;
  }
  for (auto key = dict.child("key"); key; key = key.next_sibling("key")) {
    auto value = key.next_sibling();
    std::string kind = value.name();
    if (kind != "real" && kind != "integer" && kind != "string") {
      plist.fault = std::string("key ") + key.text().get() + " has no real, integer or string";
      return plist;
    }
    plist.values[key.text().get()] = value.text().get();
  }
  return plist;
}

bool isNumber(const std::string& text) {
  char* end = nullptr;
  std::strtod(text.c_str(), &end);
  return !text.empty() && end == text.c_str() + text.size();
}

// Every particle file the game names, and any other one that was built.
std::vector<std::string> plistNames() {
  std::set<std::string> names;
  for (const auto& name : gameAssetNames())
    if (fs::path(name).extension() == ".plist") names.insert(name);
  for (const auto& name : builtNamesWith(".plist")) names.insert(name);
  return {names.begin(), names.end()};
}

// Why the plist's texture cannot be loaded, or "" when it can.
std::string textureFault(const Plist& plist, bool& embedded) {
  auto name = plist.values.find("textureFileName");
  if (name == plist.values.end() || name->second.empty()) return "names no texture";
  auto data = plist.values.find("textureImageData");
  embedded = data != plist.values.end() && !data->second.empty();
  if (embedded) {
    // Decoded the way the engine loads it.
    std::vector<uint8_t> packed, png;
    bool decoded =
        vz::embedded::base64Decode(data->second, packed) && vz::embedded::inflate(packed, png);
    return decoded && pngSize(std::string(png.begin(), png.end()))
               ? ""
               : "textureImageData is not a gzipped, base64 PNG";
  }
  auto bytes = readFile(assetDir() / name->second);
  if (!bytes) return "texture " + name->second + " is not built";
  return pngSize(*bytes) ? "" : "texture " + name->second + " is not a PNG";
}

TEST(ParticleFiles, EveryPlistParsesAndNamesATextureThatExists) {
  std::vector<std::string> faults;
  int embeddedTextures = 0, fileTextures = 0;
  for (const auto& name : plistNames()) {
    if (!fs::is_regular_file(assetDir() / name)) {
      faults.push_back(name + ": not built");
      continue;
    }
    Plist plist = readPlist(assetDir() / name);
    if (!plist.fault.empty()) {
      faults.push_back(name + ": " + plist.fault);
      continue;
    }
    for (const char* key : kNumberKeys) {
      auto value = plist.values.find(key);
      if (value == plist.values.end() || !isNumber(value->second))
        faults.push_back(name + ": " + key + " is missing or not a number");
    }
    if (isNumber(plist.values["maxParticles"]) && std::stod(plist.values["maxParticles"]) < 1)
      faults.push_back(name + ": maxParticles is below 1");
    if (isNumber(plist.values["particleLifespan"]) &&
        std::stod(plist.values["particleLifespan"]) <= 0)
      faults.push_back(name + ": particleLifespan is not positive");
    bool embedded = false;
    auto fault = textureFault(plist, embedded);
    if (!fault.empty()) faults.push_back(name + ": " + fault);
    ++(embedded ? embeddedTextures : fileTextures);
  }
  EXPECT_TRUE(faults.empty()) << listed(faults);
  // Both ways of giving a texture are in use, so the engine's loader meets both.
  EXPECT_GT(embeddedTextures, 0);
  EXPECT_GT(fileTextures, 0);
}

}  // namespace
}  // namespace vz::asset_check
