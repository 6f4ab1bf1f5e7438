// While the game is torn down at the end of a run (scenes, the application,
// the services, the last save), the trace is stamped with the time the run
// ended: the director's reset puts the game clock back to 0, and lines
// written then would go back in time. The director's clock stamps the trace
// again once this is gone.
#pragma once

namespace vz::launch {

class TraceTimeHeldAtEnd {
 public:
  TraceTimeHeldAtEnd();
  ~TraceTimeHeldAtEnd();
  TraceTimeHeldAtEnd(const TraceTimeHeldAtEnd&) = delete;
  TraceTimeHeldAtEnd& operator=(const TraceTimeHeldAtEnd&) = delete;
};

}  // namespace vz::launch
