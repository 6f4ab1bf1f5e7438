// The runner's command line: the options and their parser. Every flag is one
// row of the table in options.cpp (name, value, help, how it is applied), so
// adding a flag is adding a row.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "runner/desktop_host.h"

namespace vz::runner {

struct ScreenshotRequest {
  std::string path;
  double time = 0;  // game seconds
};

struct Options {
  int width = 768, height = 1024;  // window pixels
  bool headless = false;
  std::optional<uint64_t> frames;  // stop after this many frames
  std::optional<double> seconds;   // stop after this much game time
  std::optional<double> fixedDt;   // default: 1/60 headless, real time in a window
  std::optional<uint64_t> seed;
  std::string dataDir;  // "" = the user's data directory
  std::string assetsDir;
  std::string scriptPath;
  std::string tracePath;
  std::vector<ScreenshotRequest> screenshots;
  std::vector<double> glContextLosses;   // game seconds: the GL context is made anew
  std::string promoUrl;                  // "" = the build's promotion service address
  bool autoplay = false;                 // the player bot plays
  std::optional<uint64_t> monkeySeed;    // the monkey plays, with this seed
  std::optional<double> monkeySeconds;   // with autoplay: the monkey's share of the run
  std::optional<double> monkeyEach;      // with autoplay: the monkey's turn on every screen
  std::optional<uint64_t> monkeyEvents;  // the monkey stops after sending this many events
  std::optional<int> startLevel;         // the game opens at this cooking level (1 to 5)
  bool help = false;
  DesktopHostOptions host;  // how the desktop stands in for the Android host
};

// Fills `out` from the arguments after the program name. On a bad argument
// returns false with `error` saying which and why.
bool parseOptions(const std::vector<std::string>& args, Options& out, std::string& error);

// The usage text, one line per flag, built from the table.
std::string usage();

}  // namespace vz::runner
