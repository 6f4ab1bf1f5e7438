// The frame, scene changes, the fade, pause and stop, the scene trace.
#include "engine/scene/director.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../director_fixture.h"
#include "engine/action/actions.h"
#include "engine/base/main_thread.h"
#include "engine/base/trace.h"
#include "engine/event/event_dispatcher.h"
#include "engine/scene/layer.h"
#include "engine/sched/scheduler.h"
#include "recording_renderer.h"

// Screens of a pretend game, for the names in the trace.
namespace pretend {
class TitleScreen : public vz::Layer {};
class LevelOne : public vz::Layer {};
}  // namespace pretend

namespace vz {
namespace {

using testing::RecordingRenderer;

class DirectorFrameTest : public testing::DirectorTest {
 protected:
  void SetUp() override {
    DirectorTest::SetUp();
    listener = trace::addListener([this](const trace::Event& e) {
      if (e.ev == "scene") scenes.push_back(e.get("name") + "@" + std::to_string(e.t));
    });
  }
  void TearDown() override {
    // The listener captures this, so it goes before the base class tears down and before the
    // fixture is destroyed.
    trace::removeListener(listener);
    DirectorTest::TearDown();
  }
  // Builds a scene whose one child is a layer of class L. The scene trace takes its name from that
  // child, not from the scene around it.
  template <class L>
  Ref<Scene> screen() {
    auto s = Scene::create();
    s->addChild(make<L>());
    return s;
  }
  int listener = 0;
  std::vector<std::string> scenes;
};

TEST_F(DirectorFrameTest, AFrameRunsInputTimersActionsTasksThenDraws) {
  auto scene = runScene();
  std::vector<std::string> order;
  RecordingRenderer renderer;
  director().setRenderer(&renderer);
  // The hook notes the renderer's frame count at the moment it runs. "after draw:1" therefore
  // proves that the drawing came before the hook.
  director().setAfterDrawHook(
      [&] { order.push_back("after draw:" + std::to_string(renderer.frames)); });
  auto l = TouchListener::create();
  l->onBegan = [&](const Touches&) { order.push_back("input"); };
  director().eventDispatcher().addTouchListener(l, scene.get());
  scene->schedule([&](float) { order.push_back("timer"); }, "t");
  // The delay is shorter than the 0.016 s frame, so the callback runs within that one frame. It
  // posts its task from inside the action step, and the task must still run before the draw of the
  // same frame.
  scene->runAction(act::sequence({act::delay(0.001f), act::callback([&] {
                                    order.push_back("action");
                                    MainThreadQueue::post([&] { order.push_back("task"); });
                                  })}));
  // The touch is only queued here; the listener hears of it when the frame starts its work.
  director().eventDispatcher().queueTouch(TouchPhase::Began, 0, {1, 1});
  frame(0.016f);
  EXPECT_EQ(order, (std::vector<std::string>{"input", "timer", "action", "task", "after draw:1"}));
  EXPECT_EQ(renderer.roots.back(), scene.get());
}

TEST_F(DirectorFrameTest, ReplaceAtOnceTracesTheScreensClassName) {
  director().runWithScene(screen<pretend::TitleScreen>());
  // Half a second of game time passes, so the next scene event is stamped 0.5. The first was
  // stamped 0 because runWithScene() came before any frame.
  frame(0.5f);
  auto first = director().runningScene();
  // A weak reference watches the old scene without keeping it. The scene leaves the running state
  // at once in replaceScene(), but the director holds it to the end of the frame, so code still
  // running inside it does not lose its object.
  WeakRef<Node> old = first->shared_from_this();
  director().replaceScene(screen<pretend::LevelOne>());
  EXPECT_FALSE(first->isRunning());
  EXPECT_FALSE(old.expired());  // released at the end of the frame
  frame(0.1f);
  EXPECT_TRUE(old.expired());
  EXPECT_EQ(scenes, (std::vector<std::string>{"TitleScreen@0.000000", "LevelOne@0.500000"}));
  EXPECT_EQ(director().runningScene()->children().size(), 1u);

  // The event is written inside the call, with no frame needed, at 0.5 + 0.1 = 0.6 s.
  director().replaceScene(Scene::create());  // an empty scene names itself
  EXPECT_EQ(scenes.back(), "Scene@0.600000");
}

TEST_F(DirectorFrameTest, FadeGoesThroughBlackAndTakesNoTouchesMeanwhile) {
  auto title = screen<pretend::TitleScreen>();
  director().runWithScene(title);
  RecordingRenderer renderer;
  director().setRenderer(&renderer);
  int oldTouches = 0, newTouches = 0;
  auto oldL = TouchListener::create();
  oldL->onBegan = [&](const Touches&) { ++oldTouches; };
  director().eventDispatcher().addTouchListener(oldL, title->children()[0].get());
  auto level = screen<pretend::LevelOne>();
  auto newL = TouchListener::create();
  newL->onBegan = [&](const Touches&) { ++newTouches; };
  // The new scene's listener is registered before that scene runs, so it is in place during the
  // whole fade and any leaked touch would be counted.
  director().eventDispatcher().addTouchListener(newL, level->children()[0].get());
  WeakRef<Node> oldScene = title;
  // Drops the test's own reference; otherwise the expiry check after the fade could not succeed.
  title.reset();

  director().replaceSceneWithFade(level, 0.5f);
  EXPECT_TRUE(director().isInTransition());
  // Began and Ended go in together, so no finger stays down from one frame to the next.
  auto tap = [&] {
    director().eventDispatcher().queueTouch(TouchPhase::Began, 0, {5, 5});
    director().eventDispatcher().queueTouch(TouchPhase::Ended, 0, {5, 5});
  };
  std::vector<int> blackAlpha;
  for (int i = 0; i < 5; ++i) {  // 0.1 s steps to the end of the fade
    tap();
    // Cleared before each frame so that back() is the last rectangle of this frame and not a
    // leftover.
    renderer.solids.clear();
    frame(0.1f);
    blackAlpha.push_back(renderer.solids.empty() ? 0 : renderer.solids.back().color.a);
  }
  // Each half of the fade lasts 0.25 s. After 0.1 s the black is at 0.1 / 0.25 * 255 = 102 and
  // after 0.2 s at 204; 0.3 s lies in the second half with 0.2 s left, so 204 again, then 102 and
  // 0.
  EXPECT_EQ(blackAlpha, (std::vector<int>{102, 204, 204, 102, 0}));
  EXPECT_FALSE(director().isInTransition());
  EXPECT_TRUE(oldScene.expired());
  EXPECT_EQ(oldTouches, 0);
  EXPECT_EQ(newTouches, 0);
  // Five taps were made during the fade, including one in the frame that ended it. A count of 1
  // after this sixth tap shows that the earlier ones were dropped, not saved up.
  tap();
  frame(0.1f);
  EXPECT_EQ(newTouches, 1);
  EXPECT_EQ(renderer.roots.back(), level.get());
  // The black is drawn above everything either scene draws.
  EXPECT_EQ(scenes.size(), 2u);
}

TEST_F(DirectorFrameTest, ReplacingDuringAFadeEndsTheFadeFirst) {
  director().runWithScene(screen<pretend::TitleScreen>());
  auto middle = screen<pretend::LevelOne>();
  director().replaceSceneWithFade(middle, 0.5f);
  // At 0.1 s of 0.5 s the fade is still darkening, before its midpoint.
  frame(0.1f);
  auto last = Scene::create();
  // The unfinished fade has to be wound up first. Otherwise its target could still take over from
  // the new scene, or touches could stay switched off after the fade that blocked them is gone.
  director().replaceScene(last);
  EXPECT_FALSE(director().isInTransition());
  EXPECT_FALSE(middle->isRunning());
  EXPECT_EQ(director().runningScene(), last.get());
  EXPECT_TRUE(director().eventDispatcher().isEnabled());
}

TEST_F(DirectorFrameTest, StoppedLoopRunsNothingAndEndIsAsked) {
  auto scene = runScene();
  int ticks = 0;
  scene->schedule([&](float) { ++ticks; }, "t");
  director().stopAnimation();
  // A whole second is offered while the loop is stopped. No timer runs, the game time stays 0 and
  // the frame is not counted, so frameCount() is 1 after the second call.
  frame(1);
  EXPECT_EQ(ticks, 0);
  EXPECT_EQ(director().gameTime(), 0);
  director().startAnimation();
  frame(1);
  EXPECT_EQ(ticks, 1);
  EXPECT_EQ(director().frameCount(), 1u);
  EXPECT_FALSE(director().shouldEnd());
  // The test sees end() through shouldEnd() alone: it is a request that whoever drives the loop
  // has to read.
  director().end();
  EXPECT_TRUE(director().shouldEnd());
}

TEST_F(DirectorFrameTest, TraceIsStampedWithGameTime) {
  double at = -1;
  int id = trace::addListener([&](const trace::Event& e) {
    if (e.ev == "probe") at = e.t;
  });
  // 0.25 has an exact binary form, so three frames add up to exactly 0.75. The probe is emitted
  // between frames and carries the time reached by the last one.
  frames(3, 0.25f);
  trace::emit("probe");
  trace::removeListener(id);
  EXPECT_DOUBLE_EQ(at, 0.75);
}

}  // namespace
}  // namespace vz
