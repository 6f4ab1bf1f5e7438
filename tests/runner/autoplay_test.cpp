// The player bot in process: it plays Levels 1 to 4 to their Next buttons
// from what the scene shows (Level 2's stirring and grating and Level 3's
// mixing as gestures, as long as they need), eats Level 5 and uses the
// poster of the last screen on its way back to the title, and picks a level
// up again wherever the monkey left it.
#include "runner/autoplay.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <type_traits>

#include "engine/event/event_dispatcher.h"
#include "engine/platform/settings.h"
#include "engine/scene/director.h"
#include "game/app/screen_manager.h"
#include "game/levels/vizedavere_level1.h"
#include "game/levels/vizedavere_level2.h"
#include "game/levels/vizedavere_level3.h"
#include "game/levels/vizedavere_level4.h"
#include "game/screens/splash.h"
#include "runner/monkey.h"
#include "support/game_fixture.h"
#include "support/scene_query.h"
#include "tests/game/levels/level1_fixture.h"
#include "tests/game/levels/level2_fixture.h"
#include "tests/game/levels/level3_fixture.h"
#include "tests/game/levels/level4_fixture.h"
#include "tests/game/levels/level5_fixture.h"

using namespace testing_support;
using vz::runner::Autoplay;
using vz::runner::Monkey;

namespace {

constexpr double kDt = 1.0 / 30;

// A bot, or the monkey, playing the level of `LevelFixtureT`.
template <class LevelFixtureT>
class BotPlays : public LevelFixtureT {
 protected:
  template <class Bot>
  void play(Bot& bot, double seconds) {
    auto& events = vz::Director::shared().eventDispatcher();
    for (double end = this->now() + seconds; this->now() < end && !nextTapped();) {
      bot.queueDue(this->now(), events);
      this->frames(1, kDt);
    }
  }
  // The monkey for `seconds`, its fingers lifted at the end.
  void monkeyFor(uint64_t seed, double seconds) {
    Monkey monkey(seed);
    auto& events = vz::Director::shared().eventDispatcher();
    for (double end = this->now() + seconds; this->now() < end;) {
      monkey.queueDue(this->now(), events);
      this->frames(1, kDt);
    }
    monkey.release(this->now(), events);
    this->frames(1, kDt);
    EXPECT_GT(monkey.gestures(), 10u);
  }
  // The monkey for `seconds`, then the bot on the level the monkey left
  // running; false if the monkey took the level away.
  bool monkeyThenBot(uint64_t seed, double seconds) {
    monkeyFor(seed, seconds);
    auto* still = runningScreen<std::remove_pointer_t<decltype(this->level)>>();
    if (!still) return false;
    this->level = still;
    Autoplay bot;
    play(bot, 120);
    return true;
  }
  bool nextTapped() const {
    for (const auto& e : this->traced("autoplay"))
      if (e.get("do") == "tap" && e.get("what").rfind("next", 0) == 0) return true;
    return false;
  }
  size_t autoplayDid(const std::string& what) const {
    size_t n = 0;
    for (const auto& e : this->traced("autoplay")) n += e.get("do") == what;
    return n;
  }
  std::vector<std::string> gestures() const {
    std::vector<std::string> out;
    for (const auto& e : this->traced("autoplay"))
      if (e.get("do") == "gesture") out.push_back(e.get("what"));
    return out;
  }
};

class AutoplayInProcess : public BotPlays<Level1Fixture> {};

TEST_F(AutoplayInProcess, PlaysLevelOneToItsNextButtonByTouch) {
  Autoplay bot;
  play(bot, 120);
  EXPECT_TRUE(nextTapped());
  EXPECT_EQ(level->taskStep, 6);
  EXPECT_EQ(autoplayDid("pick_up"), 2u);  // the jug and the packet, each dropped first time
  EXPECT_EQ(autoplayDid("give_up"), 0u);
  EXPECT_EQ(autoplayDid("stuck"), 0u);
  EXPECT_EQ(effectCount("beep.mp3"), 2u);  // the knob, on and off
}

class AfterAMonkey : public AutoplayInProcess, public ::testing::WithParamInterface<uint64_t> {};

// The monkey may take the level home; where it leaves the level running,
// the bot takes over mid-level, popups and all.
TEST_P(AfterAMonkey, AutoplayStillFinishesTheLevel) {
  if (!monkeyThenBot(GetParam(), 20)) GTEST_SKIP() << "the monkey left the level";
  EXPECT_TRUE(nextTapped());
  EXPECT_EQ(level->taskStep, 6);
}

INSTANTIATE_TEST_SUITE_P(Seeds, AfterAMonkey, ::testing::Values(3u, 11u, 29u));

class AutoplayInLevel2 : public BotPlays<Level2Fixture> {};

TEST_F(AutoplayInLevel2, StirsAndGratesAsLongAsItTakesAndReachesNext) {
  Autoplay bot;
  play(bot, 120);
  EXPECT_TRUE(nextTapped());
  EXPECT_EQ(level->taskStep, 11);
  // Butter, milk, flour, pepper, salt, mustard, the stirrer, the cheese
  // plate, the block on the grater and the stirrer again, each once.
  EXPECT_EQ(autoplayDid("pick_up"), 10u);
  EXPECT_EQ(gestures(), (std::vector<std::string>{"round", "up_down", "round"}));
  EXPECT_EQ(autoplayDid("give_up"), 0u);
  EXPECT_EQ(autoplayDid("stuck"), 0u);
  EXPECT_EQ(level->mixStage, 7);
  EXPECT_EQ(level->pic("panCheese")->tag(), 4);
}

class AfterAMonkeyInLevel2 : public AutoplayInLevel2,
                             public ::testing::WithParamInterface<uint64_t> {};

TEST_P(AfterAMonkeyInLevel2, AutoplayStillFinishesTheLevel) {
  if (!monkeyThenBot(GetParam(), 40)) GTEST_SKIP() << "the monkey left the level";
  EXPECT_TRUE(nextTapped());
  EXPECT_EQ(level->taskStep, 11);
}

INSTANTIATE_TEST_SUITE_P(Seeds, AfterAMonkeyInLevel2, ::testing::Values(3u, 11u, 29u, 53u));

class AutoplayInLevel3 : public BotPlays<Level3Fixture> {};

// The spoon is dragged towards the bowl as the hand shows; the hand goes
// as it touches the bowl, and the bot mixes round the spoon, which the
// level holds inside the bowl, until the mixing is done.
TEST_F(AutoplayInLevel3, PoursMixesInTheBowlAsLongAsItTakesAndTipsTheCrumbs) {
  Autoplay bot;
  std::vector<vz::Vec2> spoonWay;
  auto& events = vz::Director::shared().eventDispatcher();
  for (double end = now() + 120; now() < end && !nextTapped();) {
    bot.queueDue(now(), events);
    frames(1, kDt);
    if (level->background->tag() == Vizedavere_Level3::kMixing)
      spoonWay.push_back(level->pic("spoon")->position());
  }
  EXPECT_TRUE(nextTapped());
  EXPECT_EQ(level->taskStep, 4);
  EXPECT_EQ(level->mixStage, 4);
  EXPECT_EQ(autoplayDid("pick_up"), 3u);  // the cream, the spoon, the crumbs: each once
  EXPECT_EQ(gestures(), (std::vector<std::string>{"round"}));
  EXPECT_EQ(autoplayDid("give_up"), 0u);
  EXPECT_EQ(autoplayDid("stuck"), 0u);
  // The spoon went about in the bowl, not only stuck where it first met it.
  ASSERT_FALSE(spoonWay.empty());
  vz::Vec2 low = spoonWay[0], high = spoonWay[0];
  for (vz::Vec2 p : spoonWay) {
    low = {std::min(low.x, p.x), std::min(low.y, p.y)};
    high = {std::max(high.x, p.x), std::max(high.y, p.y)};
  }
  EXPECT_GT(high.x - low.x, 60 * level->design.scaleMin);
  EXPECT_GT(high.y - low.y, 30 * level->design.scaleMin);
}

class AfterAMonkeyInLevel3 : public AutoplayInLevel3,
                             public ::testing::WithParamInterface<uint64_t> {};

TEST_P(AfterAMonkeyInLevel3, AutoplayStillFinishesTheLevel) {
  if (!monkeyThenBot(GetParam(), 30)) GTEST_SKIP() << "the monkey left the level";
  EXPECT_TRUE(nextTapped());
  EXPECT_EQ(level->taskStep, 4);
}

INSTANTIATE_TEST_SUITE_P(Seeds, AfterAMonkeyInLevel3, ::testing::Values(3u, 11u, 29u, 53u));

// Level 4 reached as Level 3's Next reaches it: from a running level, with
// the fade.
class AutoplayInLevel4 : public BotPlays<Level4Fixture> {
 protected:
  void open() override {
    ScreenManager::onVizedavere_Level1();
    frames(2);
    ScreenManager::onVizedavere_Level4();
    step(0.6);
  }
};

TEST_F(AutoplayInLevel4, OpensTheDoorDragsTheBowlTurnsTheKnobsAndSwitchesToItsNextButton) {
  Autoplay bot;
  play(bot, 120);
  EXPECT_TRUE(nextTapped());
  EXPECT_EQ(level->taskStep, 6);
  EXPECT_EQ(autoplayDid("turn"), 2u);     // each knob set at its first turn
  EXPECT_EQ(autoplayDid("pick_up"), 3u);  // the bowl, the switch on and off
  EXPECT_EQ(autoplayDid("drag"), 1u);     // only the bowl is dragged
  EXPECT_EQ(autoplayDid("give_up"), 0u);
  EXPECT_EQ(autoplayDid("stuck"), 0u);
  EXPECT_EQ(effectCount("oven_ready.mp3"), 1u);
  EXPECT_EQ(effectCount("whoo_came.mp3"), 1u);
}

class AfterAMonkeyInLevel4 : public BotPlays<Level4Fixture>,
                             public ::testing::WithParamInterface<uint64_t> {};

TEST_P(AfterAMonkeyInLevel4, AutoplayStillFinishesTheLevel) {
  if (!monkeyThenBot(GetParam(), 30)) GTEST_SKIP() << "the monkey left the level";
  EXPECT_TRUE(nextTapped());
  EXPECT_EQ(level->taskStep, 6);
}

INSTANTIATE_TEST_SUITE_P(Seeds, AfterAMonkeyInLevel4, ::testing::Values(3u, 11u, 29u, 41u, 57u));

class EndOfTheGame : public BotPlays<Level5Fixture> {
 protected:
  // Runs `bot` until the title screen runs (or `seconds` pass); true if it does.
  bool playToTheTitle(Autoplay& bot, double seconds) {
    auto& events = vz::Director::shared().eventDispatcher();
    for (double end = now() + seconds; now() < end;) {
      if (runningScreen<Splash>()) return true;
      bot.queueDue(now(), events);
      frames(1, kDt);
    }
    return runningScreen<Splash>() != nullptr;
  }
  std::vector<std::string> botTaps() const {
    std::vector<std::string> out;
    for (const auto& e : traced("autoplay"))
      if (e.get("do") == "tap") out.push_back(e.get("what").substr(0, e.get("what").find(' ')));
    return out;
  }
};

// Like a child, the bot cannot pass the parents' gate that share asks: it
// closes it and goes home.
TEST_F(EndOfTheGame, TheBotEatsTakesThePhotoTriesToShareThePosterAndGoesHome) {
  Autoplay bot;
  ASSERT_TRUE(playToTheTitle(bot, 60));
  auto taps = botTaps();
  // Nine bites (and perhaps one more before the camera shows), the camera,
  // then share, the gate's close and home on the poster.
  ASSERT_GE(taps.size(), 13u);
  EXPECT_EQ(std::count(taps.begin(), taps.end(), "bite"), static_cast<long>(taps.size()) - 4);
  EXPECT_EQ(std::vector<std::string>(taps.end() - 4, taps.end()),
            (std::vector<std::string>{"next", "share", "close", "home"}));
  EXPECT_EQ(gateAsked(), std::vector<std::string>{"share"});
  EXPECT_EQ(traced("gate").back().get("why"), "close");
  EXPECT_EQ(host.count("ShareImageJNI"), 0u);
  std::vector<std::string> scenes;
  for (const auto& e : traced("scene")) scenes.push_back(e.get("name"));
  EXPECT_EQ(scenes, (std::vector<std::string>{"Vizedavere_Level5", "LastScreen", "Splash"}));
}

// Wherever the monkey leaves the end of the game (the level, the poster, a
// popup, or already home), the bot takes it back to the title; in three
// minutes some monkeys eat their way to the poster and play with it (the
// parents' gate, which the banner and the menu open, holds them a while).
TEST_F(EndOfTheGame, AfterAMonkeyTheBotStillGetsBackToTheTitle) {
  bool posterReached = false;
  struct Run {
    uint64_t seed;
    double seconds;
  };
  for (Run run : {Run{3, 120}, Run{5, 120}, Run{11, 180}, Run{17, 120}, Run{31, 180}}) {
    uint64_t seed = run.seed;
    SCOPED_TRACE("seed " + std::to_string(seed));
    ScreenManager::onVizedavere_Level5();
    frames(2, kDt);
    clearTrace();
    monkeyFor(seed, run.seconds);
    for (const auto& e : traced("scene")) posterReached |= e.get("name") == "LastScreen";
    Autoplay bot;
    EXPECT_TRUE(playToTheTitle(bot, 90));
    for (const auto& e : traced("autoplay")) EXPECT_NE(e.get("do"), "stuck");
  }
  EXPECT_TRUE(posterReached);
}

}  // namespace
