// Level 4 played through touches on the input queue: the sounds in the order
// a player hears them, the knobs and which finger moves turn them, the
// panel keeping other touches out, the bowl's drop, the switch, baking and
// the take-out of step 6.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <numbers>
#include <string>

#include "engine/event/event_dispatcher.h"
#include "engine/fx/particle_system.h"
#include "engine/ui/menu_item.h"
#include "game/alerts/ring_alert_extra.h"
#include "level4_fixture.h"

using namespace testing_support;
using namespace level4;

namespace {

class Level4 : public Level4Fixture {
 protected:
  // Opens the level again on a screen of another size.
  void reopenAt(vz::Size size) {
    vz::Director::shared().setVisibleSize(size);
    ScreenManager::goToScene(Vizedavere_Level4::createScene());
    frames(2);
    level = runningScreen<Vizedavere_Level4>();
    ASSERT_NE(level, nullptr);
  }
  void toOpenPanel() {
    playToStep(3);
    ASSERT_TRUE(closeDoorAndOpenPanel());
  }
  std::string pictureOf(const char* id) const { return level->pic(id)->texture()->name(); }
  // `way`, then `n` moves on from its end in `direction`.
  static std::vector<vz::Vec2> then(std::vector<vz::Vec2> way, vz::Vec2 direction, int n) {
    auto more = moves(n, direction, way.back());
    way.insert(way.end(), more.begin(), more.end());
    return way;
  }
};

TEST_F(Level4, PlaysThroughOnEveryScreenWithItsSoundsInOrderAndNextLeaves) {
  for (vz::Size size : {vz::Size{768, 1024}, vz::Size{1080, 2340}}) {
    SCOPED_TRACE(testing::Message() << size.width << "x" << size.height);
    audio->clearCalls();
    host.clear();
    clearTrace();
    reopenAt(size);
    playToStep(6);
    tapOpenZone();
    ASSERT_TRUE(waitUntil([&] { return level->nextButton->isVisible() && touchesOn(); }));
    EXPECT_EQ(heard(effects()), (std::vector<std::string>{
                                    "popup_open.mp3",   "mac_vocal4.mp3",  // story
                                    "button.mp3",                          // the door opens
                                    "tool_pick_up.mp3", "particle.mp3",
                                    "praise",                                   // the bowl lands
                                    "button.mp3",                               // the door closes
                                    "particle.mp3",     "praise",               // knob 1 set
                                    "particle.mp3",     "praise",               // knob 2 set
                                    "button.mp3",       "oven_workingEnd.mp3",  // switched on
                                    "oven_ready.mp3",                           // baked
                                    "button.mp3",                               // switched off
                                    "button.mp3",       "whoo_came.mp3",  // the door, out it comes
                                    "particle.mp3",     "praise",
                                    "particle.mp3",  // out, and Next
                                }));
    EXPECT_EQ(host.count("showAd"), 1u);
    EXPECT_EQ(host.count("loadChartboost"), 1u);
    EXPECT_EQ(LevelNumber, 4);
    // The hint hands follow both factors; no tap hand is built.
    EXPECT_FLOAT_EQ(level->hintHands[1]->scaleX(), 0.7f * level->design.scaleX);
    EXPECT_FLOAT_EQ(level->hintHands[1]->scaleY(), 0.7f * level->design.scaleY);
    EXPECT_FLOAT_EQ(level->hintHands[6]->scaleY(), level->design.scaleY);
    EXPECT_EQ(level->animatedHand, nullptr);
    std::vector<std::string> steps;
    for (const auto& e : traced("level_step")) steps.push_back(e.get("step"));
    EXPECT_EQ(steps, (std::vector<std::string>{"1", "2", "3", "4", "5", "6"}));
  }
  // Next leads to Level 5.
  tap(screenCentre(level->nextButton));
  step(1.0);
  ASSERT_FALSE(traced("scene").empty());
  EXPECT_EQ(traced("scene").back().get("name"), "Vizedavere_Level5");
}

TEST_F(Level4, AKnobTurnsOnlyWhenTheFingerGoesItsWay) {
  struct Case {
    const char* finger;
    std::vector<vz::Vec2> moves;
    float rotation;
  };
  std::vector<Case> cases = {
      {"right, then down", rightThenDown(), 184},
      {"right and down together", moves(23, {1, -1}), 184},
      {"only left", moves(30, {-1, 0}), 0},
      {"only up", moves(30, {0, 1}), 0},
      {"only down", moves(30, {0, -1}), 0},
      {"only right: a quarter turn and no more", moves(30, {1, 0}), 96},
      {"right, then up", then(moves(12, {1, 0}), {0, 1}, 20), 96},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.finger);
    reopenAt({768, 1024});
    toOpenPanel();
    turnKnob(2, c.moves, false);
    EXPECT_FLOAT_EQ(knob(2)->rotation(), c.rotation);
    EXPECT_FLOAT_EQ(dial(2)->rotation(), c.rotation);
    EXPECT_FLOAT_EQ(knob(1)->rotation(), 0);
    bool set = c.rotation >= 180;
    EXPECT_EQ(knob(2)->opacity(), set ? kKnobSet : kKnobNotSet);
    EXPECT_EQ(level->stepDone, set ? 1 : 0);
    EXPECT_EQ(level->dragging, set ? 0 : 1);
    touchUp(screenCentre(knob(2)));
  }
}

// The knob follows the finger round its centre from wherever it starts: set
// by half a turn clockwise, at any start angle and on the knob or on its
// arrow just outside it; a little less than half a turn, or any way
// anticlockwise, does not set it.
TEST_F(Level4, AKnobFollowsTheFingerRoundItsCentreAndIsSetByAClockwiseHalfTurn) {
  struct Case {
    float degrees;
    float radii;
    bool set;
    float each = 5;  // degrees a move
  };
  // Exactly half round in the bot's 4-degree moves sums to a hair under 180.
  const Case cases[] = {{185, 0.7f, true},  {180, 0.666f, true, 4}, {185, 1.25f, true},
                        {170, 0.7f, false}, {-185, 0.7f, false},    {-360, 1.2f, false}};
  reopenAt({768, 1024});
  toOpenPanel();
  for (float from = 0; from < 360; from += 45) {
    for (const Case& c : cases) {
      SCOPED_TRACE("from " + std::to_string(from) + " through " + std::to_string(c.degrees) +
                   " at " + std::to_string(c.radii));
      knob(2)->setRotation(0);
      dial(2)->setRotation(0);
      goRound(2, from, c.degrees, c.radii, false, c.each);
      EXPECT_EQ(knob(2)->opacity() == kKnobSet, c.set);
      if (c.degrees > 0) {
        EXPECT_NEAR(knob(2)->rotation(), c.set ? 180 : c.degrees, 5.5);
      } else {
        EXPECT_FLOAT_EQ(knob(2)->rotation(), 0);
      }
      EXPECT_FLOAT_EQ(dial(2)->rotation(), knob(2)->rotation());
      touchUp(screenCentre(knob(2)));
      if (c.set) {  // unset it for the next case
        knob(2)->setOpacity(kKnobNotSet);
        level->stepDone = 0;
        step(1.0);
      }
    }
  }
}

// Following the arrow from its dot to its head sets the knob on every
// screen; so does a turn in two goes (the finger lifted half way keeps the
// turn), and a drag from the arrowhead on round the knob turns it on.
TEST_F(Level4, TheArrowsWaySetsTheKnobAndAnEarlyLiftKeepsTheTurn) {
  for (vz::Size size : {vz::Size{768, 1024}, vz::Size{1080, 2340}}) {
    SCOPED_TRACE(size.width);
    reopenAt(size);
    toOpenPanel();
    // The arrow: round the knob's centre at 86 of its 75 pixels of radius.
    goRound(1, 0, 190, 86.0f / 75);
    EXPECT_EQ(knob(1)->opacity(), kKnobSet);
    // Two goes on knob 2, the second from where a child presses again.
    step(1.0);
    goRound(2, 10, 100, 0.8f);
    EXPECT_NEAR(knob(2)->rotation(), 100, 5.5);
    EXPECT_EQ(knob(2)->opacity(), kKnobNotSet);
    EXPECT_EQ(knobHint(2)->opacity(), 255);
    goRound(2, 200, 85, 1.1f);
    EXPECT_EQ(knob(2)->opacity(), kKnobSet);
    ASSERT_TRUE(waitForStep(4));
  }
  // From the arrowhead at three o'clock down the right side: turned, kept.
  reopenAt({768, 1024});
  toOpenPanel();
  goRound(1, 90, 70, 1.2f);
  EXPECT_NEAR(knob(1)->rotation(), 70, 5.5);
}

TEST_F(Level4, AKnobIsSetAtTheTwentyThirdMoveAndThenTurnsNoMore) {
  toOpenPanel();
  auto way = rightThenDown();
  std::vector<vz::Vec2> allButTheLast(way.begin(), way.end() - 1);
  turnKnob(1, allButTheLast, false);
  EXPECT_FLOAT_EQ(knob(1)->rotation(), 176);
  EXPECT_EQ(knob(1)->opacity(), kKnobNotSet);
  touchMove(screenCentre(knob(1)) + way.back());
  EXPECT_FLOAT_EQ(knob(1)->rotation(), 184);
  EXPECT_EQ(knob(1)->opacity(), kKnobSet);
  EXPECT_EQ(knob(1)->tag(), 9);
  for (vz::Vec2 d : moves(10, {0, -1}, way.back())) touchMove(screenCentre(knob(1)) + d);
  touchUp(screenCentre(knob(1)));
  // Touched again, a set knob does not turn.
  turnKnob(1, moves(30, {1, -1}));
  EXPECT_FLOAT_EQ(knob(1)->rotation(), 184);
  EXPECT_FLOAT_EQ(dial(1)->rotation(), 184);
  EXPECT_EQ(level->stepDone, 1);
}

TEST_F(Level4, SettingOneKnobShowsTheOthersHintAfterHalfASecondAndOnlyBothCloseThePanel) {
  toOpenPanel();
  EXPECT_EQ(panel()->tag(), kPanelOpen);
  EXPECT_EQ(knobHint(1)->opacity(), 255);
  EXPECT_EQ(knobHint(2)->opacity(), 255);
  turnKnob(1, rightThenDown(), false);
  EXPECT_EQ(knobHint(1)->opacity(), 0);  // gone from the first touch on
  EXPECT_EQ(knobHint(2)->opacity(), 0);
  double set = now();
  touchUp(screenCentre(knob(1)));
  ASSERT_TRUE(waitUntil([&] { return knobHint(2)->opacity() == 255; }, 1));
  EXPECT_NEAR(now() - set, 0.5, 2 * kFrame);
  EXPECT_EQ(knobHint(1)->opacity(), 0);
  step(2.0);
  EXPECT_EQ(panel()->tag(), kPanelOpen);
  EXPECT_FLOAT_EQ(panel()->scale(), 1);
  EXPECT_EQ(level->taskStep, 3);

  // Knob 2 let go half way keeps its rotation; its hint comes back at once.
  turnKnob(2, moves(6, {1, 0}));
  EXPECT_FLOAT_EQ(knob(2)->rotation(), 48);
  EXPECT_EQ(knob(2)->tag(), 9);
  EXPECT_EQ(knobHint(2)->opacity(), 255);
  EXPECT_EQ(knobHint(1)->opacity(), 0);
  EXPECT_TRUE(touchesOn());
  // The next turn goes on from there: 6 more moves right, 11 down.
  turnKnob(2, then(moves(6, {1, 0}), {0, -1}, 11));
  EXPECT_GE(knob(2)->rotation(), 180);
  EXPECT_EQ(knob(2)->opacity(), kKnobSet);
  EXPECT_EQ(panel()->tag(), kPanelClosed);
  double both = now();
  ASSERT_TRUE(waitUntil([&] { return level->taskStep == 4; }, 3));
  EXPECT_NEAR(now() - both, 1.5, 2 * kFrame);
  EXPECT_FLOAT_EQ(panel()->scale(), 0);
}

TEST_F(Level4, TapsOutsideTheKnobsDoNothingWhileThePanelIsOpenOrZooming) {
  playToStep(3);
  // The door's close zone, made usable again with touches on, would close
  // the door a second time and zoom the panel in again if it were heard.
  vz::Node* zone = level->pic("closeZone");
  auto tapTheDoorAgain = [&](const char* when) {
    zone->setTag(10);
    level->TouchStatus(true);
    size_t buttons = effectCount("button.mp3");
    tapCloseZone();
    EXPECT_EQ(effectCount("button.mp3"), buttons) << when;
    EXPECT_EQ(zone->tag(), 10) << when;
  };
  tapCloseZone();
  step(1.2);
  ASSERT_GT(panel()->numberOfRunningActions(), 0u);
  tapTheDoorAgain("zooming in");
  ASSERT_TRUE(waitForOpenPanel());
  tapTheDoorAgain("open");
  setKnob(1);
  setKnob(2);
  step(1.2);
  ASSERT_GT(panel()->numberOfRunningActions(), 0u);
  tapTheDoorAgain("zooming out");
  ASSERT_TRUE(waitForStep(4));
  EXPECT_FLOAT_EQ(panel()->scale(), 0);
  // Closed, the oven takes its taps again.
  tapSwitch();
  EXPECT_EQ(effectCount("oven_workingEnd.mp3"), 1u);
}

TEST_F(Level4, TheBowlDropsOnlyInStepTwoAndACornerOverlapIsEnough) {
  playToStep(1);
  vz::Sprite* bowl = level->pic("tableBowl");
  EXPECT_NE(bowl->tag(), 10);
  tapOpenZone();
  // Sliding in, before its hint: nothing to pick up.
  ASSERT_TRUE(waitUntil([&] { return level->taskStep == 2; }));
  step(0.8);
  touchDown(screenCentre(bowl));
  EXPECT_EQ(level->dragging, 0);
  touchUp(screenCentre(bowl));
  ASSERT_TRUE(waitForStep(2));

  // Let go early: it goes back where it was picked up and the hint returns.
  vz::Vec2 home = bowl->position();
  touchDown(screenCentre(bowl));
  touchMove(home + vz::Vec2(120, 40));
  touchUp(home + vz::Vec2(120, 40));
  double released = now() - kFrame;
  EXPECT_FALSE(touchesOn());
  ASSERT_TRUE(waitUntil([&] { return bowl->position() == home; }, 1));
  EXPECT_NEAR(now() - released, 0.5, 2 * kFrame);
  ASSERT_TRUE(waitUntil([&] { return touchesOn(); }, 1));
  EXPECT_NEAR(now() - released, 0.8, 2 * kFrame);
  EXPECT_TRUE(level->hintHands[1]->isVisible());

  // Its box's corner over the target's corner.
  vz::Rect target = level->pic("ovenTarget")->boundingBox();
  vz::Size size = bowl->boundingBox().size;
  vz::Vec2 corner{target.maxX() + size.width / 2 - 1, target.maxY() + size.height / 2 - 1};
  touchDown(screenCentre(bowl));
  touchMove(corner + vz::Vec2(2, 2));
  EXPECT_EQ(bowl->tag(), 10);
  touchMove(corner);
  EXPECT_EQ(bowl->tag(), 9);
  touchUp(corner);
  EXPECT_FALSE(bowl->isVisible());
  vz::Sprite* inOven = level->pic("ovenBowl");
  EXPECT_TRUE(inOven->isVisible());
  step(0.75);
  EXPECT_EQ(inOven->position(), vz::Vec2(365, 320));
  EXPECT_FLOAT_EQ(inOven->scale(), 0.85f);
  ASSERT_TRUE(waitForStep(3));

  // Over the target again in step 3: nothing.
  level->TouchStatus(true);
  touchDown(screenCentre(bowl));
  touchMove(screenCentre(level->pic("ovenTarget")));
  touchUp(screenCentre(level->pic("ovenTarget")));
  EXPECT_EQ(effectCount("tool_pick_up.mp3"), 2u);
  EXPECT_EQ(level->taskStep, 3);
}

TEST_F(Level4, TheSwitchTurnsOnInStepFourIsDeafWhileBakingAndTurnsOffOnlyInStepFive) {
  playToStep(1);
  tapSwitch();  // too early
  EXPECT_EQ(effectCount("button.mp3"), 0u);
  playToStep(4);
  // Where the hint's fingertip is, on the light just above the switch plate.
  tap({74, 729});
  EXPECT_EQ(level->pic("ovenSwitch")->tag(), 9);
  EXPECT_EQ(pictureOf("ovenSwitch"), "screen4_oven_1.png");
  EXPECT_EQ(pictureOf("switchLight"), "screen4_oven_4.png");
  EXPECT_EQ(audio->loopingEffects(), (std::vector<std::string>{"oven_workingEnd.mp3"}));
  EXPECT_FALSE(touchesOn());
  step(2.0);
  level->TouchStatus(true);  // even with touches forced on, baking goes on undisturbed
  tapSwitch();
  EXPECT_EQ(effectCount("button.mp3"), 3u);  // the door twice, the switch once
  EXPECT_EQ(level->taskStep, 4);
  ASSERT_TRUE(waitForStep(5));
  EXPECT_EQ(level->pic("ovenSwitch")->tag(), kSwitchOffable);
  clearTrace();
  tapSwitch();
  EXPECT_EQ(level->pic("ovenSwitch")->tag(), kSwitchOff);
  EXPECT_EQ(pictureOf("ovenSwitch"), "screen4_oven_2.png");
  EXPECT_EQ(pictureOf("switchLight"), "screen4_oven_3.png");
  auto order = traced({"sound_stop_all", "sound"});
  ASSERT_EQ(order.size(), 2u);
  EXPECT_EQ(order[0].ev, "sound_stop_all");
  EXPECT_EQ(order[1].get("file"), "button.mp3");
  double off = now() - 2 * kFrame;
  ASSERT_TRUE(waitUntil([&] { return level->taskStep == 6; }, 2));
  EXPECT_NEAR(now() - off, 1.0, 2 * kFrame);
}

TEST_F(Level4, BakingBrownsTheMacaroniTurnsTheDialBackAndEndsAfterSixSeconds) {
  playToStep(4);
  tapSwitch();
  double on = now() - 2 * kFrame;  // the tap began a frame before its lift
  vz::Node* door = level->node("doorClosed");
  vz::Node* glow = door->getChildByTag(kHeatGlowTag);
  ASSERT_NE(glow, nullptr);
  EXPECT_LT(glow->localZOrder(), 0);  // behind the door picture
  struct Stage {
    double at;
    const char* picture;
  };
  bool blinked = false, glowSeen = glow->isVisible();
  for (Stage s : {Stage{2, "screen4_bowl_mecronies_back_ani_2.png"},
                  Stage{4, "screen4_bowl_mecronies_back_ani_3.png"},
                  Stage{5, "screen4_bowl_mecronies_back_ani_4.png"}}) {
    ASSERT_TRUE(waitUntil(
        [&] {
          blinked |= glow->isVisible() != glowSeen;
          return pictureOf("ovenMacaroni") == s.picture;
        },
        3))
        << s.picture;
    EXPECT_NEAR(now() - on, s.at, 2 * kFrame) << s.picture;
  }
  EXPECT_TRUE(blinked);
  EXPECT_EQ(effectCount("oven_ready.mp3"), 1u);
  EXPECT_NEAR(dial(1)->rotation(), 4, 0.01);  // 184 turned back by 180 in 5 s
  EXPECT_FLOAT_EQ(dial(2)->rotation(), 184);
  EXPECT_EQ(audio->loopingEffects().size(), 1u);
  ASSERT_TRUE(waitUntil([&] { return level->taskStep == 5; }, 2));
  EXPECT_NEAR(now() - on, 6.0, 2 * kFrame);
  EXPECT_TRUE(audio->loopingEffects().empty());
  EXPECT_EQ(door->getChildByTag(kHeatGlowTag), nullptr);
}

TEST_F(Level4, TheDoorInStepSixTakesTheBowlOutInsteadOfStartingStepTwoAgain) {
  playToStep(6);
  EXPECT_EQ(level->tag(), kDoorOpenedOnce);
  EXPECT_EQ(level->node("openHand")->opacity(), 255);
  clearTrace();
  tapOpenZone();
  double opened = now() - 2 * kFrame;
  EXPECT_EQ(level->node("doorOpen")->opacity(), 255);
  EXPECT_EQ(level->node("doorClosed")->opacity(), 0);
  vz::Sprite* bowl = level->pic("ovenBowl");
  EXPECT_EQ(bowl->localZOrder(), 10);
  ASSERT_TRUE(waitUntil([&] { return level->nextButton->isVisible() && touchesOn(); }, 4));
  EXPECT_NEAR(now() - opened, 2.5, 2 * kFrame);
  EXPECT_EQ(bowl->position(), vz::Vec2(570, 50));
  EXPECT_FLOAT_EQ(bowl->scale(), 1);
  EXPECT_FALSE(level->pic("tableBowl")->isVisible());
  EXPECT_EQ(level->taskStep, 6);
  EXPECT_TRUE(traced("level_step").empty());
  EXPECT_EQ(effectCount("whoo_came.mp3"), 1u);
  EXPECT_FALSE(findAll<vz::ParticleSystem>(level->nextButton).empty());
}

TEST_F(Level4, AKnobWhoseFingerGoesAwayUnheardIsLetGoAndTheLevelGoesOn) {
  toOpenPanel();
  float turned = 0;
  for (const FingerLoss& loss : fingerLosses()) {
    turnKnob(1, moves(3, {1, 0}), false);
    turned += 24;
    ASSERT_EQ(level->dragging, 1) << loss.how;
    loss.lose(screenCentre(knob(1)) + moves(3, {1, 0}).back());
    frames(2);
    EXPECT_EQ(level->dragging, 0) << loss.how;
    EXPECT_EQ(knob(1)->tag(), 9) << loss.how;
    EXPECT_FLOAT_EQ(knob(1)->rotation(), turned) << loss.how;
    EXPECT_EQ(knobHint(1)->opacity(), 255) << loss.how;
    EXPECT_TRUE(touchesOn()) << loss.how;
  }
  setKnob(1);
  setKnob(2);
  EXPECT_TRUE(waitForStep(4));
}

}  // namespace
