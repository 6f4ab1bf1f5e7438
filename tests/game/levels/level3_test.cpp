// Level 3 played through touches on the input queue and the frame clock:
// the sounds in the order a player hears them and what the big bowl shows
// after each step, the cream's pour (its stream, the emptying small bowl,
// the cream spreading in two frames), the small bowl coming back full of
// breadcrumbs, early releases, and the mixing whose progress goes by time:
// a still finger does not mix, at most one stage per 2 s, the sound at most
// once a second, the spoon held inside its box once it has touched the bowl
// and free again after a release, the stage kept, the hint hand gone at the
// first tick.
#include <gtest/gtest.h>

#include <functional>

#include "engine/ui/menu_item.h"
#include "game/app/globals.h"
#include "level3_fixture.h"

using namespace testing_support;

namespace {

class Level3 : public Level3Fixture {
 protected:
  vz::Vec2 designMin(float x, float y) const { return level->design.atMin(x, y); }
  bool near(vz::Vec2 a, vz::Vec2 b) const { return (a - b).length() < 0.5f; }
  std::string pictureOf(const char* id) const { return level->pic(id)->texture()->name(); }
  int opacity(const char* id) const { return static_cast<int>(level->pic(id)->opacity()); }
  bool inMixBox(vz::Vec2 p) const {
    vz::Vec2 low = designMin(309, 471), high = designMin(505, 541);
    return p.x >= low.x && p.x <= high.x && p.y >= low.y && p.y <= high.y;
  }
  // Picks the spoon up and moves it into the middle of the bowl: its first
  // contact.
  void spoonIntoTheBowl() {
    holdSpoon();
    touchMove(designMin(407, 506));
  }
};

TEST_F(Level3, PlaysThroughWithItsSoundsInOrderAndWhatTheBowlShowsAfterEachStep) {
  struct After {
    int after;
    std::function<void()> check;
  };
  const After afters[] = {
      {1,
       [&] {
         EXPECT_EQ(opacity("bowlCream"), 255);
         EXPECT_EQ(pictureOf("bowlCream"), "screen3_cream_ani_3.png");
         EXPECT_EQ(opacity("creamBowlFill"), 0);
         EXPECT_FALSE(level->pic("creamStream")->isVisible());
         EXPECT_GT(smallBowl()->boundingBox().origin.x, level->design.visible.width);
         EXPECT_EQ(pictureOf("bowlMacaroni"), "screen3_bowl_mecronies.png");
       }},
      {2,
       [&] {
         EXPECT_EQ(level->mixStage, 4);
         EXPECT_EQ(pictureOf("bowlMacaroni"), "screen3_bowl_mecronies_mix_ani_4.png");
         EXPECT_EQ(opacity("bowlCream"), 0);
         EXPECT_EQ(pictureOf("spoon"), "screen3_spoon.png");
         EXPECT_GT(spoon()->boundingBox().origin.x, level->design.visible.width);
       }},
  };
  for (int step = 2; step <= 4; ++step) {
    playToStep(step);
    for (const After& a : afters)
      if (a.after == step - 1) a.check();
  }
  ASSERT_TRUE(waitUntil([&] { return level->nextButton->isVisible() && touchesOn(); }));
  EXPECT_EQ(opacity("bowlCrumbs"), 255);
  EXPECT_EQ(opacity("creamBowlFill"), 0);

  std::vector<std::string> expected = {
      "popup_open.mp3",       "mac_vocal3.mp3",                                       // the story
      "tool_pick_up.mp3",     "pouring_juice.mp3", "particle.mp3",                    // the cream
      "tool_pick_up.mp3",     "yogurt.mp3",        "particle.mp3",                    // mixing
      "add bread crumbs.mp3", "tool_pick_up.mp3",  "add_powder.mp3", "particle.mp3",  // crumbs
      "particle.mp3",         "particle.mp3",      "praise",  // the completion
  };
  EXPECT_EQ(heard(effects(), {"yogurt.mp3"}), expected);
  expectLoopedOnly({"pouring_juice.mp3", "add_powder.mp3"});
  EXPECT_EQ(host.count("showAd"), 1u);
  EXPECT_EQ(host.count("loadAdmob"), 1u);
  EXPECT_EQ(LevelNumber, 3);

  expectNextLeadsTo("Vizedavere_Level4", 4);
}

TEST_F(Level3, TheCreamPoursFiveSecondsWhileTheSmallBowlEmptiesAndSpreadsInTwoFrames) {
  playToStep(1);
  vz::Sprite* stream = level->pic("creamStream");
  clearTrace();
  ASSERT_TRUE(dragToBowl());
  double dropped = now() - 2 * kFrame;
  // What happens when, in seconds after the drop.
  struct Change {
    const char* what;
    std::function<bool()> happened;
    double at;
  };
  const Change changes[] = {
      {"tipped over the pour place",
       [&] {
         return smallBowl()->rotation() == -30 &&
                near(smallBowl()->position(), designMin(440, 620));
       },
       1.0},
      {"the stream shows", [&] { return stream->isVisible(); }, 1.1},
      {"the cream is all there", [&] { return opacity("bowlCream") == 255; }, 1.85},
      {"it spreads", [&] { return pictureOf("bowlCream") == "screen3_cream_ani_3.png"; }, 2.85},
      {"the stream stops", [&] { return !stream->isVisible(); }, 6.1},
      {"the small bowl is empty", [&] { return opacity("creamBowlFill") == 0; }, 6.1},
      {"upright", [&] { return smallBowl()->rotation() == 0; }, 6.6},
      {"the next step", [&] { return level->taskStep == 2; }, 8.6},
  };
  for (const Change& c : changes) {
    ASSERT_TRUE(waitUntil(c.happened, 10)) << c.what;
    EXPECT_NEAR(now() - dropped, c.at, 2 * kFrame) << c.what;
  }
  // The pouring sound runs while the stream shows.
  std::vector<double> pouring = soundTimes("pouring_juice.mp3");
  ASSERT_EQ(pouring.size(), 1u);
  EXPECT_NEAR(pouring[0] - dropped, 1.1, 2 * kFrame);
  ASSERT_EQ(traced("sound_stop_all").size(), 1u);
  EXPECT_NEAR(traced("sound_stop_all")[0].t - dropped, 6.1, 2 * kFrame);
}

TEST_F(Level3, TheStreamAndTheFillAnimateWhileThePourRuns) {
  playToStep(1);
  vz::Sprite* stream = level->pic("creamStream");
  ASSERT_TRUE(dragToBowl());
  ASSERT_TRUE(waitUntil([&] { return stream->isVisible(); }, 2));
  std::string was = pictureOf("creamStream");
  double from = now();
  ASSERT_TRUE(waitUntil([&] { return pictureOf("creamStream") != was; }, 1));
  EXPECT_LT(now() - from, 0.2 + 2 * kFrame);
  // Half way through the pour the fill is half way from full to 30.
  step(2.5 - (now() - from));
  EXPECT_NEAR(opacity("creamBowlFill"), 255 - (255 - 30) / 2, 12);
  ASSERT_TRUE(waitUntil([&] { return !stream->isVisible(); }, 4));
  EXPECT_EQ(opacity("creamBowlFill"), 0);
}

// Step 3 reuses the small bowl, emptied in step 1: it comes back full of
// breadcrumbs, with the step's voice half a second in, and tips them in.
TEST_F(Level3, TheSmallBowlComesBackFullOfBreadcrumbsAndTipsThemIn) {
  playToStep(2);
  mix();
  ASSERT_TRUE(waitUntil([&] { return level->taskStep == 3; }));
  double began = now();
  clearTrace();
  EXPECT_EQ(opacity("creamBowlFill"), 255);
  EXPECT_EQ(pictureOf("creamBowlFill"), "screen3_breadcrumbs.png");
  EXPECT_EQ(smallBowl()->tag(), cooking::kToolUsable);  // at once, before its hint
  ASSERT_TRUE(waitForStep(3));
  std::vector<double> voice = soundTimes("add bread crumbs.mp3");
  ASSERT_EQ(voice.size(), 1u);
  EXPECT_NEAR(voice[0] - began, 0.5, 2 * kFrame);
  EXPECT_TRUE(near(smallBowl()->position(), designMin(600, 540)));

  ASSERT_TRUE(dragToBowl());
  double dropped = now() - 2 * kFrame;
  EXPECT_FALSE(level->hintHands[1]->isVisible());
  ASSERT_TRUE(waitUntil([&] { return smallBowl()->rotation() == -30; }, 2));
  EXPECT_TRUE(near(smallBowl()->position(), designMin(460, 575)));
  ASSERT_TRUE(waitUntil([&] { return opacity("bowlCrumbs") == 255; }, 3));
  EXPECT_NEAR(now() - dropped, 2.1, 2 * kFrame);
  EXPECT_FALSE(level->pic("creamStream")->isVisible());  // the crumbs have all fallen
  ASSERT_TRUE(waitUntil([&] { return level->nextButton->isVisible(); }, 8));
}

TEST_F(Level3, TheSmallBowlLetGoEarlyGoesBackWithItsStandingPictureAndTheHintComesBack) {
  // The cream comes in the pink bowl, the breadcrumbs in the wooden one.
  struct Case {
    int step;
    const char *lifted, *standing;
  };
  for (const Case& c :
       {Case{1, "screen3_cream_bowl_back_1.png", "screen3_cream_bowl_back.png"},
        Case{3, "screen3_crumbs_bowl_back_1.png", "screen3_crumbs_bowl_back.png"}}) {
    playToStep(c.step);
    vz::Vec2 home = smallBowl()->position();
    vz::Vec2 finger = screenCentre(smallBowl());
    touchDown(finger);
    EXPECT_EQ(pictureOf("creamBowl"), c.lifted);
    EXPECT_TRUE(near(level->hintHands[1]->position(), designMin(345, 605)));
    finger += vz::Vec2(20, 140);  // up, away from the bowl
    touchMove(finger);
    touchUp(finger);
    double released = now() - kFrame;
    EXPECT_EQ(pictureOf("creamBowl"), c.standing);
    EXPECT_FALSE(level->hintHands[1]->isVisible());
    ASSERT_TRUE(waitUntil([&] { return near(smallBowl()->position(), home); }, 2));
    EXPECT_NEAR(now() - released, 0.5, 2 * kFrame);
    frames(1);
    EXPECT_TRUE(level->hintHands[1]->isVisible());
    ASSERT_TRUE(waitUntil([&] { return touchesOn(); }, 1));
    ASSERT_TRUE(dragToBowl());
  }
}

TEST_F(Level3, AStillFingerDoesNotMixAndTheStagesComeAtMostOnceEveryTwoSeconds) {
  playToStep(2);
  holdSpoon();
  touchMove(designMin(560, 640));  // free, not yet touching the bowl
  step(3);
  EXPECT_EQ(level->mixStage, 0);
  clearTrace();
  touchMove(designMin(407, 506));  // the first contact ticks at once
  EXPECT_EQ(level->mixStage, 1);
  EXPECT_EQ(pictureOf("bowlMacaroni"), "screen3_bowl_mecronies_mix_ani_1.png");
  double first = now();
  step(4);  // a still finger
  EXPECT_EQ(level->mixStage, 1) << "a still finger mixed";

  std::vector<double> ticks = {first};
  for (int stage = 1; level->dragging == 1 && now() < first + 20;) {
    mixMoves(kFrame);
    if (level->mixStage != stage) {
      EXPECT_EQ(level->mixStage, stage + 1) << "one stage a tick";
      stage = level->mixStage;
      ticks.push_back(now());
    }
  }
  ASSERT_EQ(ticks.size(), 4u);
  // The tick timer ran on while the finger was still: the second stage came
  // with the first move after it.
  EXPECT_NEAR(ticks[1] - ticks[0], 4, 1.5 * kFrame);
  EXPECT_NEAR(ticks[2] - ticks[1], 2, 1.5 * kFrame);
  EXPECT_NEAR(ticks[3] - ticks[2], 2, 1.5 * kFrame);
  EXPECT_EQ(pictureOf("bowlMacaroni"), "screen3_bowl_mecronies_mix_ani_4.png");
  EXPECT_EQ(spoon()->tag(), cooking::kToolUsed);
  EXPECT_EQ(level->background->tag(), Vizedavere_Level3::kNotMixing);
  // The mixing sound, at most once a second; stopped when mixing ends.
  std::vector<double> mixing = soundTimes("yogurt.mp3");
  ASSERT_GE(mixing.size(), 4u);
  for (size_t k = 1; k < mixing.size(); ++k) EXPECT_GE(mixing[k] - mixing[k - 1], 1.0 - 1e-6);
  ASSERT_FALSE(traced("sound_stop_all").empty());
  EXPECT_NEAR(traced("sound_stop_all").back().t, ticks[3], 1.5 * kFrame);
  touchUp(inTheBowl(0));
  ASSERT_TRUE(waitUntil([&] { return level->taskStep == 3; }, 3));
}

TEST_F(Level3, TheCreamFadesIntoTheMacaroniAtTheSecondStage) {
  playToStep(2);
  spoonIntoTheBowl();
  EXPECT_EQ(opacity("bowlCream"), 255);
  while (level->mixStage < 2 && now() < 100) mixMoves(kFrame);
  double second = now();
  EXPECT_GT(opacity("bowlCream"), 200);
  ASSERT_TRUE(waitUntil([&] { return opacity("bowlCream") == 0; }, 3));
  EXPECT_NEAR(now() - second, 2.0, 2 * kFrame);
  touchUp(inTheBowl(0));
}

TEST_F(Level3, TheHintHandPointsIntoTheBowlOnPickUpAndGoesAtTheFirstTick) {
  playToStep(2);
  vz::Sprite* hand = level->hintHands[1];
  EXPECT_TRUE(hand->isVisible());
  holdSpoon();
  EXPECT_TRUE(hand->isVisible());
  EXPECT_FLOAT_EQ(hand->rotation(), 180);
  EXPECT_LT((hand->position() - designMin(345, 605)).length(), 11);  // it bobs by 10
  EXPECT_EQ(level->mixStage, 0);
  touchMove(designMin(407, 506));
  EXPECT_EQ(level->mixStage, 1);
  EXPECT_FALSE(hand->isVisible());
  touchUp(designMin(407, 506));
}

TEST_F(Level3, TheSpoonCannotLeaveItsBoxOnceItTouchedTheBowlAndIsFreeAgainAfterARelease) {
  playToStep(2);
  vz::Vec2 home = spoon()->position();
  holdSpoon();
  // Free before it touches the bowl: wherever the finger goes.
  vz::Vec2 free = designMin(560, 640);
  touchMove(free);
  EXPECT_TRUE(near(spoon()->position(), free));
  EXPECT_EQ(pictureOf("spoon"), "screen3_spoon.png");
  // Into a corner of the box (its bounds belong to it): contact.
  vz::Vec2 corner = designMin(309, 471);
  touchMove(corner);
  EXPECT_TRUE(near(spoon()->position(), corner));
  EXPECT_EQ(pictureOf("spoon"), "screen3_spoon1.png");
  EXPECT_EQ(level->background->tag(), Vizedavere_Level3::kMixing);
  // Out of the box every way: it stays where it was, and the ticks go on.
  const vz::Vec2 outside[] = {designMin(250, 500), designMin(400, 600), designMin(600, 480),
                              designMin(400, 420), designMin(200, 650)};
  bool stayed = true;
  for (int k = 0; level->mixStage < 2 && now() < 100; ++k) {
    touchMove(outside[k % 5]);
    stayed &= near(spoon()->position(), corner);
  }
  EXPECT_TRUE(stayed);
  EXPECT_EQ(level->mixStage, 2);
  // Back inside it follows again, and never leaves the box.
  bool inside = true;
  for (int k = 0; k < 30; ++k) {
    touchMove(inTheBowl(k) * 1.6f - inTheBowl(0) * 0.6f);
    inside &= inMixBox(spoon()->position());
  }
  EXPECT_TRUE(inside);

  // Let go: back home in 0.5 s with its resting picture, the sounds stopped.
  clearTrace();
  touchUp(inTheBowl(0));
  double released = now() - kFrame;
  EXPECT_EQ(traced("sound_stop_all").size(), 1u);
  EXPECT_EQ(level->background->tag(), Vizedavere_Level3::kNotMixing);
  EXPECT_EQ(pictureOf("spoon"), "screen3_spoon.png");
  ASSERT_TRUE(waitUntil([&] { return near(spoon()->position(), home); }, 2));
  EXPECT_NEAR(now() - released, 0.5, 2 * kFrame);
  ASSERT_TRUE(waitForStep(2));
  EXPECT_EQ(level->mixStage, 2);  // kept

  // The next touch moves it freely again until it meets the bowl.
  holdSpoon();
  touchMove(free);
  EXPECT_TRUE(near(spoon()->position(), free));
  touchMove(designMin(407, 506));
  EXPECT_EQ(pictureOf("spoon"), "screen3_spoon1.png");
  mixMoves(10);
  EXPECT_EQ(level->mixStage, 4);  // on from the stage reached
  touchUp(inTheBowl(0));
  ASSERT_TRUE(waitUntil([&] { return level->taskStep == 3; }, 3));
}

TEST_F(Level3, NothingAnswersOutsideItsStep) {
  playToStep(1);
  // The spoon waits off screen with no tag; the small bowl is the tool.
  tap(screenCentre(spoon()));
  EXPECT_EQ(level->dragging, 0);
  playToStep(2);
  // The used small bowl is off screen and tagged used; a touch where it was
  // picked up before picks nothing up.
  EXPECT_EQ(smallBowl()->tag(), cooking::kToolUsed);
  tap(designMin(600, 540));
  EXPECT_EQ(level->dragging, 0);
  EXPECT_EQ(level->mixStage, 0);
}

}  // namespace
