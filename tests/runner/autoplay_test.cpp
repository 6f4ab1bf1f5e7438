// The player bot in process: it plays Level 1 to its Next button from what
// the scene shows, and picks a level up again wherever the monkey left it.
#include "runner/autoplay.h"

#include <gtest/gtest.h>

#include "engine/event/event_dispatcher.h"
#include "engine/platform/settings.h"
#include "engine/scene/director.h"
#include "game/app/screen_manager.h"
#include "game/levels/vizedavere_level1.h"
#include "runner/monkey.h"
#include "support/game_fixture.h"
#include "support/scene_query.h"
#include "tests/game/levels/level1_fixture.h"

using namespace testing_support;
using vz::runner::Autoplay;
using vz::runner::Monkey;

namespace {

constexpr double kDt = 1.0 / 30;

class AutoplayInProcess : public Level1Fixture {
 protected:
  template <class Bot>
  void play(Bot& bot, double seconds) {
    auto& events = vz::Director::shared().eventDispatcher();
    for (double end = now() + seconds; now() < end && !nextTapped();) {
      bot.queueDue(now(), events);
      frames(1, kDt);
    }
  }
  bool nextTapped() const {
    for (const auto& e : traced("autoplay"))
      if (e.get("do") == "tap" && e.get("what").rfind("next", 0) == 0) return true;
    return false;
  }
  size_t autoplayDid(const std::string& what) const {
    size_t n = 0;
    for (const auto& e : traced("autoplay")) n += e.get("do") == what;
    return n;
  }
};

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
  Monkey monkey(GetParam());
  auto& events = vz::Director::shared().eventDispatcher();
  for (double end = now() + 20; now() < end;) {
    monkey.queueDue(now(), events);
    frames(1, kDt);
  }
  monkey.release(now(), events);
  frames(1, kDt);
  EXPECT_GT(monkey.gestures(), 10u);
  auto* still = runningScreen<Vizedavere_Level1>();
  if (!still) GTEST_SKIP() << "the monkey left the level";
  level = still;
  Autoplay bot;
  play(bot, 120);
  EXPECT_TRUE(nextTapped());
  EXPECT_EQ(level->taskStep, 6);
}

INSTANTIATE_TEST_SUITE_P(Seeds, AfterAMonkey, ::testing::Values(3u, 11u, 29u));

}  // namespace
