/*
 * Hands a ScriptPlayer parsed script events, game times and a dispatcher, and checks what comes
 * out. The first test never dispatches its local queue, so the counts add up from call to call;
 * the second lets the shared Director deliver the touches to a listener, and resets it before and
 * after to leave no scene behind.
 */
#include "runner/script_player.h"

#include <gtest/gtest.h>

#include "engine/event/event_dispatcher.h"
#include "engine/scene/director.h"
#include "engine/scene/scene.h"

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
  // Guards the premise: had the sum reached 1.0, the next count would prove nothing about
  // tolerance for rounding.
  ASSERT_LT(t, 1.0);
  player.queueDue(t, dispatcher);
  // Both events timed at 1 join the one from time 0.
  EXPECT_EQ(dispatcher.queuedCount(), 3u);
  EXPECT_FALSE(player.finished());
  player.queueDue(5, dispatcher);
  EXPECT_EQ(dispatcher.queuedCount(), 5u);  // the back key is pressed and released
  EXPECT_TRUE(player.finished());
}

TEST(ScriptPlayerTest, EachTouchCarriesItsFingerAndTheDefaultIsTheMousesFinger) {
  std::vector<ScriptEvent> events;
  std::string error;
  ASSERT_TRUE(parseScript("0 down 10 20\n0 down 30 40 2\n0 up 30 40 2\n", events, error));
  ScriptPlayer player(events, [](Vec2 p) { return p; });
  Director& director = Director::shared();
  director.reset();
  auto scene = Scene::create();
  director.runWithScene(scene);
  director.frame(0);
  EventDispatcher& dispatcher = director.eventDispatcher();
  std::vector<int> began, ended;
  auto listener = TouchListener::create();
  listener->onBegan = [&](const Touches& t) {
    for (const Touch& touch : t) began.push_back(touch.id);
  };
  listener->onEnded = [&](const Touches& t) {
    for (const Touch& touch : t) ended.push_back(touch.id);
  };
  dispatcher.addTouchListener(listener, scene.get());
  player.queueDue(0, dispatcher);
  director.frame(0);
  // Finger 0 is never lifted in the script, so it appears here but not among the ended touches.
  EXPECT_EQ(began, (std::vector<int>{0, 2}));
  EXPECT_EQ(ended, (std::vector<int>{2}));
  director.reset();
}

}  // namespace
}  // namespace vz::runner
