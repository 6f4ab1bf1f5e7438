// One run of the game on the desktop: the desktop host, then the shared
// start-up path (launch/game_loop.h) with the runner's own hooks: the
// script, the player bots, screenshots, the --frames and --seconds limits,
// and the frame times of the summary line.
#pragma once

#include <ostream>
#include <vector>

#include "runner/frame_stats.h"
#include "runner/options.h"
#include "runner/script.h"

namespace vz::runner {

class Session {
 public:
  Session(Options options, std::vector<ScriptEvent> script);
  // Returns the process exit code; prints the summary line to `out`.
  int run(std::ostream& out, std::ostream& err);

 private:
  Options options_;
  std::vector<ScriptEvent> script_;
  FrameStats stats_;
};

}  // namespace vz::runner
