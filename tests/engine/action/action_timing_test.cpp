// Timing of sequences, repeats and repeat for ever under uneven frames.
#include <gtest/gtest.h>

#include <vector>

#include "../director_fixture.h"
#include "engine/action/actions.h"
#include "engine/scene/action_manager.h"
#include "engine/scene/node.h"
#include "engine/sched/scheduler.h"

namespace vz {
namespace {

using ActionTimingTest = testing::DirectorTest;

// Uneven frame times, as an old phone produces them.
const std::vector<float> kUneven = {0.016f, 0.05f, 0.007f, 0.1f, 0.033f, 0.021f, 0.2f, 0.016f};

class Timeline : public ActionTimingTest {
 protected:
  void SetUp() override {
    ActionTimingTest::SetUp();
    scene = runScene();
    node = Node::create();
    scene->addChild(node);
  }
  // A callback that notes the game time it ran at.
  act::Finite mark(std::vector<double>& into) {
    return act::callback([this, &into] { into.push_back(director().gameTime()); });
  }
  // Runs uneven frames until `until` seconds of game time have passed.
  void runUneven(double until) {
    for (size_t i = 0; director().gameTime() < until - 1e-9; ++i)
      frame(kUneven[i % kUneven.size()]);
  }
  // The game time of the first frame at or after `t`.
  static double firstFrameAtOrAfter(double t) {
    double now = 0;
    for (size_t i = 0; now < t - 1e-6; ++i) now += kUneven[i % kUneven.size()];
    return now;
  }
  Ref<Scene> scene;
  Ref<Node> node;
};

TEST_F(Timeline, SequenceStepsEndWhenTheSumOfDurationsSays) {
  std::vector<double> at;
  node->runAction(act::sequence({act::delay(0.3f), mark(at), act::moveBy(0.25f, {100, 0}), mark(at),
                                 act::delay(0.45f), mark(at)}));
  runUneven(1.5);
  ASSERT_EQ(at.size(), 3u);
  EXPECT_NEAR(at[0], firstFrameAtOrAfter(0.3), 1e-6);
  EXPECT_NEAR(at[1], firstFrameAtOrAfter(0.55), 1e-6);
  EXPECT_NEAR(at[2], firstFrameAtOrAfter(1.0), 1e-6);
  EXPECT_EQ(node->position().x, 100);
  EXPECT_EQ(node->numberOfRunningActions(), 0u);
}

TEST_F(Timeline, TimeLeftInAFrameCarriesIntoTheNextStep) {
  node->runAction(act::sequence({act::moveBy(1, {100, 0}), act::moveBy(1, {0, 100})}));
  frames({0.7f, 0.7f});  // the second frame ends the first move 0.4 s early
  EXPECT_FLOAT_EQ(node->position().x, 100);
  EXPECT_NEAR(node->position().y, 40, 1e-3);
  frame(0.6f);
  EXPECT_EQ(node->position(), (Vec2{100, 100}));
}

TEST_F(Timeline, ActionStartedInAFrameCountsFromThatFrame) {
  // Started from input handled at the start of a frame, an action's first
  // step is zero: it ends `duration` after the frame it was started in.
  frame(0.1f);
  director().scheduler().beginFrame();
  director().actionManager().beginFrame();
  node->runAction(act::moveBy(0.5f, {50, 0}));
  director().actionManager().update(0.1f);
  EXPECT_EQ(node->position().x, 0);
  frames(5, 0.1f);
  EXPECT_EQ(node->position().x, 50);
}

TEST_F(Timeline, InstantStepsFireInOrderWithinOneFrame) {
  std::vector<int> order;
  auto note = [&order](int i) { return act::callback([&order, i] { order.push_back(i); }); };
  node->runAction(
      act::sequence({note(1), act::delay(0.1f), note(2), act::hide(), note(3), act::place({5, 5}),
                     act::show(), note(4), act::delay(0.1f), note(5)}));
  frame(1.0f);
  EXPECT_EQ(order, (std::vector<int>{1, 2, 3, 4, 5}));
  EXPECT_TRUE(node->isVisible());
  EXPECT_EQ(node->position(), (Vec2{5, 5}));
}

TEST_F(Timeline, ZeroDurationActionCompletesOnItsFirstStep) {
  node->runAction(act::moveTo(0, {30, 40}));
  node->runAction(act::sequence({}));
  node->runAction(act::repeat(act::callback([] {}), 3));
  frame(0.016f);
  EXPECT_EQ(node->position(), (Vec2{30, 40}));
  EXPECT_EQ(node->numberOfRunningActions(), 0u);
}

TEST_F(Timeline, RepeatRunsEveryIterationEvenInOneLongFrame) {
  int count = 0;
  node->runAction(act::repeat(
      act::sequence({act::moveBy(0.25f, {1, 0}), act::callback([&count] { ++count; })}), 4));
  frame(0.3f);
  EXPECT_EQ(count, 1);
  EXPECT_NEAR(node->position().x, 1.2f, 1e-4);
  frame(10);
  EXPECT_EQ(count, 4);
  EXPECT_FLOAT_EQ(node->position().x, 4);
  EXPECT_EQ(node->numberOfRunningActions(), 0u);
}

TEST_F(Timeline, RepeatForeverKeepsItsPhaseAcrossCycles) {
  // The idle sway of a button: 8, 0, -8, 0 degrees, 0.5 s each.
  node->runAction(
      act::repeatForever(act::sequence({act::rotateTo(0.5f, 8), act::rotateTo(0.5f, 0),
                                        act::rotateTo(0.5f, -8), act::rotateTo(0.5f, 0)})));
  runUneven(2.25);  // 2 s cycle: 0.25 s into the second one
  double phase = director().gameTime() - 2.0;
  EXPECT_NEAR(node->rotation(), 8 * phase / 0.5, 1e-3);
  int cycles = 0;
  node->stopAllActions();
  node->runAction(
      act::repeatForever(act::sequence({act::delay(0.3f), act::callback([&] { ++cycles; })})));
  frame(1.0f);
  EXPECT_EQ(cycles, 3);
  frame(0.2f);  // 1.2 s: the fourth cycle ends exactly now
  EXPECT_EQ(cycles, 4);
  EXPECT_EQ(node->numberOfRunningActions(), 1u);
}

TEST_F(Timeline, SequencesBuiltAlikeStillRunApart) {
  // The same sway built for many pictures, one started later, one a clone:
  // each keeps its own place in the cycle.
  auto sway = [] {
    return act::repeatForever(
        act::sequence({act::moveTo(0.5f, {100, 0}), act::moveTo(0.5f, {0, 0})}));
  };
  auto early = Node::create(), late = Node::create(), cloned = Node::create();
  for (auto* n : {&early, &late, &cloned}) scene->addChild(*n);
  Ref<Action> first = sway();
  early->runAction(first);
  frame(0.25f);
  late->runAction(sway());
  cloned->runAction(first->clone());
  frames(2, 0.25f);  // early: 0.75 s into the cycle; the others: 0.5 s
  EXPECT_FLOAT_EQ(early->position().x, 50);
  EXPECT_FLOAT_EQ(late->position().x, 100);
  EXPECT_FLOAT_EQ(cloned->position().x, 100);
  frame(0.5f);  // early: 0.25 s into its second cycle; the others: its end
  EXPECT_FLOAT_EQ(early->position().x, 50);
  EXPECT_FLOAT_EQ(late->position().x, 0);
  EXPECT_FLOAT_EQ(cloned->position().x, 0);
  // Sequences that differ in one value each, built one after another, each
  // run their own steps.
  std::vector<Ref<Node>> nodes;
  for (int i = 0; i < 300; ++i) {
    nodes.push_back(Node::create());
    scene->addChild(nodes.back());
    nodes.back()->runAction(act::repeatForever(act::sequence(
        {act::moveBy(0.5f, {static_cast<float>(i), 0}), act::fadeTo(0.5f, i % 256)})));
  }
  frame(0.5f);
  frame(0.25f);
  for (int i = 0; i < 300; ++i) {
    EXPECT_FLOAT_EQ(nodes[i]->position().x, static_cast<float>(i)) << i;
    EXPECT_EQ(nodes[i]->opacity(), (255 + i % 256 + 1) / 2) << i;
  }
}

TEST_F(Timeline, LongRunsOfSmallFramesStayExact) {
  int ended = 0;
  node->runAction(act::sequence({act::delay(60), act::callback([&] { ++ended; })}));
  frames(3599, 1.0f / 60);
  EXPECT_EQ(ended, 0);
  frame(1.0f / 60);
  EXPECT_EQ(ended, 1);
}

TEST_F(Timeline, StoppingFromACallbackEndsTheSequenceThere) {
  bool after = false;
  node->runAction(act::sequence({act::callback([this] { node->stopAllActions(); }),
                                 act::callback([&after] { after = true; })}));
  frame(0.1f);
  EXPECT_FALSE(after);
  EXPECT_EQ(node->numberOfRunningActions(), 0u);
}

TEST_F(Timeline, CallbackMayStartAnotherActionOnItsTarget) {
  node->runAction(act::sequence({act::moveBy(0.5f, {10, 0}), act::callback([this] {
                                   node->runAction(act::moveBy(0.5f, {0, 10}));
                                 })}));
  frame(0.5f);
  EXPECT_EQ(node->numberOfRunningActions(), 1u);
  frame(0.5f);
  EXPECT_EQ(node->position(), (Vec2{10, 10}));
}

TEST_F(Timeline, PausedDirectorHoldsActionsButGameTimeGoesOn) {
  node->runAction(act::moveBy(1, {100, 0}));
  frame(0.5f);
  director().pause();
  frame(0.5f);
  EXPECT_FLOAT_EQ(node->position().x, 50);
  EXPECT_DOUBLE_EQ(director().gameTime(), 1.0);
  director().resume();
  frame(0.5f);
  EXPECT_EQ(node->position().x, 100);
}

}  // namespace
}  // namespace vz
