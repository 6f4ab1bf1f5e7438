// The cooking level frame on a small level of its own: a step row's entry,
// hint, pick-up hint and drop in order; an early release going to the row's
// rest place in the row's time; a hint that follows a condition of the
// scene; the held-tool hook hearing moves only while a finger holds the tool;
// the full-screen sparkle and the spread of the praise.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>

#include "engine/fx/particle_system.h"
#include "engine/scene/sprite.h"
#include "support/level_fixture.h"
#include "support/two_step_level.h"

using namespace testing_support;

namespace {

class CookingFrame : public LevelFixture<TwoStepLevel> {
 protected:
  vz::Vec2 designMin(float x, float y) const { return level->design.atMin(x, y); }
  vz::Sprite* hintHand() const { return level->hintHands[1]; }
  void toStepTwo() {
    ASSERT_TRUE(waitForStep(1));
    ASSERT_TRUE(dragTo(level->pic("cup"), screenCentre(level->pic("bowl"))));
    ASSERT_TRUE(waitForStep(2));
  }
  // How far the hand moves in x and in y over a second of its animation.
  vz::Vec2 handTravel() {
    float minX = 1e9f, maxX = -1e9f, minY = 1e9f, maxY = -1e9f;
    for (int i = 0; i < 60; ++i) {
      frames(1);
      vz::Vec2 p = hintHand()->position();
      minX = std::min(minX, p.x), maxX = std::max(maxX, p.x);
      minY = std::min(minY, p.y), maxY = std::max(maxY, p.y);
    }
    return {maxX - minX, maxY - minY};
  }
};

TEST_F(CookingFrame, AStepRowRunsItsEntryHintPickUpAndDropInOrder) {
  ASSERT_TRUE(waitUntil([&] { return level->taskStep == 1; }, 30));
  double began = now();
  vz::Sprite* cup = level->pic("cup");
  EXPECT_NE(cup->tag(), 10);  // not before its hint
  ASSERT_TRUE(waitUntil([&] { return effectCount("beep.mp3") == 1; }, 1));
  EXPECT_NEAR(now() - began, 0.25, 2 * kFrame);  // the entry sound
  ASSERT_TRUE(waitUntil([&] { return cup->tag() == 10; }, 1));
  EXPECT_NEAR(now() - began, 0.5, 2 * kFrame);  // the hint at the end of the slide
  EXPECT_EQ(cup->position(), designMin(600, 300));
  EXPECT_TRUE(hintHand()->isVisible());
  EXPECT_FLOAT_EQ(hintHand()->rotation(), 210);
  EXPECT_NEAR(hintHand()->position().x, designMin(600, 420).x, 0.5);
  EXPECT_FALSE(touchesOn());
  ASSERT_TRUE(waitUntil([&] { return touchesOn(); }, 1));
  EXPECT_NEAR(now() - began, 0.8, 2 * kFrame);

  touchDown(screenCentre(cup));
  EXPECT_EQ(level->dragging, 1);
  EXPECT_EQ(effectCount("tool_pick_up.mp3"), 1u);
  EXPECT_EQ(cup->texture()->name(), "screen1_jug_2.png");
  EXPECT_FLOAT_EQ(hintHand()->rotation(), 180);  // now pointing at the bowl
  EXPECT_NEAR(hintHand()->position().x, designMin(250, 700).x, 0.5);
  EXPECT_TRUE(dragTo(cup, screenCentre(level->pic("bowl"))));
  EXPECT_EQ(level->seen, (std::vector<std::string>{"drop"}));
  EXPECT_FALSE(touchesOn());
  EXPECT_FALSE(hintHand()->isVisible());
  EXPECT_EQ(level->dragging, 0);
  double dropped = now();
  ASSERT_TRUE(waitUntil([&] { return level->taskStep == 2; }, 2));
  EXPECT_NEAR(now() - dropped, 0.5, 2 * kFrame);
}

TEST_F(CookingFrame, AnEarlyReleaseGoesToTheRowsRestPlaceInTheRowsTime) {
  ASSERT_TRUE(waitForStep(1));
  vz::Sprite* cup = level->pic("cup");
  touchDown(screenCentre(cup));
  touchMove({700, 650});
  clearTrace();
  touchUp({700, 650});
  double released = now() - kFrame;
  EXPECT_EQ(traced("sound_stop_all").size(), 1u);
  EXPECT_EQ(level->seen, (std::vector<std::string>{"release"}));
  EXPECT_FALSE(touchesOn());
  ASSERT_TRUE(waitUntil([&] { return cup->position() == designMin(640, 260); }, 2));
  EXPECT_NEAR(now() - released, 0.7, 2 * kFrame);
  // Once back: the row's task (a picture swap of the table) and the hint.
  frames(1);
  EXPECT_EQ(cup->texture()->name(), "screen1_jug_3.png");
  EXPECT_TRUE(hintHand()->isVisible());
  EXPECT_EQ(cup->tag(), 10);
  ASSERT_TRUE(waitUntil([&] { return touchesOn(); }, 1));
  EXPECT_NEAR(now() - released, 1.0, 3 * kFrame);
  EXPECT_TRUE(dragTo(cup, screenCentre(level->pic("bowl"))));
}

TEST_F(CookingFrame, TheHintOfAStepFollowsAConditionOfTheScene) {
  toStepTwo();
  vz::Sprite* lid = level->pic("lid");
  vz::Sprite* spoon = level->pic("spoon");
  EXPECT_EQ(lid->tag(), 10);
  EXPECT_NE(spoon->tag(), 10);
  EXPECT_FLOAT_EQ(hintHand()->rotation(), 200);
  vz::Vec2 sway = handTravel();
  EXPECT_GT(sway.x, 50);  // sideways
  EXPECT_LT(sway.y, 1);

  tapOn(lid);
  EXPECT_EQ(level->seen.back(), "tap");
  EXPECT_FALSE(lid->isVisible());
  EXPECT_EQ(spoon->tag(), 10);
  EXPECT_FLOAT_EQ(hintHand()->rotation(), 180);
  vz::Vec2 swayUp = handTravel();
  EXPECT_LT(swayUp.x, 1);  // up and down now
  EXPECT_GT(swayUp.y, 50);
}

TEST_F(CookingFrame, TheHeldToolHookHearsMovesOnlyWhileAFingerHoldsTheTool) {
  toStepTwo();
  tapOn(level->pic("lid"));
  ASSERT_TRUE(waitUntil([&] { return touchesOn(); }, 1));
  level->seen.clear();
  vz::Sprite* spoon = level->pic("spoon");

  // A finger that missed the spoon moves: nothing is held.
  touchDown({100, 100});
  touchMove({120, 120});
  touchUp({120, 120});
  EXPECT_TRUE(level->seen.empty());

  touchDown(screenCentre(spoon));
  touchMove({500, 450});
  touchMove({510, 440});
  touchUp({510, 440});
  EXPECT_EQ(level->seen, (std::vector<std::string>{"move 500 450", "move 510 440", "release"}));
  // No way back for this row: the hint comes back at once.
  EXPECT_TRUE(hintHand()->isVisible());

  level->seen.clear();
  touchMove({520, 430});  // no finger holds it any more
  EXPECT_TRUE(level->seen.empty());

  ASSERT_TRUE(waitUntil([&] { return touchesOn(); }, 1));
  touchDown(screenCentre(spoon));
  for (int i = 0; i < 3; ++i) touchMove({500.0f + i, 450});
  touchUp({502, 450});
  ASSERT_TRUE(waitUntil([&] { return level->nextButton->isVisible(); }, 5));
  EXPECT_EQ(level->taskStep, 3);
}

// The machinery every level shares: the full-screen sparkle and the praise.
TEST_F(CookingFrame, FullScreenSparkleIsAtTheBackgroundCentreWhateverThePosition) {
  for (vz::Vec2 asked : {vz::Vec2{0, 0}, vz::Vec2{700, 30}}) {
    level->DelayParticle(3, level->background, asked);
    auto effects = findAll<vz::ParticleSystem>(level->background);
    ASSERT_FALSE(effects.empty());
    vz::Size s = level->background->contentSize();
    EXPECT_EQ(effects.back()->position(), vz::Vec2(s.width / 2, s.height / 2));
    EXPECT_EQ(effects.back()->globalZOrder(), 1);
  }
}

TEST_F(CookingFrame, PraiseIsUniformOverTheNineSounds) {
  audio->clearCalls();
  constexpr int kDraws = 9000;
  for (int i = 0; i < kDraws; ++i) level->onFeedBackSound();
  std::map<std::string, int> seen;
  for (const auto& f : effects()) ++seen[f];
  ASSERT_EQ(seen.size(), 9u);
  // Chi-square with 8 degrees of freedom; 26.1 is the 0.1 % point.
  double chi2 = 0, expected = kDraws / 9.0;
  for (const auto& [file, n] : seen) {
    EXPECT_TRUE(isPraise(file)) << file;
    chi2 += (n - expected) * (n - expected) / expected;
  }
  EXPECT_LT(chi2, 26.1);
}

}  // namespace

namespace {

// A palm on a tablet, a sibling's hand: while one finger holds a tool, every
// other finger's touches are left out; the holding finger alone moves, drops
// or lets go of it.
TEST_F(CookingFrame, OnlyTheFingerThatPickedAToolUpMovesDropsOrReleasesIt) {
  ASSERT_TRUE(waitForStep(1));
  vz::Sprite* cup = level->pic("cup");
  const vz::Vec2 bowl = screenCentre(level->pic("bowl"));
  touchDown({100, 500}, 1);  // a finger already down on nothing
  touchDown(screenCentre(cup), 2);
  ASSERT_EQ(level->dragging, 1);
  const vz::Vec2 start = screenCentre(cup) + vz::Vec2(0, 30);
  touchMove(start, 2);
  ASSERT_EQ(level->dragging, 1);
  const vz::Vec2 held = cup->position();
  for (int finger : {0, 1, 3}) {
    SCOPED_TRACE(finger);
    touchDown(bowl, finger);
    touchMove(bowl, finger);  // onto the target: would drop it
    touchMove({100, 900}, finger);
    touchUp({100, 900}, finger);
    EXPECT_EQ(level->dragging, 1);
    EXPECT_EQ(cup->position(), held);
    EXPECT_EQ(cup->tag(), cooking::kToolUsable);
  }
  // The system cancels another finger: the tool is still held.
  vz::Director::shared().eventDispatcher().queueTouch(vz::TouchPhase::Cancelled, 1, {100, 500});
  frames(1);
  EXPECT_EQ(level->dragging, 1);
  // The holding finger drops it.
  for (vz::Vec2 p = start; cup->tag() == cooking::kToolUsable && (bowl - p).length() > 1;) {
    vz::Vec2 way = bowl - p;
    p += way.length() > 20 ? way * (20 / way.length()) : way;
    touchMove(p, 2);
  }
  EXPECT_EQ(cup->tag(), cooking::kToolUsed);
  EXPECT_EQ(level->seen, (std::vector<std::string>{"drop"}));
  touchUp(bowl, 2);
}

TEST_F(CookingFrame, AFingerCancelledWhileHoldingAToolLetsGoAsALiftDoes) {
  ASSERT_TRUE(waitForStep(1));
  vz::Sprite* cup = level->pic("cup");
  touchDown(screenCentre(cup), 4);
  touchMove({700, 650}, 4);
  vz::Director::shared().eventDispatcher().queueTouch(vz::TouchPhase::Cancelled, 4, {700, 650});
  frames(1);
  EXPECT_EQ(level->dragging, 0);
  // Another finger may pick it up once it is back.
  ASSERT_TRUE(waitUntil([&] { return touchesOn() && cup->tag() == cooking::kToolUsable; }, 3));
  touchDown(screenCentre(cup), 5);
  EXPECT_EQ(level->dragging, 1);
  touchUp(screenCentre(cup), 5);
}

}  // namespace
