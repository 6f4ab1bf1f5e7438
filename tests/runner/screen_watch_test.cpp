// The runner's screen watch in process, on a plain screen of the shared
// frame (the kitchen and the menu bar, nothing to do): a screen that shows
// no way on and does not move on by itself for more than ten seconds is
// traced as stuck, once, while one that offers Next, loads with a moving
// meter or plays its steps' sounds is not.
#include "runner/screen_watch.h"

#include <gtest/gtest.h>

#include <functional>

#include "engine/audio/audio.h"
#include "engine/scene/director.h"
#include "engine/scene/progress_bar.h"
#include "engine/scene/scene.h"
#include "engine/ui/menu.h"
#include "engine/ui/menu_item.h"
#include "game/app/screen_manager.h"
#include "support/game_fixture.h"
#include "support/plain_screen.h"

using namespace testing_support;
using vz::runner::ScreenWatch;

namespace {

constexpr double kDt = 1.0 / 30;

class ScreenWatchTest : public GameFixture {
 protected:
  void SetUp() override {
    GameFixture::SetUp();
    watch_ = std::make_unique<ScreenWatch>();
    ScreenManager::goToScene(PlainScreen::createScene());
    screen_ = vz::Director::shared().runningScene()->children().front().get();
    auto next =
        vz::MenuItemImage::create("BT_Level_Next.png", "BT_Level_Next.png", [](vz::Node*) {});
    next->setPosition(600, 500);
    nextButton_ = next.get();
    auto menu = vz::Menu::create({next});
    menu->setPosition(0, 0);
    screen_->addChild(menu, 100);
    auto meter = vz::ProgressBar::create("loading_bar_back.png");
    meter->setPosition(384, 300);
    meter_ = meter.get();
    screen_->addChild(meter, 100);
  }
  void TearDown() override {
    watch_.reset();
    GameFixture::TearDown();
  }
  double now() const { return vz::Director::shared().gameTime(); }
  // Frames for `seconds`, each seen by the watch; `each` runs before a frame.
  void play(double seconds, const std::function<void()>& each = {}) {
    for (double end = now() + seconds; now() < end - 1e-9;) {
      if (each) each();
      frames(1, kDt);
      watch_->afterFrame(now());
      watch_->frameDone(0.001);
    }
  }
  std::vector<std::string> stuckScenes() const {
    std::vector<std::string> out;
    for (const auto& e : traced("stuck")) out.push_back(e.get("scene"));
    return out;
  }

  std::unique_ptr<ScreenWatch> watch_;
  vz::Node* screen_ = nullptr;
  vz::Node* nextButton_ = nullptr;
  vz::ProgressBar* meter_ = nullptr;
};

TEST_F(ScreenWatchTest, AScreenWithNoWayOnIsStuckOnceAfterTenSecondsUntilAWayOnComes) {
  nextButton_->setVisible(false);
  play(9.5);
  EXPECT_TRUE(stuckScenes().empty()) << "stuck before ten seconds";
  play(20);
  EXPECT_EQ(stuckScenes(), std::vector<std::string>{"PlainScreen"});
  EXPECT_EQ(watch_->stuckScreens(), 1u);
  EXPECT_GT(watch_->longestWithoutWayOn(), 29);

  nextButton_->setVisible(true);  // a way on: the episode is over
  play(15);
  EXPECT_EQ(stuckScenes().size(), 1u);
  nextButton_->setVisible(false);
  play(11);
  EXPECT_EQ(stuckScenes().size(), 2u);
  EXPECT_NE(watch_->summary().find("stuck 2"), std::string::npos) << watch_->summary();
}

TEST_F(ScreenWatchTest, WaysOnAndTheGameMovingOnByItselfAreNotStuck) {
  struct Case {
    const char* what;
    std::function<void()> eachFrame;  // besides the hidden Next button
    bool showNext;
  };
  int frame = 0;
  const Case cases[] = {
      {"Next shown", [] {}, true},
      {"a loading meter filling",
       [&] { meter_->setPercentage(static_cast<float>((++frame / 10) % 100)); }, false},
      {"a sound every 3 s",
       [&] {
         if (++frame % 90 == 0) vz::audio().playEffect("button.mp3");
       },
       false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    clearTrace();
    nextButton_->setVisible(c.showNext);
    play(30, c.eachFrame);
    EXPECT_TRUE(stuckScenes().empty());
  }
  EXPECT_LT(watch_->longestWithoutWayOn(), 3.5);
  // A meter that stops is no longer the game moving on.
  clearTrace();
  play(12);
  EXPECT_EQ(stuckScenes().size(), 1u);
}

TEST_F(ScreenWatchTest, ANewScreenIsAWayOnTaken) {
  nextButton_->setVisible(false);
  play(8);
  ScreenManager::goToScene(PlainScreen::createScene());
  play(8);
  EXPECT_TRUE(stuckScenes().empty());
  EXPECT_LT(watch_->longestWithoutWayOn(), 8.5);
  // The switch to it was timed and the memory of the screen before traced.
  ASSERT_EQ(traced("memory").size(), 1u);
  EXPECT_EQ(traced("memory")[0].get("scene"), "PlainScreen");
  EXPECT_GT(std::stod(traced("memory")[0].get("peak_mb")), 1);
  EXPECT_FALSE(traced("switch").empty());
}

}  // namespace
