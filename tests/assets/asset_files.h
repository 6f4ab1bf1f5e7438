// Reading the asset sources and the built asset folder for the asset checks.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace vz::asset_check {

std::filesystem::path sourceDir();  // the repository
std::filesystem::path assetDir();   // the built asset folder

// Lines of a text file, without line ends; empty when the file is missing.
std::vector<std::string> readLines(const std::filesystem::path& file);
std::vector<std::string> splitTabs(const std::string& line);
// One indented line a fault, for a test's failure message.
std::string listed(const std::vector<std::string>& faults);
std::optional<std::string> readFile(const std::filesystem::path& file);

// The names of game/asset_names.txt: every file the game loads by name.
std::vector<std::string> gameAssetNames();
// Names of the built asset folder with this extension (".mp3"), sorted.
std::vector<std::string> builtNamesWith(const std::string& extension);

struct PixelSize {
  int width = 0;
  int height = 0;
  bool operator==(const PixelSize&) const = default;
};
// The size in a PNG's header; nothing when the bytes are not a PNG.
std::optional<PixelSize> pngSize(const std::string& bytes);
// "WxH" as in the manifests.
std::optional<PixelSize> parseSize(const std::string& text);

}  // namespace vz::asset_check
