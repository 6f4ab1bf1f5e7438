#include "launch/trace_end_time.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/base/trace.h"
#include "engine/scene/director.h"

namespace vz::launch {
namespace {

TEST(TraceTimeHeldAtEnd, LinesWrittenWhileTheGameIsTornDownCarryTheEndOfTheRun) {
  Director& director = Director::shared();
  director.reset();
  director.frame(1.0f);
  director.frame(1.5f);
  std::vector<double> times;
  int listener = trace::addListener([&times](const trace::Event& e) { times.push_back(e.t); });
  {
    TraceTimeHeldAtEnd end;
    director.reset();                                  // the game clock goes back to 0...
    trace::emit("file", {{"name", "settings.json"}});  // ...yet the last save is stamped 2.5
  }
  trace::emit("after");  // the director's clock again
  trace::removeListener(listener);
  EXPECT_EQ(times, (std::vector<double>{2.5, 0.0}));
}

}  // namespace
}  // namespace vz::launch
