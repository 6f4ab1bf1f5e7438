/*
 * Gives the trace a copy of the game time taken at construction, so the director's clock can't
 * move it until destruction.
 */
#include "launch/trace_end_time.h"

#include "engine/base/trace.h"
#include "engine/scene/director.h"

namespace vz::launch {

TraceTimeHeldAtEnd::TraceTimeHeldAtEnd() {
  const double end = Director::shared().gameTime();
  trace::setTimeSource([end] { return end; });
}

TraceTimeHeldAtEnd::~TraceTimeHeldAtEnd() {
  trace::setTimeSource([] { return Director::shared().gameTime(); });
}

}  // namespace vz::launch
