// Each action ends exactly on its final value, whatever the frames.
#include <gtest/gtest.h>

#include <functional>

#include "../director_fixture.h"
#include "engine/action/actions.h"
#include "engine/scene/node.h"

namespace vz {
namespace {

using ActionValuesTest = testing::DirectorTest;

// Holds every property the tested actions can change. Comparing all of them also catches an action
// that reaches its own value but disturbs another property.
struct State {
  Vec2 position;
  float rotation, scaleX, scaleY;
  uint8_t opacity;
  bool visible;
};

State stateOf(const Node& n) {
  return {n.position(), n.rotation(), n.scaleX(), n.scaleY(), n.opacity(), n.isVisible()};
}

TEST_F(ActionValuesTest, EveryActionEndsExactlyOnItsFinalValue) {
  // Start: at (10, 20), rotation 30, scale 2, opacity 100, visible.
  struct Case {
    const char* what;
    std::function<act::Finite()> make;
    State end;
  } cases[] = {
      {"moveTo",
       [] {
         return act::moveTo(0.7f, {123.4f, -5.5f});
       },
       {{123.4f, -5.5f}, 30, 2, 2, 100, true}},
      {"moveBy",
       [] {
         return act::moveBy(0.7f, {0.1f, 0.2f});
       },
       {{10.1f, 20.2f}, 30, 2, 2, 100, true}},
      {"jumpTo",
       [] {
         // The node must land on y 671 itself, with nothing of the 50 high arc left over after the
         // third jump.
         return act::jumpTo(0.7f, {399, 671}, 50, 3);
       },
       {{399, 671}, 30, 2, 2, 100, true}},
      {"jumpBy in place",
       [] {
         return act::jumpBy(1.0f, {0, 0}, 15, 2);
       },
       {{10, 20}, 30, 2, 2, 100, true}},
      {"rotateTo", [] { return act::rotateTo(0.7f, -120); }, {{10, 20}, -120, 2, 2, 100, true}},
      {"rotateBy", [] { return act::rotateBy(0.7f, 400); }, {{10, 20}, 430, 2, 2, 100, true}},
      {"scaleTo",
       [] { return act::scaleTo(0.7f, 0.95f); },
       {{10, 20}, 30, 0.95f, 0.95f, 100, true}},
      {"scaleTo x/y",
       [] { return act::scaleTo(0.7f, 1.333f, 0.75f); },
       {{10, 20}, 30, 1.333f, 0.75f, 100, true}},
      {"scaleBy",
       [] { return act::scaleBy(0.7f, 1.05f, 0.5f); },
       {{10, 20}, 30, 2.1f, 1, 100, true}},
      {"fadeTo", [] { return act::fadeTo(0.7f, 50); }, {{10, 20}, 30, 2, 2, 50, true}},
      {"fadeIn", [] { return act::fadeIn(0.7f); }, {{10, 20}, 30, 2, 2, 255, true}},
      {"fadeOut", [] { return act::fadeOut(0.7f); }, {{10, 20}, 30, 2, 2, 0, true}},
      {"hide", [] { return act::hide(); }, {{10, 20}, 30, 2, 2, 100, false}},
      {"place",
       [] {
         return act::place({1, 2});
       },
       {{1, 2}, 30, 2, 2, 100, true}},
      {"bounce-out move",
       [] {
         // The easing bends only the way there; at the end of its time the inner move must still
         // stand on its own target.
         return act::easeBounceOut(act::moveTo(0.5f, {700, 70}));
       },
       {{700, 70}, 30, 2, 2, 100, true}},
      {"spawn of jump and rotate",
       [] {
         // The parts differ in length: the jump is done at 0.5 s and has to stay at its end while
         // the rotation runs on to 0.9 s.
         return act::spawn({act::jumpTo(0.5f, {406, 716}, 40, 1), act::rotateTo(0.9f, -120)});
       },
       {{406, 716}, -120, 2, 2, 100, true}},
  };
  auto scene = runScene();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    auto n = Node::create();
    scene->addChild(n);
    n->setPosition(10, 20);
    n->setRotation(30);
    n->setScale(2);
    n->setOpacity(100);
    n->runAction(c.make());
    // No frame ends on a duration, so each timed action is overrun by its last step and must stop
    // at its end. A 0.7 s action, for instance, is at 0.549 s before the 0.4 s frame and would be
    // at 0.949 s after it. The longest case, 1.0 s, ends in the last frame.
    frames({0.016f, 0.3f, 0.033f, 0.2f, 0.4f, 0.05f, 0.1f});  // 1.099 s
    State s = stateOf(*n);
    EXPECT_EQ(s.position, c.end.position);
    EXPECT_EQ(s.rotation, c.end.rotation);
    // The scales may come from a multiplication, so they are allowed a rounding error in the last
    // bits; position and rotation are compared with ==.
    EXPECT_FLOAT_EQ(s.scaleX, c.end.scaleX);
    EXPECT_FLOAT_EQ(s.scaleY, c.end.scaleY);
    EXPECT_EQ(s.opacity, c.end.opacity);
    EXPECT_EQ(s.visible, c.end.visible);
    EXPECT_EQ(n->numberOfRunningActions(), 0u);
  }
}

// The turn is the difference between the angles brought to at most half a circle. From 350 to 10
// it is +20, so halfway is 360; from 0 to 270 it is -90, so halfway is -45. From 720 the two full
// turns are kept on the way: +30 leads through 735.
TEST_F(ActionValuesTest, RotateToTakesTheShortestWay) {
  struct Case {
    float from, to, halfway;
  } cases[] = {
      {0, -60, -30}, {0, 8, 4}, {350, 10, 360}, {10, 350, 0}, {0, 270, -45}, {720, 30, 735},
  };
  auto scene = runScene();
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.from << " to " << c.to);
    auto n = Node::create();
    scene->addChild(n);
    n->setRotation(c.from);
    n->runAction(act::rotateTo(1, c.to));
    frame(0.5f);
    EXPECT_NEAR(n->rotation(), c.halfway, 1e-3);
    frame(0.5f);
    // The end is the angle asked for, not the one the turn arrives at: from 350 the way leads up
    // towards 370, yet the node finally reads 10.
    EXPECT_EQ(n->rotation(), c.to);
  }
}

TEST_F(ActionValuesTest, JumpArcsAboveTheLineAndLandsBetweenJumps) {
  auto scene = runScene();
  auto n = Node::create();
  scene->addChild(n);
  // Two jumps in 1 s take 0.5 s each, so the first is at its top of 15 after 0.25 s, when x has
  // covered a quarter of 100.
  n->runAction(act::jumpBy(1.0f, {100, 0}, 15, 2));
  frame(0.25f);  // top of the first arc
  EXPECT_NEAR(n->position().x, 25, 1e-3);
  EXPECT_NEAR(n->position().y, 15, 1e-3);
  frame(0.25f);  // between the two jumps: on the ground
  EXPECT_NEAR(n->position().y, 0, 1e-3);
  // At 0.625 s the node is a quarter of the way through the second jump and off the ground again.
  frame(0.125f);
  EXPECT_GT(n->position().y, 0);
}

TEST_F(ActionValuesTest, BounceOutStartsAndEndsExactlyAndOvershootsNothing) {
  EXPECT_EQ(act::bounceOut(0), 0);
  EXPECT_EQ(act::bounceOut(1), 1);
  // Adding 0.01f gathers rounding errors, so the loop may never hit 1 exactly; that is why both
  // ends are checked separately above.
  for (float t = 0; t <= 1; t += 0.01f) {
    EXPECT_GE(act::bounceOut(t), 0);
    EXPECT_LE(act::bounceOut(t), 1);
  }
  // The first landing comes at t = 1 / 2.75.
  EXPECT_NEAR(act::bounceOut(1 / 2.75f), 1, 1e-5);
  // Past the first landing at about 0.364 the curve dips below 1 again before the next one.
  EXPECT_LT(act::bounceOut(0.5f), 1);
}

TEST_F(ActionValuesTest, ClonesRunIndependently) {
  auto scene = runScene();
  auto a = Node::create();
  auto b = Node::create();
  scene->addChild(a);
  scene->addChild(b);
  auto proto = act::sequence({act::moveBy(0.5f, {10, 0}), act::moveBy(0.5f, {0, 10})});
  a->runAction(proto);
  frame(0.5f);
  // The original has finished its first move by now. The clone must start at the first step all
  // the same: had it taken over the progress, b would move up instead of to the right.
  b->runAction(proto->clone());
  frame(0.5f);
  EXPECT_EQ(a->position(), (Vec2{10, 10}));
  EXPECT_EQ(b->position(), (Vec2{10, 0}));
}

TEST_F(ActionValuesTest, TaggedActionsCanBeFoundAndStopped) {
  auto scene = runScene();
  auto n = Node::create();
  scene->addChild(n);
  // No frame runs in this test, so starting, finding and stopping by tag must all take effect at
  // once, not at the next update. The untagged move has to survive the stop.
  auto pulse = act::repeatForever(act::scaleTo(0.5f, 1.05f));
  pulse->setTag(7);
  n->runAction(pulse);
  n->runAction(act::moveBy(1, {1, 0}));
  EXPECT_EQ(n->getActionByTag(7), pulse.get());
  n->stopActionByTag(7);
  EXPECT_EQ(n->getActionByTag(7), nullptr);
  EXPECT_EQ(n->numberOfRunningActions(), 1u);
}

}  // namespace
}  // namespace vz
