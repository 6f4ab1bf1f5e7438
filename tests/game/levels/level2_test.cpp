// Level 2 played through touches on the input queue and the frame clock:
// the sounds in the order a player hears them and what the pan shows after
// each step, the butter, the shakers' pictures, the early releases, the
// knob, and the two gestures whose progress goes by time: stirring (ticks,
// its box, lifting and stirring again, its sound throttle) and grating (the
// range of the block, the count, the scrubbing sound with its cheese).
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include "engine/fx/particle_system.h"
#include "engine/scene/grid_node.h"
#include "engine/ui/menu_item.h"
#include "game/app/globals.h"
#include "level2_fixture.h"

using namespace testing_support;

namespace {

// Counts the particle systems found under a node at this moment, so a test can tell that a sound
// came with one more effect by comparing counts before and after.
size_t effectsOn(vz::Node* node) { return findAll<vz::ParticleSystem>(node).size(); }

class Level2 : public Level2Fixture {
 protected:
  // Turns a design point into the position expected on the current screen, x by scaleX and y by
  // scaleMin, so expectations can be written in design units.
  vz::Vec2 designMin(float x, float y) const { return level->design.atMin(x, y); }
  // Positions pass through scaling and running actions, so they count as equal when less than half
  // a point apart.
  bool near(vz::Vec2 a, vz::Vec2 b) const { return (a - b).length() < 0.5f; }
  std::string pictureOf(const char* id) const { return level->pic(id)->texture()->name(); }
  // Runs frames until `id`'s picture changes or `seconds` pass; the time of
  // the change, or -1.
  double nextPictureChange(const char* id, double seconds) {
    // The picture is read on entry, so repeated calls report successive changes, but a change made
    // before the call goes unseen. The returned time is that of the frame in which the change was
    // found.
    std::string was = pictureOf(id);
    return waitUntil([&] { return pictureOf(id) != was; }, seconds) ? now() : -1;
  }
};

// One run through the whole level: the scene is checked between steps and the sounds are compared
// once at the end, so nothing in between may clear the trace or reopen the level.
TEST_F(Level2, PlaysThroughWithItsSoundsInOrderAndWhatThePanShowsAfterEachStep) {
  auto opacity = [&](const char* id) { return static_cast<int>(level->pic(id)->opacity()); };
  const char* layers[] = {"panMilk", "panFlour", "panPepper", "panSalt", "panMustard"};
  // What the scene shows once step `after` is over.
  struct After {
    int after;
    std::function<void()> check;
  };
  // The entries need not be in order, since the loop below looks them up by `after`. That is why
  // steps 3 to 7 can be appended behind step 10.
  std::vector<After> afters = {
      {1,
       [&] {
         EXPECT_TRUE(near(level->pic("pan")->position(), designMin(187, 560)));
         EXPECT_TRUE(near(level->pic("panFront")->position(), designMin(187, 560)));
         EXPECT_TRUE(level->pic("panButter")->isVisible());
         EXPECT_FLOAT_EQ(level->pic("panButter")->rotation(), 0);
       }},
      {2,
       [&] {
         EXPECT_EQ(opacity("flame"), 255);
         EXPECT_EQ(pictureOf("panButter"), "screen2_pan_butter_ani5.png");
       }},
      {8,
       [&] {
         EXPECT_TRUE(level->pic("panMix")->isVisible());
         EXPECT_EQ(pictureOf("panMix"), "screen2_pan_mix_ani_4.png");
         for (const char* id : layers) EXPECT_FALSE(level->pic(id)->isVisible()) << id;
         EXPECT_FALSE(level->pic("panButter")->isVisible());
       }},
      {9,
       [&] {
         EXPECT_FLOAT_EQ(level->pic("panCheese")->scaleX(), 1);
         EXPECT_EQ(level->pic("panCheese")->tag(), 4);
       }},
      {10,
       [&] {
         EXPECT_FALSE(level->pic("panCheese")->isVisible());
         EXPECT_EQ(pictureOf("panMix"), "screen2_pan_cheese_ani_2.png");
       }},
  };
  // Steps 3 to 7 each fade in one more layer, in this order.
  for (int n = 0; n < 5; ++n)
    afters.push_back({3 + n, [&, n] {
                        // The layers up to n are opaque and the later ones still clear: for step
                        // 5, n is 2, so milk, flour and pepper are at 255 while salt and mustard
                        // are at 0. n is captured by value because the check runs after the loop
                        // that made it has ended.
                        for (int k = 0; k < 5; ++k)
                          EXPECT_EQ(opacity(layers[k]), k <= n ? 255 : 0) << layers[k];
                      }});
  // Reaching a step means the one before is over, so its check runs here, before the next step
  // changes the scene. This matters for the layers of steps 3 to 7, which the stirring of step 8
  // hides. Step 11 has no step after it to play to, so its tap follows the loop.
  for (int step = 2; step <= 11; ++step) {
    playToStep(step);
    for (const After& a : afters)
      if (a.after == step - 1) a.check();
  }
  tapKnob();
  ASSERT_TRUE(waitUntil([&] { return level->nextButton->isVisible() && touchesOn(); }));
  EXPECT_EQ(opacity("flame"), 0);
  EXPECT_FLOAT_EQ(level->pic("stoveKnob")->rotation(), -90);

  // Every ingredient that lands in the pan, and every stirring, ends with a
  // sparkle and a praise.
  auto ingredient = [](const char* voice, const char* sound) {
    return std::vector<std::string>{voice, "tool_pick_up.mp3", sound, "particle.mp3", "praise"};
  };
  std::vector<std::string> stirring = {"tool_pick_up.mp3", "yogurt.mp3", "particle.mp3", "praise"};
  std::vector<std::string> knob = {"beep.mp3", "particle.mp3", "praise"};
  // The story comes first, then steps 1 to 11, then the completion. Step 9 has two pick-ups, one
  // for the plate and one for the cheese block on the grater.
  std::vector<std::vector<std::string>> bySteps = {
      {"popup_open.mp3", "mac_vocal2.mp3"},  // the story
      ingredient("add butter_1.mp3", "whoo_came.mp3"),
      knob,
      ingredient("add milk.mp3", "pouring_juice.mp3"),
      ingredient("add flour.mp3", "add_powder.mp3"),
      ingredient("add pepper.mp3", "add_powder.mp3"),
      ingredient("add salt.mp3", "add_powder.mp3"),
      ingredient("add mustard sauce.mp3", "pouring_juice.mp3"),
      stirring,
      {"grater cheese.mp3", "tool_pick_up.mp3", "tool_pick_up.mp3", "scrubber.mp3", "particle.mp3",
       "praise"},
      stirring,
      knob,
      {"particle.mp3", "particle.mp3", "praise"},  // the completion
  };
  std::vector<std::string> expected;
  for (const auto& s : bySteps) expected.insert(expected.end(), s.begin(), s.end());
  // The stirring and scrubbing sounds repeat for as long as the gesture lasts, so they are named
  // to heard() and stand only once per step in the expected list.
  EXPECT_EQ(heard(effects(), {"yogurt.mp3", "scrubber.mp3"}), expected);
  expectLoopedOnly({"pouring_juice.mp3", "add_powder.mp3"});
  EXPECT_EQ(host.count("showAd"), 1u);
  EXPECT_EQ(host.count("loadChartboost"), 1u);
  EXPECT_EQ(LevelNumber, 2);

  expectNextLeadsTo("Vizedavere_Level3", 3);
}

TEST_F(Level2, TheButterSlidesInAndMeltsFrameByFrameOnceTheKnobIsOn) {
  playToStep(1);
  ASSERT_TRUE(dragToPan(level->pic("butterPlate")));
  // The drop is dated two frames before dragToPan returns, and the times below count from there:
  // butter visible at 1.0 s, in place at 1.5 s, step over at 3.6 s.
  double dropped = now() - 2 * kFrame;
  vz::Sprite* plate = level->pic("butterPlate");
  EXPECT_TRUE(near(plate->position(), designMin(399, 671)));  // at once over the pan
  vz::Sprite* butter = level->pic("panButter");
  ASSERT_TRUE(waitUntil([&] { return butter->isVisible(); }, 2));
  EXPECT_NEAR(now() - dropped, 1.0, 2 * kFrame);
  EXPECT_FALSE(level->pic("plateButter")->isVisible());
  ASSERT_TRUE(waitUntil([&] { return near(butter->position(), {248, 82}); }, 1));
  EXPECT_NEAR(now() - dropped, 1.5, 2 * kFrame);
  EXPECT_FLOAT_EQ(butter->rotation(), 0);
  ASSERT_TRUE(waitUntil([&] { return level->taskStep == 2; }, 3));
  EXPECT_NEAR(now() - dropped, 3.6, 2 * kFrame);
  EXPECT_EQ(pictureOf("panButter"), "screen2_pan_butter_ani0.png");  // no melting before the heat

  ASSERT_TRUE(waitForStep(2));
  tapKnob();
  double tapped = now() - 2 * kFrame;
  std::vector<std::pair<double, std::string>> frames;
  // Collects each new picture with its time since the tap. A wait that runs out gives -1 and is
  // not recorded.
  while (level->taskStep == 2 && now() - tapped < 4) {
    double at = nextPictureChange("panButter", 4);
    if (at > 0) frames.push_back({at - tapped, pictureOf("panButter")});
    // Without this break a sixth call would wait up to 4 s for a change, whatever taskStep does
    // meanwhile, and the check of the step's end at 2.5 s would come too late.
    if (frames.size() == 5) break;
  }
  ASSERT_EQ(frames.size(), 5u);
  // The pictures ani1 to ani5 are due at 1.0, 1.3, 1.6, 1.9 and 2.2 s after the tap, and the step
  // ends 0.3 s after the last.
  for (int k = 0; k < 5; ++k) {
    EXPECT_EQ(frames[k].second, "screen2_pan_butter_ani" + std::to_string(k + 1) + ".png");
    // A frame late at most: the animation starts from the flame's callback.
    EXPECT_NEAR(frames[k].first, 1.0 + 0.3 * k, 3 * kFrame) << "frame " << k + 1;
  }
  ASSERT_TRUE(waitUntil([&] { return level->taskStep == 3; }, 2));
  EXPECT_NEAR(now() - tapped, 2.5, 2 * kFrame);
}

TEST_F(Level2, ShakersHopInPlaceAndChangePictureAtHalfThreePointOneAndFourPointOneSeconds) {
  struct Shaker {
    int step;
    const char *tool, *name, *layer;
  };
  for (Shaker s : {Shaker{5, "pepperShaker", "pepper", "panPepper"},
                   Shaker{6, "saltShaker", "salt", "panSalt"}}) {
    playToStep(s.step);
    vz::Sprite* shaker = level->pic(s.tool);
    ASSERT_TRUE(dragToPan(shaker));
    double dropped = now() - 2 * kFrame;
    // Both distances are measured from this place over the pan. As they are taken from the first
    // frame after the drop, a shaker that glided there instead of being put there at once would
    // fail the sideways limit.
    vz::Vec2 over = designMin(406, 716);
    float highest = 0, farthest = 0;
    std::vector<std::pair<double, std::string>> seen;
    std::string was = shaker->texture()->name();
    // Runs past the last expected change at 4.1 s, one frame at a time, so that no picture in
    // between is skipped.
    while (now() - dropped < 4.5) {
      frames(1);
      if (shaker->texture()->name() != was) {
        was = shaker->texture()->name();
        seen.push_back({now() - dropped, was});
      }
      // Movement counts only until the picture change at 3.1 s, so later moves enter neither
      // maximum. `highest` starts at 0, which means a dip below the place is not measured.
      if (now() - dropped < 3.1) {
        highest = std::max(highest, shaker->position().y - over.y);
        farthest = std::max(farthest, std::abs(shaker->position().x - over.x));
      }
    }
    std::string base = std::string("screen2_") + s.name;
    std::vector<std::pair<double, std::string>> expected = {
        {0.5, base + "_2.png"}, {3.1, base + "_1.png"}, {4.1, base + ".png"}};
    // The sizes must match before the lists are indexed together, and one picture change too many
    // fails here as well.
    ASSERT_EQ(seen.size(), expected.size()) << s.tool;
    for (size_t k = 0; k < expected.size(); ++k) {
      EXPECT_EQ(seen[k].second, expected[k].second) << s.tool;
      EXPECT_NEAR(seen[k].first, expected[k].first, 2 * kFrame) << expected[k].second;
    }
    EXPECT_NEAR(highest, 15, 1) << s.tool;  // hops of 15 points
    EXPECT_LT(farthest, 0.5f) << s.tool;    // in place
    EXPECT_EQ(level->pic(s.layer)->opacity(), 255) << s.layer;
  }
}

TEST_F(Level2, ToolsLetGoEarlyGoToTheirStepsRestPlaceInTheirTimeAndTheHintComesBack) {
  struct Early {
    int step;
    const char* tool;
    vz::Vec2 rest;  // x by scaleX, y by scaleMin
    double seconds;
    const char* picture;  // once back
  };
  const Early table[] = {
      {1, "butterPlate", {600, 499}, 0.5, "screen2_plate.png"},
      {3, "milkJug", {592, 595}, 0.5, "screen2_milk.png"},
      {4, "flour", {630, 583}, 0.5, "screen2_flour.png"},
      {5, "pepperShaker", {609, 574}, 0.7, "screen2_pepper.png"},
      {6, "saltShaker", {609, 574}, 0.7, "screen2_salt.png"},
      {7, "mustardBottle", {625, 622}, 0.7, "screen2_musterd_bottle_shadow.png"},
      {9, "cheesePlate", {597, 521}, 0.5, "screen2_plate_cheese.png"},
  };
  for (const Early& e : table) {
    // The early release leaves the step unplayed, so the next playToStep first has to play it
    // properly with the same tool.
    playToStep(e.step);
    vz::Sprite* tool = level->pic(e.tool);
    vz::Vec2 finger = screenCentre(tool);
    touchDown(finger);
    finger += vz::Vec2(20, 140);  // up, away from the pan
    touchMove(finger);
    // Cleared just before the release, so the single sound_stop_all counted below can only come
    // from letting go.
    clearTrace();
    touchUp(finger);
    // touchUp itself takes a frame, so the release is dated one frame back.
    double released = now() - kFrame;
    EXPECT_EQ(traced("sound_stop_all").size(), 1u) << e.tool;
    EXPECT_FALSE(level->hintHands[1]->isVisible()) << e.tool;
    vz::Vec2 rest = designMin(e.rest.x, e.rest.y);
    ASSERT_TRUE(waitUntil([&] { return near(tool->position(), rest); }, 2)) << e.tool;
    EXPECT_NEAR(now() - released, e.seconds, 2 * kFrame) << e.tool;
    // The tool reaches its place first; its resting picture and the hint hand are checked one
    // frame later.
    frames(1);
    EXPECT_EQ(tool->texture()->name(), e.picture) << e.tool;
    EXPECT_TRUE(level->hintHands[1]->isVisible()) << e.tool;
    // Touches must be back on before the next round, which starts by dragging this same tool.
    ASSERT_TRUE(waitUntil([&] { return touchesOn(); }, 1)) << e.tool;
  }
}

TEST_F(Level2, TheKnobAnswersOnlyInStepsTwoAndEleven) {
  // The steps must rise, because in steps 2 and 11 the tap really plays the step and the level
  // moves on from there. The tap in step 11 is also what brings up the next button after the loop.
  for (int s : {1, 2, 3, 8, 9, 11}) {
    playToStep(s);
    size_t beeps = effectCount("beep.mp3");
    float turned = level->pic("stoveKnob")->rotation();
    tapKnob();
    step(0.2);
    bool answers = s == 2 || s == 11;
    EXPECT_EQ(effectCount("beep.mp3"), beeps + (answers ? 1 : 0)) << "step " << s;
    if (!answers) {
      EXPECT_FLOAT_EQ(level->pic("stoveKnob")->rotation(), turned) << "step " << s;
    }
  }
  ASSERT_TRUE(waitUntil([&] { return level->nextButton->isVisible(); }));
}

TEST_F(Level2, StirringAdvancesOnlyWhileTheFingerMovesAtMostOneStagePerTick) {
  struct Stirring {
    int step;
    double every;
    int from, to;
  };
  // mixStage carries on across the two stirrings: step 8 takes it from 0 to 4 with a tick every 2
  // s, step 10 from 4 to 7 with one every 3 s.
  for (Stirring s : {Stirring{8, 2.0, 0, 4}, Stirring{10, 3.0, 4, 7}}) {
    playToStep(s.step);
    ASSERT_EQ(level->mixStage, s.from);
    holdStirrer();
    // Two whole tick periods, 4 s in step 8 and 6 s in step 10, in which a stirring that went by
    // time alone would have advanced.
    step(s.every * 2);  // a still finger
    EXPECT_EQ(level->mixStage, s.from) << "a still finger, step " << s.step;
    std::vector<double> ticks;
    for (int stage = s.from; level->mixStage < s.to && ticks.size() < 10;) {
      // One frame at a time, so that a tick that jumped two stages would show up as such.
      stirMoves(kFrame);
      if (level->mixStage != stage) {
        EXPECT_EQ(level->mixStage, stage + 1) << "one stage a tick";
        stage = level->mixStage;
        ticks.push_back(now());
      }
      ASSERT_LT(now(), 200);
    }
    ASSERT_EQ(ticks.size(), static_cast<size_t>(s.to - s.from)) << "step " << s.step;
    // Only the gaps between ticks are checked, three in each stirring's case at most, since the
    // first tick depends on when the finger first moved.
    for (size_t k = 1; k < ticks.size(); ++k)
      EXPECT_NEAR(ticks[k] - ticks[k - 1], s.every, 1.5 * kFrame) << "step " << s.step;
    EXPECT_EQ(level->dragging, 0) << "the stirring let go of the finger";
    touchUp(inThePan(0));
    ASSERT_TRUE(waitUntil([&] { return level->taskStep == s.step + 1; }, 3));
  }
}

TEST_F(Level2, ASecondFingerNeitherEndsNorStealsTheStirringOrTheGrating) {
  playToStep(8);
  holdStirrer();
  stirMoves(kFrame);
  const vz::Vec2 stirrerAt = level->pic("stirrer")->position();
  tap(inThePan(3), 1);  // a second finger's tap in the pan
  touchDown(designMin(600, 300), 1);
  touchMove(designMin(620, 320), 1);
  EXPECT_EQ(level->dragging, 1);
  EXPECT_TRUE(near(level->pic("stirrer")->position(), stirrerAt));
  touchUp(designMin(620, 320), 1);
  EXPECT_EQ(level->dragging, 1);
  stirMoves(20);  // the first finger stirs on to the end
  EXPECT_EQ(level->mixStage, 4);
  touchUp(inThePan(0));
  ASSERT_TRUE(waitUntil([&] { return level->taskStep == 9; }, 3));

  playToStep(9);
  ASSERT_TRUE(dragToPan(level->pic("cheesePlate")));
  ASSERT_TRUE(waitUntil([&] { return touchesOn() && level->pic("graterCheese")->tag() == 10; }));
  holdGraterCheese();
  rubMoves(0.5);
  const vz::Vec2 blockAt = level->pic("graterCheese")->position();
  touchDown(designMin(100, 100), 1);
  touchMove(designMin(100, 900), 1);
  touchUp(designMin(100, 900), 1);
  EXPECT_EQ(level->dragging, 1);
  EXPECT_TRUE(near(level->pic("graterCheese")->position(), blockAt));
  rubMoves(30);  // the first finger grates on to the end
  touchUp(onTheGrater(100));
  EXPECT_NE(level->pic("graterCheese")->tag(), cooking::kToolUsable);
}

TEST_F(Level2, TheStirrerStaysInsideItsBoxWhileTheTicksGoOn) {
  playToStep(8);
  holdStirrer();
  vz::Vec2 low = designMin(176, 599), high = designMin(350, 686);
  auto inBox = [&](vz::Vec2 p) {
    return p.x >= low.x && p.x <= high.x && p.y >= low.y && p.y <= high.y;
  };
  // Into a corner of the box (its bounds belong to it), then out of it.
  touchMove(low);
  EXPECT_TRUE(near(level->pic("stirrer")->position(), low));
  EXPECT_EQ(level->mixStage, 1);  // the first contact ticks
  // In turn right of the box, above it, left and below it, and right and above it. Changing points
  // keep the finger moving, without which the ticks would stop.
  vz::Vec2 outside[] = {designMin(420, 640), designMin(300, 720), designMin(120, 560),
                        designMin(430, 700)};
  bool stayed = true;
  for (int k = 0; now() < 200 && level->mixStage < 3; ++k) {
    touchMove(outside[k % 4]);
    stayed &= near(level->pic("stirrer")->position(), low);
  }
  EXPECT_TRUE(stayed);
  EXPECT_EQ(level->mixStage, 3);
  // Back inside, it follows again; wherever it goes it stays in its box.
  for (int k = 0; k < 240 && level->dragging == 1; ++k) {
    // The circle of inThePan made 1.3 times larger about its starting point: radii of 52 and 32.5
    // instead of 40 and 25, with the centre 12 further left.
    touchMove(inThePan(k) * 1.3f - inThePan(0) * 0.3f);
    EXPECT_TRUE(inBox(level->pic("stirrer")->position()));
  }
  EXPECT_EQ(level->mixStage, 4);
  touchUp(inThePan(0));
}

TEST_F(Level2, LiftedAtStageTwoTheStirringGoesOnWithStageThreeAtTheNextTick) {
  playToStep(8);
  auto* grid = level->nodeAs<vz::GridNode>("mixGrid");
  holdStirrer();
  // Picking the stirrer up does not change its picture yet; that takes the first move into the
  // box.
  EXPECT_EQ(pictureOf("stirrer"), "screen2_stair_1.png");
  stirMoves(kFrame);
  EXPECT_EQ(pictureOf("stirrer"), "screen2_stair.png");  // in use from the first contact
  EXPECT_EQ(level->background->tag(), 10);
  double second = -1;
  while (level->mixStage < 2 && now() < 200) stirMoves(kFrame);
  second = now();
  EXPECT_EQ(grid->runningEffects(), 2u);  // one more wave each tick
  clearTrace();
  touchUp(inThePan(0));
  EXPECT_EQ(traced("sound_stop_all").size(), 1u);
  EXPECT_EQ(grid->runningEffects(), 0u);  // the waves end with the touch
  EXPECT_EQ(level->background->tag(), 9);
  EXPECT_EQ(pictureOf("stirrer"), "screen2_stair_1.png");
  ASSERT_TRUE(
      waitUntil([&] { return near(level->pic("stirrer")->position(), designMin(265, 649)); }, 1));
  // The stirrer must be back and the step ready again before it can be held a second time, and all
  // of this has to fit into the 2 s before the next tick.
  ASSERT_TRUE(waitForStep(8));
  EXPECT_EQ(level->mixStage, 2);  // not reset

  holdStirrer();
  stirMoves(kFrame);
  EXPECT_EQ(pictureOf("stirrer"), "screen2_stair.png");
  while (level->mixStage < 3 && now() < 200) stirMoves(kFrame);
  EXPECT_NEAR(now() - second, 2.0, 1.5 * kFrame);  // the tick timer ran on meanwhile
  // The two earlier waves ended with the release, so only the one from stage three is running.
  EXPECT_EQ(grid->runningEffects(), 1u);
  // Longer than one 2 s tick, so the last stage is reached; stirMoves returns early once the
  // stirrer is used up.
  stirMoves(3);
  EXPECT_EQ(level->mixStage, 4);
  touchUp(inThePan(0));
}

TEST_F(Level2, TheStirringAndScrubbingSoundsAreThrottled) {
  playToStep(8);
  clearTrace();
  stir();
  std::vector<double> stirring = soundTimes("yogurt.mp3");
  ASSERT_GE(stirring.size(), 3u);
  for (size_t k = 1; k < stirring.size(); ++k)
    EXPECT_NEAR(stirring[k] - stirring[k - 1], 1.56, 1.5 * kFrame);

  playToStep(9);
  ASSERT_TRUE(dragToPan(level->pic("cheesePlate")));
  ASSERT_TRUE(waitUntil([&] { return touchesOn(); }));
  vz::Node* grater = level->node("grater");
  clearTrace();
  holdGraterCheese();
  // One more falling-cheese effect on the grater with each scrubbing sound,
  // and none in between.
  rubMoves(kFrame);
  // The first rubbing move brings the first effect at once. After 0.7 s more the 0.76 s throttle
  // still holds, and another 0.1 s takes it past that, giving the second.
  EXPECT_EQ(effectsOn(grater), 1u);
  rubMoves(0.7);
  EXPECT_EQ(effectsOn(grater), 1u);
  rubMoves(0.1);
  EXPECT_EQ(effectsOn(grater), 2u);
  rubMoves(30);
  std::vector<double> scrubs = soundTimes("scrubber.mp3");
  // Eight sounds mean seven gaps, or about 5.3 s of rubbing; rubMoves(30) stops sooner than its
  // limit when the block is used up.
  ASSERT_GE(scrubs.size(), 8u);
  for (size_t k = 1; k < scrubs.size(); ++k)
    EXPECT_NEAR(scrubs[k] - scrubs[k - 1], 0.76, 1.5 * kFrame);
  touchUp(onTheGrater(100));
}

TEST_F(Level2, GratingKeepsTheBlockOnTheGraterGrowsTheHeapAndEndsAtEightyTicks) {
  playToStep(9);
  vz::Sprite* block = level->pic("graterCheese");
  // Before the plate is dropped, the block on the grater cannot be taken.
  size_t pickUps = effectCount("tool_pick_up.mp3");
  touchDown(screenCentre(block));
  touchMove(screenCentre(block) + vz::Vec2(0, -40));
  touchUp(screenCentre(block) + vz::Vec2(0, -40));
  EXPECT_EQ(effectCount("tool_pick_up.mp3"), pickUps);
  EXPECT_EQ(effectCount("scrubber.mp3"), 0u);
  EXPECT_EQ(level->stepDone, 0);
  EXPECT_NE(block->tag(), 10);

  ASSERT_TRUE(dragToPan(level->pic("cheesePlate")));
  EXPECT_FALSE(level->pic("cheesePlate")->isVisible());
  EXPECT_TRUE(block->isVisible());
  // Tag 10 marks the block as usable; rubMoves does nothing before that.
  ASSERT_TRUE(waitUntil([&] { return touchesOn() && block->tag() == 10; }));
  float x = block->position().x;
  holdGraterCheese();
  // Past either end of the grater the block stays at that end; the count rises.
  struct Past {
    float fingerY, blockY;
  };
  // The finger rubs a point up and down, its last move one point higher.
  for (Past p : {Past{400, 131}, Past{-200, 49}, Past{90, 91}}) {
    int before = level->stepDone;
    // The point alternates between fingerY and one higher, because a still finger would not count.
    // The last k is 29, so the finger ends at fingerY + 1: 90 leaves the block at 91, while 401
    // and -199 leave it at the ends, 131 and 49.
    for (int k = 0; k < 30; ++k) touchMove(onTheGrater(p.fingerY + static_cast<float>(k % 2)));
    EXPECT_FLOAT_EQ(block->position().y, p.blockY) << p.fingerY;
    EXPECT_FLOAT_EQ(block->position().x, x);
    EXPECT_GE(level->stepDone - before, 4) << p.fingerY;
  }
  // The heap in the pan grows and the block shrinks at 20, 40, 60 and 80.
  struct Stage {
    int ticks;
    float heap, block;
  };
  vz::Sprite* heap = level->pic("panCheese");
  for (Stage s : {Stage{20, 0.25f, 0.7f}, Stage{40, 0.5f, 0.6f}, Stage{60, 0.75f, 0.4f},
                  Stage{80, 1.0f, 0}}) {
    while (level->stepDone < s.ticks && now() < 300) rubMoves(kFrame);
    // Rubbing frame by frame stops exactly on the count where the sizes change. For the first
    // stage the three rubs above must not have gone past 20.
    EXPECT_EQ(level->stepDone, s.ticks);
    EXPECT_FLOAT_EQ(heap->scaleX(), s.heap) << s.ticks;
    EXPECT_FLOAT_EQ(block->scaleX(), s.block) << s.ticks;
  }
  // At 80 the level lets go of the block and turns touches off while the finger is still down, so
  // the later touchUp must not disturb the end of the step 0.7 s after.
  EXPECT_EQ(level->dragging, 0);
  EXPECT_FALSE(touchesOn());
  double done = now();
  touchUp(onTheGrater(100));
  ASSERT_TRUE(waitUntil([&] { return level->taskStep == 10; }, 2));
  EXPECT_NEAR(now() - done, 0.7, 2 * kFrame);
  EXPECT_TRUE(near(level->pic("grater")->position(), designMin(1013, 607)));
}

}  // namespace

// The block stays where the finger leaves it on the grater; the hint hand
// moves with it, and wherever the hand's finger is in its sway, a press
// there takes the cheese and rubbing goes on.
TEST_F(Level2, TheHintHandFollowsTheCheeseAndAPressWhereItPointsGrates) {
  for (vz::Size size : {vz::Size{768, 1024}, vz::Size{1080, 2340}}) {
    SCOPED_TRACE(size.width);
    vz::Director::shared().setVisibleSize(size);
    ScreenManager::goToScene(Vizedavere_Level2::createScene());
    frames(2);
    level = runningScreen<Vizedavere_Level2>();
    playToStep(9);
    vz::Sprite* block = level->pic("graterCheese");
    vz::Sprite* hand = level->hintHands[1];
    ASSERT_TRUE(dragToPan(level->pic("cheesePlate")));
    ASSERT_TRUE(waitUntil([&] { return touchesOn() && block->tag() == 10; }));
    vz::Vec2 handAtRest = hand->position();
    vz::Vec2 blockAtRest = screenCentre(block);
    // Rubbed down to the grater's low end and let go there.
    holdGraterCheese();
    for (int k = 0; k < 6; ++k) touchMove(onTheGrater(-100.0f - static_cast<float>(k)));
    touchUp(onTheGrater(-100));
    ASSERT_TRUE(waitUntil([&] { return touchesOn() && hand->isVisible(); }, 1));
    vz::Vec2 moved = screenCentre(block) - blockAtRest;
    EXPECT_LT(moved.y, -10);
    // Down with the block, as far as its finger stays on the grater.
    EXPECT_LT(hand->position().y, handAtRest.y - 5);
    EXPECT_GE(hand->position().y, handAtRest.y + moved.y - 1);
    // Presses where the finger of the swaying hand is, over a whole sway.
    int ticks = level->stepDone;
    for (int i = 0; i < 8; ++i) {
      step(0.15);
      vz::Size s = hand->contentSize();
      vz::Vec2 finger = hand->convertToWorldSpace({s.width / 2, s.height});
      size_t pickUps = effectCount("tool_pick_up.mp3");
      touchDown(finger);
      EXPECT_EQ(effectCount("tool_pick_up.mp3"), pickUps + 1) << i;
      EXPECT_EQ(level->dragging, 1) << i;
      for (int k = 0; k < 8; ++k) touchMove(finger + vz::Vec2(0, (k % 2 ? 30.0f : -30.0f)));
      touchUp(finger);
      ASSERT_TRUE(waitUntil([&] { return touchesOn(); }, 1));
    }
    EXPECT_GT(level->stepDone, ticks);
  }
}
