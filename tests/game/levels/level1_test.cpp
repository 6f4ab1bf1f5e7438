// Level 1 played through touches on the input queue: the sounds in the order
// a player hears them, the step timings, and the edge cases of the drags,
// the knob and the touch gating.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "engine/event/event_dispatcher.h"
#include "engine/scene/progress_bar.h"
#include "engine/ui/menu_item.h"
#include "game/alerts/ring_alert_extra.h"
#include "game/app/globals.h"
#include "level1_fixture.h"

using namespace testing_support;

namespace {

// TEST_F names the suite after its fixture class, so this empty class makes the tests run as
// Level1 instead of Level1Fixture.
class Level1 : public Level1Fixture {};

TEST_F(Level1, PlaysThroughWithItsSoundsInOrderAndNextLeaves) {
  playToStep(5);
  // Step 5 ends with the knob turned off, so this tap is the last action the player owes; what
  // follows runs on its own up to the Next button.
  tapKnob();
  ASSERT_TRUE(waitUntil([&] { return level->nextButton->isVisible() && touchesOn(); }));
  EXPECT_EQ(heard(effects()), (std::vector<std::string>{
                                  "popup_open.mp3", "mac_vocal1.mp3",             // story
                                  "tool_pick_up.mp3", "pouring_juice.mp3",        // the jug
                                  "particle.mp3",                                 // water full
                                  "beep.mp3", "particle.mp3",                     // knob on
                                  "tool_pick_up.mp3", "praise", "whoo_came.mp3",  // packet
                                  "particle.mp3", "praise",                       // boiled
                                  "beep.mp3", "particle.mp3",                     // knob off
                                  "particle.mp3", "particle.mp3", "praise",       // completion
                              }));
  EXPECT_EQ(level->taskStep, 6);
  // An exact count also fails if the completion asks for the ad twice.
  EXPECT_EQ(host.count("showAd"), 1u);
  EXPECT_EQ(host.count("loadAdmob"), 1u);

  tap(screenCentre(level->nextButton));
  step(0.5);
  auto scenes = traced("scene");
  // Stops here if no scene was traced, since back() on an empty vector is undefined.
  ASSERT_FALSE(scenes.empty());
  EXPECT_NE(scenes.back().get("name"), "Vizedavere_Level1");
}

TEST_F(Level1, PoursLoopTheirSoundsUntilStopped) {
  playToStep(3);
  // The call log keeps sounds that have already ended, while loopingEffects() below tells what is
  // looping now. At step 3 the jug's pour is over, so its loop must be in the first and gone from
  // the second.
  auto loops = audio->calls();
  bool pourLooped = std::any_of(loops.begin(), loops.end(), [](const vz::AudioCall& c) {
    return c.file == "pouring_juice.mp3" && c.loop;
  });
  EXPECT_TRUE(pourLooped);
  EXPECT_TRUE(audio->loopingEffects().empty());
}

TEST_F(Level1, StepTwoComesSixPointFourSecondsAfterTheJugsDrop) {
  playToStep(1);
  ASSERT_TRUE(dragToPot(level->pic("jug")));
  double dropped = now() - 2 * kFrame;  // the drop was at the last move, before the lift
  ASSERT_TRUE(waitUntil([&] { return level->taskStep == 2; }));
  EXPECT_NEAR(now() - dropped, 6.4, 2 * kFrame);
}

TEST_F(Level1, StepFiveComesFivePointFiveSecondsIntoBoiling) {
  playToStep(3);
  ASSERT_TRUE(dragToPot(level->pic("packet")));
  ASSERT_TRUE(waitUntil([&] { return level->taskStep == 4; }));
  // waitUntil hands back on the frame that shows step 4, so this reading is the start of the
  // boiling to within a frame.
  double boilingFrom = now();
  ASSERT_TRUE(waitUntil([&] { return level->taskStep == 5; }));
  EXPECT_NEAR(now() - boilingFrom, 5.5, 2 * kFrame);
  // Read at the moment step 5 arrives: the meter must be full and the boiled picture fully opaque
  // by then, not some time later.
  EXPECT_EQ(level->nodeAs<vz::ProgressBar>("progressMeter")->percentage(), 100);
  ASSERT_NE(level->pic("boiledMacaroni"), nullptr);
  EXPECT_EQ(level->pic("boiledMacaroni")->opacity(), 255);
}

TEST_F(Level1, ToolsTouchedBeforeTheirHintAreIgnored) {
  // The jug slides in; before its hint its tag is 0.
  ASSERT_TRUE(waitUntil([&] { return level->taskStep == 1; }));
  step(1.0);
  // Tag 10 marks a tool that can be picked up. If the hint had already come, the refused drag
  // below would prove nothing, so the test stops here.
  ASSERT_NE(level->pic("jug")->tag(), 10);
  EXPECT_FALSE(dragToPot(level->pic("jug")));
  EXPECT_EQ(effectCount("tool_pick_up.mp3"), 0u);
}

TEST_F(Level1, KnobIgnoredInStepOneRespondsOnceAfterTheWater) {
  playToStep(1);
  tapKnob();
  step(0.2);
  EXPECT_EQ(effectCount("beep.mp3"), 0u);
  // -90 is the knob's off position; it reads 0 once turned on, at the end of this test.
  EXPECT_FLOAT_EQ(level->pic("stoveKnob")->rotation(), -90);

  ASSERT_TRUE(dragToPot(level->pic("jug")));
  ASSERT_TRUE(waitForStep(2));
  tapKnob();
  // The accepted tap changes the tag at once, and that keeps later taps out.
  EXPECT_EQ(level->pic("stoveKnob")->tag(), 9);
  // Longer than the one second from the tap to the next step, so the second tap below lands in
  // step 3 and must add no beep.
  step(1.5);
  ASSERT_TRUE(waitForStep(3));
  tapKnob();
  step(0.5);
  EXPECT_EQ(effectCount("beep.mp3"), 1u);
  EXPECT_FLOAT_EQ(level->pic("stoveKnob")->rotation(), 0);
  EXPECT_EQ(level->pic("flame")->opacity(), 255);
}

TEST_F(Level1, TheFlameFadesOneWayWhenTheKnobTurnsAndTheNextStepComesAfterOneSecond) {
  struct Turn {
    int step;
    int flameAtEnd;
  };
  // Both turns run on one level, one after the other: the second playToStep carries on from step
  // 3, where the first turn left it.
  for (Turn turn : {Turn{2, 255}, Turn{5, 0}}) {
    playToStep(turn.step);
    tapKnob();
    double tapped = now() - 2 * kFrame;  // the tap began a frame before its lift
    int previous = level->pic("flame")->opacity();
    bool oneWay = true;
    // -1 means the step has not changed yet. If it never does, the value stays -1 and the check
    // against 1.0 fails.
    double nextStepAt = -1;
    while (now() - tapped < 2.1) {
      frames(1);
      int o = level->pic("flame")->opacity();
      // Equal readings pass, so the flame may hold still between frames, but one step the wrong
      // way (say 100, then 99 while lighting) clears the flag for good. A flame that never moved
      // is caught by the final opacity check.
      oneWay &= turn.flameAtEnd == 255 ? o >= previous : o <= previous;
      previous = o;
      if (nextStepAt < 0 && level->taskStep > turn.step) nextStepAt = now() - tapped;
    }
    EXPECT_TRUE(oneWay) << "step " << turn.step;
    EXPECT_EQ(level->pic("flame")->opacity(), turn.flameAtEnd) << "step " << turn.step;
    EXPECT_NEAR(nextStepAt, 1.0, 2 * kFrame) << "step " << turn.step;
  }
}

TEST_F(Level1, PourStartsAtTheMoveWhereTheDetectorsJustTouch) {
  playToStep(1);
  touchDown(screenCentre(level->pic("jug")));
  // Where the detector's box (centred on the finger) meets the target's left edge.
  vz::Rect target = level->pic("potTarget")->boundingBox();
  // With the finger half a box width left of the target, the box's right edge lies exactly on the
  // target's left edge. For a target starting at 100 and a half width of 20 that is x 80; at 79 a
  // gap of 1 remains and the jug must stay unused.
  float halfWidth = level->pic("jugDetector")->boundingBox().size.width / 2;
  vz::Vec2 touching{target.minX() - halfWidth, target.midY()};
  touchMove(touching - vz::Vec2(1, 0));
  EXPECT_EQ(level->pic("jug")->tag(), 10);
  touchMove(touching);
  EXPECT_EQ(level->pic("jug")->tag(), 9);
  EXPECT_FALSE(touchesOn());
  // The finger goes on moving; the jug flies to the pot on its own.
  touchMove(touching + vz::Vec2(-200, -200));
  step(1.0);
  vz::Vec2 overPot = level->pic("jug")->position();
  // x goes by scaleX and y by scaleMin, so the two differ on screens of another shape than the
  // design.
  EXPECT_NEAR(overPot.x, 390 * level->design.scaleX, 0.5);
  EXPECT_NEAR(overPot.y, 775 * level->design.scaleMin, 0.5);
  touchUp(touching);
}

TEST_F(Level1, PacketReleasedEarlyReturnsAndTheHintComesBack) {
  playToStep(3);
  vz::Vec2 home = level->pic("packet")->position();
  touchDown(screenCentre(level->pic("packet")));
  EXPECT_EQ(level->pic("packet")->texture()->name(), "screen1_macroni_packet_1.png");
  touchMove(home + vz::Vec2(-60, 60));
  touchUp(home + vz::Vec2(-60, 60));
  EXPECT_EQ(level->pic("packet")->texture()->name(), "screen1_macroni_packet.png");
  // The hint stays hidden while the packet travels; it shows again on arrival at 0.5 s, and
  // touches follow 0.3 s later, at 0.8 s.
  EXPECT_FALSE(level->hintHands[1]->isVisible());
  EXPECT_FALSE(touchesOn());
  double released = now() - kFrame;
  ASSERT_TRUE(waitUntil([&] { return level->pic("packet")->position() == home; }));
  EXPECT_NEAR(now() - released, 0.5, 2 * kFrame);
  EXPECT_TRUE(level->hintHands[1]->isVisible());
  ASSERT_TRUE(waitUntil([&] { return touchesOn(); }));
  EXPECT_NEAR(now() - released, 0.8, 2 * kFrame);
  // An early release must not use the packet up: it can still be dragged and dropped.
  EXPECT_TRUE(dragToPot(level->pic("packet")));
}

TEST_F(Level1, AToolWhoseFingerGoesAwayUnheardGoesHomeAndTheHintComesBack) {
  playToStep(1);
  vz::Vec2 home = level->pic("jug")->position();
  for (const FingerLoss& loss : fingerLosses()) {
    vz::Vec2 finger = screenCentre(level->pic("jug"));
    touchDown(finger);
    finger += vz::Vec2(-80, 40);
    touchMove(finger);
    // Makes sure the jug is really held before the finger is lost; otherwise it would be at home
    // already and the wait below would pass for nothing.
    ASSERT_EQ(level->dragging, 1) << loss.how;
    loss.lose(finger);
    ASSERT_TRUE(waitUntil([&] { return level->pic("jug")->position() == home && touchesOn(); }, 2))
        << loss.how;
    EXPECT_EQ(level->dragging, 0) << loss.how;
    EXPECT_EQ(level->pic("jug")->texture()->name(), "screen1_jug_1.png") << loss.how;
    vz::Sprite* hint = level->hintHands[1];
    EXPECT_TRUE(hint->isVisible()) << loss.how;
    EXPECT_NEAR(hint->position().x, 585 * level->design.scaleX, 1) << loss.how;
  }
  // The losses share one level, so each has to leave the jug fit to be picked up again; this drag
  // checks it after the last one.
  EXPECT_TRUE(dragToPot(level->pic("jug")));
}

TEST_F(Level1, ASecondFingerOnTheHeldJugDoesNotMoveWhereItReturnsTo) {
  playToStep(1);
  vz::Vec2 home = level->pic("jug")->position();
  touchDown(screenCentre(level->pic("jug")));
  const vz::Vec2 held = screenCentre(level->pic("jug")) + vz::Vec2(-120, 60);
  touchMove(held);
  const vz::Vec2 heldAt = level->pic("jug")->position();
  vz::Vec2 second = screenCentre(level->pic("jug"));
  touchDown(second, 1);
  // A second pick-up would play the sound again.
  EXPECT_EQ(effectCount("tool_pick_up.mp3"), 1u);
  touchUp(second, 1);  // the second finger's lift lets go of nothing
  EXPECT_EQ(level->dragging, 1);
  EXPECT_EQ(level->pic("jug")->position(), heldAt);
  touchUp(held);  // the first finger's does: the jug goes home
  // Waits for touches, not for the position, so a jug that returned to where it was held shows up
  // as a wrong position below.
  ASSERT_TRUE(waitUntil([&] { return touchesOn(); }, 2));
  EXPECT_EQ(level->pic("jug")->position(), home);
}

TEST_F(Level1, ASecondDragAfterTheDropDoesNothing) {
  playToStep(1);
  ASSERT_TRUE(dragToPot(level->pic("jug")));
  level->TouchStatus(true);  // even with touches forced on, tag 9 keeps the jug out
  step(0.5);
  vz::Vec2 flying = level->pic("jug")->position();
  touchDown(screenCentre(level->pic("jug")));
  touchMove(potPoint());
  touchUp(potPoint());
  EXPECT_EQ(level->dragging, 0);
  EXPECT_EQ(effectCount("tool_pick_up.mp3"), 1u);
  EXPECT_NE(level->pic("jug")->position(), potPoint());
  // The jug may still be moving by itself during these frames, hence the margin of 20 instead of
  // an exact match.
  EXPECT_NEAR(level->pic("jug")->position().x, flying.x, 20);
}

TEST_F(Level1, SteamStaysFromThePacketsPourUntilStepSix) {
  playToStep(3);
  ASSERT_TRUE(dragToPot(level->pic("packet")));
  step(5.2 + 2 * kFrame);  // the stream ends 5.2 s after the drop
  // The steam is the child with tag 1. It must be seen here first, so that its absence at the end
  // means it was removed and not that it never existed.
  ASSERT_NE(level->pic("panFront")->getChildByTag(1), nullptr);
  playToStep(5);
  EXPECT_NE(level->pic("panFront")->getChildByTag(1), nullptr);
  tapKnob();
  ASSERT_TRUE(waitUntil([&] { return level->taskStep == 6; }));
  EXPECT_EQ(level->pic("panFront")->getChildByTag(1), nullptr);
}

TEST_F(Level1, TouchesAndMenuStayOffDuringEveryAnimation) {
  playToStep(1);
  // Each action and the step whose hint ends its animation.
  struct Animation {
    // An ASSERT inside one of these lambdas returns from the lambda alone; the test itself carries
    // on.
    std::function<void()> start;
    int until;
  };
  std::vector<Animation> animations = {
      {[&] { ASSERT_TRUE(dragToPot(level->pic("jug"))); }, 2},
      {[&] { tapKnob(); }, 3},
      {[&] { ASSERT_TRUE(dragToPot(level->pic("packet"))); }, 5},  // the pour and the boiling
      {[&] { tapKnob(); }, 6},
  };
  for (const auto& a : animations) {
    a.start();
    bool leaked = false;
    size_t popups = findAll<RingAlertExtra>(level).size();
    // Reaching the step is not enough, as touches come back a little later with its hint. Step 6
    // has no hint to wait for: there the loop ends with the step, and the completion is checked
    // after it.
    while (level->taskStep < a.until || (a.until < 6 && !touchesOn())) {
      leaked |= touchesOn() || menuOn();
      // Nothing else in the loop runs frames, so the key press is also what moves the clock on.
      backKey();  // must open nothing
      // Keeps a level that stalls from hanging the test.
      if (now() > 120) break;
    }
    EXPECT_FALSE(leaked) << "before step " << a.until;
    EXPECT_EQ(findAll<RingAlertExtra>(level).size(), popups) << "before step " << a.until;
  }
  // The completion turns them on with the Next button.
  ASSERT_TRUE(waitUntil([&] { return touchesOn(); }));
  EXPECT_TRUE(level->nextButton->isVisible());
}

TEST_F(Level1, NextCannotBeTappedBeforeItIsShown) {
  playToStep(5);
  tapKnob();
  // The button is enabled while still hidden, and the tap has to fall in that gap.
  ASSERT_TRUE(waitUntil([&] { return level->nextButton->isEnabled(); }));
  EXPECT_FALSE(level->nextButton->isVisible());
  tap(screenCentre(level->nextButton));
  EXPECT_EQ(effectCount("button.mp3"), 0u);
  // Compares the scene itself, so even a fresh Level 1 opened by the tap would fail.
  EXPECT_EQ(runningScreen<Vizedavere_Level1>(), level);
}

}  // namespace
