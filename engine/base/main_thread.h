// Work handed to the main thread from other threads (HTTP completions, host
// callbacks). The frame loop drains the queue once per frame, after actions
// and before drawing.
#pragma once

#include <functional>

namespace vz {

class MainThreadQueue {
 public:
  // Thread-safe: may be called from any thread.
  static void post(std::function<void()> task);
  // Runs every task posted before the call, in posting order. Main thread only.
  // Tasks posted while draining run on the next drain.
  static void drain();
  // Drops queued tasks without running them (shutdown).
  static void clear();
  static size_t pending();
};

}  // namespace vz
