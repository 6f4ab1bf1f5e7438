// The runner with --autoplay and --monkey, as a separate process on the
// runner's clock: from launch through the title screen and Level 1 to its
// Next button, on through Levels 2 and 3 into Level 4, and the same after
// ten minutes of monkey; Levels 3 and 4 through --start-level, by the bot
// and after the monkey; and the end of the game from Level 5 back to the
// title and on into a new game.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>

#include "support/game_run.h"

using namespace testing_support;

namespace {

// Thirty frames a second, and logic only (no GL), so that long runs stay
// quick in CI, sanitizers included.
const std::vector<std::string> kFast = {"--fixed-dt", "0.0333333333"};

class BotRun : public ::testing::Test {
 protected:
  void SetUp() override { setenv("SDL_VIDEO_EGL_DRIVER", "/nonexistent/libEGL.so", 1); }
  void TearDown() override { unsetenv("SDL_VIDEO_EGL_DRIVER"); }

  static GameRun run(std::vector<std::string> args, const std::vector<std::string>& script = {}) {
    args.insert(args.end(), kFast.begin(), kFast.end());
    return runGame(args, script);
  }
  // Game time of the bot's first tap on Next at or after `from`; -1 if none.
  static double nextTapped(const GameRun& r, double from = 0) {
    for (const auto& e : r.events("autoplay", "do", "tap"))
      if (e.t >= from && e.get("what").rfind("next", 0) == 0) return e.t;
    return -1;
  }
  static bool isPraise(const std::string& f) {
    static const std::vector<std::string> praises = {
        "awesome.mp3",           "fabuslous.mp3",    "fantastic.mp3",
        "have_so_much_funn.mp3", "impressive.mp3",   "nicework.mp3",
        "perfect-04.mp3",        "thank_kindly.mp3", "woderful.mp3"};
    return std::find(praises.begin(), praises.end(), f) != praises.end();
  }
  // The sound effects from `from` until `to`, every praise as "praise".
  static std::vector<std::string> heard(const GameRun& r, double from, double to) {
    std::vector<std::string> out;
    for (const auto& e : r.events("sound"))
      if (e.t >= from && e.t < to)
        out.push_back(isPraise(e.get("file")) ? "praise" : e.get("file"));
    return out;
  }
  // The monkey played its share of the run, `gestures` at least, and lifted
  // its fingers for the bot.
  static void expectMonkeyPlayed(const GameRun& r, int gestures) {
    auto done = r.events("monkey", "do", "done");
    ASSERT_EQ(done.size(), 1u);
    EXPECT_GT(std::stoi(done[0].get("gestures")), gestures);
  }
  static void expectCleanExit(const GameRun& r) {
    EXPECT_EQ(r.exitCode, 0) << r.output;
    EXPECT_EQ(r.output.find("AddressSanitizer"), std::string::npos) << r.output;
    EXPECT_EQ(r.output.find("runtime error"), std::string::npos) << r.output;
  }
};

TEST_F(BotRun, AutoplayPlaysFromLaunchThroughLevelOneWithItsSoundsInOrder) {
  GameRun r = run({"--autoplay", "--seconds", "70"});
  expectCleanExit(r);
  double levelFrom = r.firstTime("scene", "name", "Vizedavere_Level1");
  ASSERT_GT(levelFrom, 0) << "play was never tapped";
  double next = nextTapped(r, levelFrom);
  ASSERT_GT(next, levelFrom) << "Level 1 was not finished";

  EXPECT_EQ(heard(r, levelFrom, next),
            (std::vector<std::string>{"popup_open.mp3", "mac_vocal1.mp3", "tool_pick_up.mp3",
                                      "pouring_juice.mp3", "particle.mp3", "beep.mp3",
                                      "particle.mp3", "tool_pick_up.mp3", "praise", "whoo_came.mp3",
                                      "particle.mp3", "praise", "beep.mp3", "particle.mp3",
                                      "particle.mp3", "particle.mp3", "praise"}));
  for (const char* loop : {"pouring_juice.mp3", "whoo_came.mp3"}) {
    std::vector<TraceEvent> plays;
    for (const auto& e : r.events("sound", "file", loop))
      if (e.t >= levelFrom && e.t < next) plays.push_back(e);
    ASSERT_EQ(plays.size(), 1u) << loop;
    EXPECT_EQ(plays[0].get("loop"), "true") << loop;
  }
  // The pour's loop runs from 1.2 s to 4.7 s after the drop: it is stopped
  // before the water-full sparkle 0.2 s later.
  double pour = r.firstTime("sound", "file", "pouring_juice.mp3", levelFrom);
  double stop = -1;
  for (const auto& e : r.events("sound_stop_all"))
    if (e.t > pour && stop < 0) stop = e.t;
  EXPECT_NEAR(stop - pour, 3.5, 0.05);
  EXPECT_EQ(r.events("autoplay", "do", "stuck").size(), 0u);

  // On the runner's clock: the pour sound starts 1.2 s after the jug's drop
  // and step 2 6.4 s after it; step 5 comes 5.5 s into boiling (step 4).
  auto stepAt = [&](int n) {
    return r.firstTime("level_step", "step", std::to_string(n), levelFrom);
  };
  EXPECT_NEAR(stepAt(2) - pour, 6.4 - 1.2, 0.05);
  EXPECT_NEAR(stepAt(5) - stepAt(4), 5.5, 0.05);
}

TEST_F(BotRun, AutoplayPlaysOnThroughLevelsTwoAndThreeIntoLevelFour) {
  GameRun r = run({"--autoplay", "--seconds", "190"});
  expectCleanExit(r);
  double levelFrom = r.firstTime("scene", "name", "Vizedavere_Level2");
  ASSERT_GT(levelFrom, 0) << "Level 1's Next did not lead to Level 2";
  EXPECT_GT(levelFrom, nextTapped(r));
  double next = nextTapped(r, levelFrom);
  ASSERT_GT(next, levelFrom) << "Level 2 was not finished";
  auto stepsOf = [&](const char* level, double until) {
    std::vector<std::string> steps;
    for (const auto& e : r.events("level_step", "level", level))
      if (e.t < until) steps.push_back(e.get("step"));
    return steps;
  };
  EXPECT_EQ(stepsOf("2", next),
            (std::vector<std::string>{"1", "2", "3", "4", "5", "6", "7", "8", "9", "10", "11"}));

  double levelThree = r.firstTime("scene", "name", "Vizedavere_Level3", next);
  ASSERT_GT(levelThree, next) << "Level 2's Next did not lead to Level 3";
  double nextThree = nextTapped(r, levelThree);
  ASSERT_GT(nextThree, levelThree) << "Level 3 was not finished";
  EXPECT_EQ(stepsOf("3", nextThree), (std::vector<std::string>{"1", "2", "3", "4"}));
  EXPECT_GT(r.firstTime("scene", "name", "Vizedavere_Level4", nextThree), nextThree)
      << "Level 3's Next did not lead to Level 4";

  // Stirring twice and grating once in Level 2, mixing once in Level 3,
  // each as long as it took, no giving up.
  std::vector<std::string> gestures;
  for (const auto& e : r.events("autoplay", "do", "gesture")) gestures.push_back(e.get("what"));
  EXPECT_EQ(gestures, (std::vector<std::string>{"round", "up_down", "round", "round"}));
  EXPECT_EQ(r.events("autoplay", "do", "give_up").size(), 0u);
  EXPECT_EQ(r.events("autoplay", "do", "stuck").size(), 0u);
}

TEST_F(BotRun, TheSameMonkeySeedPlaysTheSameGame) {
  auto sounds = [](const GameRun& r) {
    std::vector<std::string> out;
    for (const auto& e : r.events("sound")) out.push_back(std::to_string(e.t) + e.get("file"));
    return out;
  };
  GameRun a = run({"--monkey", "5", "--seconds", "40"});
  GameRun b = run({"--monkey", "5", "--seconds", "40"});
  expectCleanExit(a);
  EXPECT_FALSE(sounds(a).empty());
  EXPECT_EQ(sounds(a), sounds(b));
}

TEST_F(BotRun, TenMinutesOfMonkeyThenAutoplayStillFinishesLevelsOneToThree) {
  GameRun r = run({"--monkey", "2027", "--autoplay", "--monkey-for", "600", "--seconds", "820"});
  expectCleanExit(r);
  auto done = r.events("monkey", "do", "done");
  ASSERT_EQ(done.size(), 1u);
  EXPECT_NEAR(done[0].t, 600, 0.1);
  EXPECT_GT(std::stoi(done[0].get("gestures")), 500);
  // The monkey went back and forth between the title screen and Level 1.
  EXPECT_GT(r.count("scene", "name", "Vizedavere_Level1"), 1u);
  EXPECT_GT(r.count("scene", "name", "Splash"), 1u);
  EXPECT_GT(nextTapped(r, 600), 600) << "autoplay did not finish Level 1 after the monkey";
  double levelTwo = r.firstTime("scene", "name", "Vizedavere_Level2", 600);
  ASSERT_GT(levelTwo, 600) << "Level 1's Next did not lead to Level 2";
  double nextTwo = nextTapped(r, levelTwo);
  EXPECT_GT(nextTwo, levelTwo) << "autoplay did not finish Level 2";
  double levelThree = r.firstTime("scene", "name", "Vizedavere_Level3", nextTwo);
  ASSERT_GT(levelThree, nextTwo) << "Level 2's Next did not lead to Level 3";
  EXPECT_GT(nextTapped(r, levelThree), levelThree) << "autoplay did not finish Level 3";
  EXPECT_EQ(r.events("autoplay", "do", "stuck").size(), 0u);
}

TEST_F(BotRun, AutoplayPlaysLevelFourFromTheStartLevelFlagToItsNext) {
  GameRun r = run({"--start-level", "4", "--autoplay", "--seconds", "40"});
  expectCleanExit(r);
  double levelFrom = r.firstTime("scene", "name", "Vizedavere_Level4");
  ASSERT_GE(levelFrom, 0);
  EXPECT_LT(levelFrom, 0.1);
  double next = nextTapped(r, levelFrom);
  ASSERT_GT(next, levelFrom) << "Level 4 was not finished";
  EXPECT_EQ(heard(r, levelFrom, next), (std::vector<std::string>{"popup_open.mp3",
                                                                 "mac_vocal4.mp3",
                                                                 "button.mp3",
                                                                 "tool_pick_up.mp3",
                                                                 "particle.mp3",
                                                                 "praise",
                                                                 "button.mp3",
                                                                 "particle.mp3",
                                                                 "praise",
                                                                 "particle.mp3",
                                                                 "praise",
                                                                 "button.mp3",
                                                                 "oven_workingEnd.mp3",
                                                                 "oven_ready.mp3",
                                                                 "button.mp3",
                                                                 "button.mp3",
                                                                 "whoo_came.mp3",
                                                                 "particle.mp3",
                                                                 "praise",
                                                                 "particle.mp3"}));
  // Baking: the hum stops and step 5 begins six seconds after the switch.
  double on = r.firstTime("sound", "file", "oven_workingEnd.mp3", levelFrom);
  EXPECT_NEAR(r.firstTime("level_step", "step", "5", levelFrom) - on, 6.0, 0.05);
  EXPECT_NEAR(r.firstTime("sound_stop_all", "", "", on) - on, 6.0, 0.05);
  EXPECT_EQ(r.events("autoplay", "do", "turn").size(), 2u);
  EXPECT_EQ(r.events("autoplay", "do", "stuck").size(), 0u);
}

TEST_F(BotRun, AMonkeyInLevelFourThenAutoplayStillFinishesIt) {
  GameRun r = run({"--start-level", "4", "--monkey", "2027", "--autoplay", "--monkey-for", "60",
                   "--seconds", "150"});
  expectCleanExit(r);
  expectMonkeyPlayed(r, 50);
  // The monkey played in the level: it got at least the door open.
  EXPECT_GE(r.firstTime("level_step", "step", "2"), 0);
  EXPECT_GT(nextTapped(r, 60), 60) << "autoplay did not finish Level 4 after the monkey";
  EXPECT_EQ(r.events("autoplay", "do", "stuck").size(), 0u);
}

TEST_F(BotRun, AMonkeyInLevelThreeThenAutoplayStillFinishesIt) {
  GameRun r = run({"--start-level", "3", "--monkey", "2027", "--autoplay", "--monkey-for", "60",
                   "--seconds", "150"});
  expectCleanExit(r);
  expectMonkeyPlayed(r, 50);
  double next = nextTapped(r, 60);
  EXPECT_GT(next, 60) << "autoplay did not finish Level 3 after the monkey";
  EXPECT_GT(r.firstTime("scene", "name", "Vizedavere_Level4", next), next);
  EXPECT_EQ(r.events("autoplay", "do", "stuck").size(), 0u);
}

TEST_F(BotRun, AutoplayPlaysTheEndOfTheGameBackToTheTitleAndStartsANewGame) {
  GameRun r = run({"--start-level", "5", "--autoplay", "--seconds", "45"});
  expectCleanExit(r);
  std::vector<std::string> scenes;
  for (const auto& e : r.events("scene")) scenes.push_back(e.get("name"));
  EXPECT_EQ(scenes, (std::vector<std::string>{"Splash", "Vizedavere_Level5", "LastScreen", "Splash",
                                              "Vizedavere_Level1"}));
  EXPECT_TRUE(r.events("missing_asset").empty());
  EXPECT_TRUE(r.events("autoplay", "do", "stuck").empty());

  // The dish photo is written when the dish is served and again, with the
  // poster, when share is pressed, before the parents' gate asks for a
  // grown-up (the bot, as a child would, closes it: nothing is shared).
  auto photos = r.events("file", "name", "RenderedImage.jpg");
  ASSERT_EQ(photos.size(), 2u);
  double poster = r.firstTime("scene", "name", "LastScreen");
  EXPECT_LT(photos[0].t, poster);
  EXPECT_GT(photos[1].t, poster);
  auto gate = r.events("gate");
  ASSERT_EQ(gate.size(), 2u);
  EXPECT_EQ(gate[0].get("link"), "share");
  EXPECT_LE(photos[1].t, gate[0].t);
  EXPECT_EQ(gate[1].get("op"), "cancelled");
  EXPECT_TRUE(r.events("host", "call", "ShareImageJNI").empty());
  EXPECT_TRUE(r.events("share").empty());
}

// The figure after `label` in the summary line ("stuck 0" gives 0); -1 if
// the line does not have it.
double summaryFigure(const GameRun& r, const std::string& label) {
  size_t at = r.output.find("vizedavere: frames");
  if (at == std::string::npos) return -1;
  at = r.output.find(label + " ", at);
  return at == std::string::npos ? -1 : std::atof(r.output.c_str() + at + label.size() + 1);
}

const std::vector<std::string> kOneLoop = {"Splash",
                                           "Vizedavere_Level1",
                                           "Vizedavere_Level2",
                                           "Vizedavere_Level3",
                                           "Vizedavere_Level4",
                                           "Vizedavere_Level5",
                                           "LastScreen"};

// No screen stood with nothing to do, by the bot's patience or the runner's
// watch (no way on for more than ten seconds while the game did not move on).
void expectNothingStuck(const GameRun& r) {
  EXPECT_TRUE(r.events("stuck").empty()) << r.events("stuck")[0].get("scene");
  EXPECT_TRUE(r.events("autoplay", "do", "stuck").empty());
  EXPECT_EQ(summaryFigure(r, "stuck"), 0) << r.output;
  double longest = summaryFigure(r, "longest without a way on");
  EXPECT_GE(longest, 0) << r.output;
  EXPECT_LT(longest, 10) << r.output;
}

TEST_F(BotRun, AutoplayPlaysTheWholeGameTwiceEveryScreenInOrderItsPicturesDroppedAtEverySwitch) {
  GameRun r = run({"--autoplay", "--seconds", "462"});
  expectCleanExit(r);
  std::vector<std::string> expected;
  for (int loop = 0; loop < 2; ++loop)
    expected.insert(expected.end(), kOneLoop.begin(), kOneLoop.end());
  expected.push_back("Splash");
  auto scenes = r.events("scene");
  std::vector<std::string> names;
  for (const auto& e : scenes) names.push_back(e.get("name"));
  EXPECT_EQ(names, expected);
  EXPECT_TRUE(r.events("missing_asset").empty()) << r.events("missing_asset")[0].get("name");
  expectNothingStuck(r);

  // Every switch drops the pictures of the screen before once it has gone:
  // each screen shows some of its own.
  auto purges = r.events("textures", "when", "after");
  for (size_t i = 1; i < scenes.size(); ++i) {
    SCOPED_TRACE(names[i] + " at " + std::to_string(scenes[i].t));
    auto purge = std::find_if(purges.begin(), purges.end(), [&](const TraceEvent& p) {
      return p.t >= scenes[i].t && p.t < scenes[i].t + 1;
    });
    ASSERT_NE(purge, purges.end()) << "no purge after the switch";
    EXPECT_GT(std::stoi(purge->get("dropped")), 0);
  }
  // Each dish is photographed when served and again on the poster's share.
  EXPECT_EQ(r.count("file", "name", "RenderedImage.jpg"), 4u);
  // The runner timed every switch and traced the memory of every screen.
  EXPECT_EQ(r.events("switch").size(), scenes.size());
  EXPECT_EQ(r.events("memory").size(), scenes.size());
}

TEST_F(BotRun, TheMonkeyPlaysOnEveryScreenThenAutoplayFinishesTheLoop) {
  GameRun r = run({"--monkey", "2029", "--autoplay", "--monkey-each", "20", "--monkey-events",
                   "3000", "--seconds", "1100"});
  expectCleanExit(r);
  auto done = r.events("monkey", "do", "done");
  ASSERT_EQ(done.size(), 1u);
  // The budget, plus the lift of each finger (two at most) still down when
  // it ran out.
  const int events = std::stoi(done[0].get("events"));
  EXPECT_GE(events, 3000);
  EXPECT_LE(events, 3002);
  EXPECT_EQ(summaryFigure(r, "monkey events"), events) << r.output;
  // Before its events ran out the monkey had its turn on every screen.
  for (const auto& screen : kOneLoop) EXPECT_GE(r.firstTime("scene", "name", screen), 0) << screen;
  for (const auto& screen : kOneLoop) {
    double from = r.firstTime("scene", "name", screen);
    EXPECT_LT(from, done[0].t) << screen << " came only after the monkey";
  }
  // After it the bot plays on to the poster and back to the title.
  double last = r.firstTime("scene", "name", "LastScreen", done[0].t);
  ASSERT_GT(last, done[0].t) << "autoplay did not reach the poster after the monkey";
  EXPECT_GT(r.firstTime("scene", "name", "Splash", last), last);
  expectNothingStuck(r);
}

TEST_F(BotRun, WithNoAssetsAtAllLevelTwoPlaysOnAndTheRunEndsCleanly) {
  // Every picture a placeholder and every effect empty: the streams, effects
  // that end at once and remove themselves, are gone when the pours run.
  const std::string empty = freshDir("BotRun_NoAssets_assets");
  GameRun r = run({"--assets", empty, "--start-level", "2", "--autoplay", "--seconds", "46"});
  expectCleanExit(r);
}

// A script with two fingers: while the first drags the jug of Level 1, a
// second one lands, moves and lifts (a palm). The jug stays with the first
// finger, which pours it into the pot; before, the palm's lift let go of it.
TEST_F(BotRun, ASecondFingersLiftDoesNotDropTheJugTheFirstFingerDrags) {
  GameRun r =
      run({"--start-level", "1", "--seconds", "12"},
          {"7.3 down 615 512", "+0.1 move 560 560", "+0.1 down 100 200 1", "+0.1 move 130 230 1",
           "+0.1 move 160 260 1", "+0.1 up 160 260 1", "+0.1 move 500 600", "+0.1 move 400 650",
           "+0.1 move 300 700", "+0.1 move 245 743", "+0.1 up 245 743"});
  expectCleanExit(r);
  EXPECT_EQ(r.count("sound", "file", "tool_pick_up.mp3"), 1u);
  EXPECT_GT(r.firstTime("sound", "file", "pouring_juice.mp3", 8.3), 0) << r.output;
}

TEST_F(BotRun, BadBotValuesAreRefused) {
  for (auto args : std::vector<std::vector<std::string>>{{"--monkey", "many"},
                                                         {"--monkey-for", "-3"},
                                                         {"--autoplay=yes"},
                                                         {"--monkey-each", "0"},
                                                         {"--monkey-events", "0"},
                                                         {"--monkey-events", "1.5"}}) {
    GameRun r = runGame(args);
    EXPECT_EQ(r.exitCode, 2) << args[0];
  }
}

}  // namespace
