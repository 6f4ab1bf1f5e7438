// The desktop runner as a library: main() and the in-process tests call run()
// with the command-line arguments.
#pragma once

#include <ostream>
#include <string>
#include <vector>

namespace vz::runner {

// Exit codes.
constexpr int kExitOk = 0;
constexpr int kExitFailed = 1;  // the game or the window could not start
constexpr int kExitUsage = 2;   // a bad flag, value, script or trace path

// Runs the game with `args` (without the program name). The usage and
// errors go to `err`, --help and the summary line to `out`.
int run(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

}  // namespace vz::runner
