#include "runner/script_player.h"

#include <gtest/gtest.h>

#include "engine/event/event_dispatcher.h"

namespace vz::runner {
namespace {

TEST(ScriptPlayerTest, QueuesEachEventInTheFirstFrameThatReachesItsTime) {
  std::vector<ScriptEvent> events;
  std::string error;
  ASSERT_TRUE(parseScript("0 down 10 20\n1 move 30 40\n1 up 30 40\n2 key back\n", events, error));
  ScriptPlayer player(events, [](Vec2 p) { return p * 2; });
  EventDispatcher dispatcher;

  player.queueDue(0, dispatcher);
  EXPECT_EQ(dispatcher.queuedCount(), 1u);
  // Ten steps of 0.1 fall just short of 1.0 in floating point.
  double t = 0;
  for (int i = 0; i < 9; ++i) t += 0.1;
  player.queueDue(t, dispatcher);
  EXPECT_EQ(dispatcher.queuedCount(), 1u);
  t += 0.1;
  ASSERT_LT(t, 1.0);
  player.queueDue(t, dispatcher);
  EXPECT_EQ(dispatcher.queuedCount(), 3u);
  EXPECT_FALSE(player.finished());
  player.queueDue(5, dispatcher);
  EXPECT_EQ(dispatcher.queuedCount(), 5u);  // the back key is pressed and released
  EXPECT_TRUE(player.finished());
}

}  // namespace
}  // namespace vz::runner
