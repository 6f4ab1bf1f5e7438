// The child-proof sweep: every level played by the bot as it plays, and as a
// careless child would (too fast, off target by a finger's width, lifted
// early: the first go at each thing, then properly), on a tablet and on a
// tall phone. No level may leave the child for more than ten seconds with
// nothing happening and nothing that shows what to do (a hint hand, a knob's
// arrow, a close, Next or camera button), and every level must be finished.
#include <gtest/gtest.h>

#include <cstdio>
#include <functional>
#include <string>

#include "engine/event/event_dispatcher.h"
#include "engine/event/listeners.h"
#include "engine/scene/director.h"
#include "game/app/screen_manager.h"
#include "game/frame/screen_frame.h"
#include "runner/autoplay.h"
#include "runner/scene_look.h"
#include "runner/screen_targets.h"
#include "runner/screen_watch.h"
#include "support/game_fixture.h"
#include "support/scene_query.h"

using namespace testing_support;
using vz::runner::Autoplay;
using vz::runner::Sloppy;

namespace {

constexpr double kDt = 1.0 / 30;
constexpr double kNoHintAtMost = 10;  // game seconds
constexpr double kLevelAtMost = 300;

struct LevelCase {
  int number;
  std::function<void()> open;
  const char* next;  // the screen its Next (or camera) leads to
};
const LevelCase kLevels[] = {
    {1, &ScreenManager::onVizedavere_Level1, "Vizedavere_Level2"},
    {2, &ScreenManager::onVizedavere_Level2, "Vizedavere_Level3"},
    {3, &ScreenManager::onVizedavere_Level3, "Vizedavere_Level4"},
    {4, &ScreenManager::onVizedavere_Level4, "Vizedavere_Level5"},
    {5, &ScreenManager::onVizedavere_Level5, "LastScreen"},
};
struct Way {
  Sloppy sloppy;
  const char* name;
};
const Way kWays[] = {{Sloppy::None, "as the bot plays"},
                     {Sloppy::TooFast, "too fast"},
                     {Sloppy::OffTarget, "off target"},
                     {Sloppy::LiftedEarly, "lifted early"}};

// What a child sees as something to do: a hint or a button that moves on.
bool showsWhatToDo() {
  using namespace vz::runner;
  return findShowing(targets::kHintHands) || findShowing(targets::kTurnHints) ||
         findShowing(targets::kCloseButtons) || findShowing(targets::kPlayButtons) ||
         findButton(targets::kNextButtons);
}

class ChildSweep : public GameFixture {
 protected:
  static double now() { return vz::Director::shared().gameTime(); }
  struct Result {
    bool finished = false;
    size_t gaveUp = 0;  // goes the bot gave up on (a gesture that did nothing)
    double longestWithoutHint = 0;
    double at = 0;  // when that gap ended
  };

  Result play(const LevelCase& level, Sloppy sloppy) {
    level.open();
    frames(2, kDt);
    clearTrace();
    Autoplay bot(sloppy);
    auto& events = vz::Director::shared().eventDispatcher();
    Result r;
    double lastSeen = now(), lastLook = -1;
    for (double end = now() + kLevelAtMost; now() < end;) {
      bot.queueDue(now(), events);
      frames(1, kDt);
      for (const auto& e : traced("scene"))
        if (e.get("name") == level.next) r.finished = true;
      if (r.finished) break;
      if (now() - lastLook < 0.25) continue;
      lastLook = now();
      // Busy: the game moves on by itself (touches off) or the child's
      // finger is at work.
      auto* screen = runningScreen<ScreenFrame>();
      bool busy = bot.fingerDown() ||
                  (screen && screen->touchListener && !screen->touchListener->isEnabled());
      if (busy || showsWhatToDo()) {
        lastSeen = now();
        continue;
      }
      if (now() - lastSeen > r.longestWithoutHint) {
        r.longestWithoutHint = now() - lastSeen;
        r.at = now();
      }
    }
    for (const auto& e : traced("autoplay")) r.gaveUp += e.get("do") == "give_up";
    bot.release(events);
    frames(1, kDt);
    return r;
  }
};

TEST_F(ChildSweep, EveryLevelPlayedCarelesslyOnATabletAndATallPhone) {
  int failures = 0;
  for (vz::Size size : {vz::Size{768, 1024}, vz::Size{1080, 2340}}) {
    for (const LevelCase& level : kLevels) {
      for (const Way& way : kWays) {
        vz::Director::shared().setVisibleSize(size);
        Result r = play(level, way.sloppy);
        // Played properly, no gesture is ever given up on.
        bool ok = r.finished && r.longestWithoutHint <= kNoHintAtMost &&
                  (way.sloppy != Sloppy::None || r.gaveUp == 0);
        failures += !ok;
        std::printf(
            "%s level %d at %gx%g, %s: %s, %zu given up, longest with nothing to see %.1f s%s\n",
            ok ? "ok  " : "FAIL", level.number, size.width, size.height, way.name,
            r.finished ? "finished" : "NOT FINISHED", r.gaveUp, r.longestWithoutHint,
            r.longestWithoutHint > kNoHintAtMost
                ? (" (until " + std::to_string(r.at) + " s)").c_str()
                : "");
        EXPECT_TRUE(r.finished) << "level " << level.number << " " << way.name << " at "
                                << size.width;
        if (way.sloppy == Sloppy::None) {
          EXPECT_EQ(r.gaveUp, 0u) << "level " << level.number << " at " << size.width;
        }
        EXPECT_LE(r.longestWithoutHint, kNoHintAtMost)
            << "level " << level.number << " " << way.name << " at " << size.width;
      }
    }
  }
  EXPECT_EQ(failures, 0);
}

}  // namespace
