// One run of the game: start-up, the frame loop and a clean shutdown.
//
// Per frame: poll SDL events -> queue the script's due input -> the
// director's frame -> screenshots due -> swap -> pace to the frame interval
// (window only; headless runs as fast as it can).
#pragma once

#include <ostream>
#include <vector>

#include "runner/frame_stats.h"
#include "runner/options.h"
#include "runner/script.h"

namespace vz::runner {

class DesktopServices;
class DesktopWindow;

class Session {
 public:
  Session(Options options, std::vector<ScriptEvent> script);
  // Returns the process exit code; prints the summary line to `out`.
  int run(std::ostream& out, std::ostream& err);

 private:
  bool startUp(DesktopWindow& window, DesktopServices& services, std::ostream& err);
  void loop(DesktopWindow& window);
  void shutDown(DesktopWindow& window, DesktopServices& services);
  bool shouldStop(uint64_t frames, double runTime) const;

  Options options_;
  std::vector<ScriptEvent> script_;
  FrameStats stats_;
};

}  // namespace vz::runner
