// The banner strip on a level-like screen (AdManage off) and on a screen
// that turns it off, offline and online.
#include "game/promo/my_ads.h"

#include <gtest/gtest.h>

#include "engine/scene/director.h"
#include "engine/scene/scene.h"
#include "engine/scene/sprite.h"
#include "game/app/globals.h"
#include "game/frame/screen_frame.h"
#include "support/game_fixture.h"
#include "support/scene_query.h"

using namespace testing_support;

namespace {

// A screen on the frame that counts the touches it receives.
class CountingScreen : public ScreenFrame {
 public:
  explicit CountingScreen(bool adManage) : adManage_(adManage) {}
  bool init() override {
    FrameProfile p;
    p.adManage = adManage_;
    p.hostCall = adManage_ ? FrameProfile::HostCall::HideAd : FrameProfile::HostCall::ShowAd;
    if (!initFrame(p)) return false;
    finishFrame();
    return true;
  }
  int touches = 0;

 protected:
  void onTouchesBegan(const vz::Touches&) override { ++touches; }

 private:
  bool adManage_;
};

class Banner : public GameFixture {
 protected:
  void show(bool adManage) {
    auto scene = vz::Scene::create();
    auto layer = std::make_shared<CountingScreen>(adManage);
    ASSERT_TRUE(layer->init());
    scene->addChild(layer);
    vz::Director::shared().runWithScene(scene);
    frames(1);
    screen = layer.get();
    ads = dynamic_cast<MyAds*>(screen->getChildByTag(500));
    ASSERT_NE(ads, nullptr);
    host.clear();
  }
  int shownBanner() const {
    int shown = 0, count = 0;
    for (int i = 0; i < 3; ++i)
      if (ads->houseBanner[i]->isVisible() && ads->houseBanner[i]->opacity() == 255) {
        shown = i + 1;
        ++count;
      }
    return count == 1 ? shown : count == 0 ? 0 : -count;
  }
  CountingScreen* screen = nullptr;
  MyAds* ads = nullptr;
};

TEST_F(Banner, OfflineTheHouseBannersShowAndRotateEverySixSeconds) {
  host.online = false;
  show(false);
  step(0.2);
  EXPECT_TRUE(ads->bannerBlock->isVisible());
  EXPECT_EQ(shownBanner(), -3);  // all three stacked until the first change
  EXPECT_GE(host.count("hideAd"), 1u);
  EXPECT_EQ(host.count("showAd"), 0u);
  step(6.0);
  EXPECT_EQ(BannerNo, 2);
  EXPECT_EQ(shownBanner(), 2);
  step(6.0);
  EXPECT_EQ(shownBanner(), 3);
  step(6.0);
  EXPECT_EQ(shownBanner(), 1);
  // The host is asked to hide its banner on every tick: about ten a second.
  EXPECT_NEAR(static_cast<double>(host.count("hideAd")), 182, 3);
}

TEST_F(Banner, OnlineWithTheHostBannerShownOnlyTheBackdropShows) {
  host.online = true;
  IsBannerShow = false;
  show(false);
  step(1.0);
  EXPECT_TRUE(ads->bannerBlock->isVisible());
  EXPECT_EQ(shownBanner(), 0);
  EXPECT_NEAR(static_cast<double>(host.count("showAd")), 10, 1);
  EXPECT_EQ(BannerSec, 0);
  tap(ads->bannerBlock->position());
  EXPECT_TRUE(traced("open_url").empty());
  EXPECT_EQ(screen->touches, 1);
}

TEST_F(Banner, OnlineWithTheHostBannerHiddenTheHouseBannersShow) {
  host.online = true;
  IsBannerShow = true;
  show(false);
  step(0.5);
  EXPECT_EQ(shownBanner(), -3);
  EXPECT_EQ(host.count("showAd"), 0u);
}

TEST_F(Banner, OffWhereTheScreenSetsAdManage) {
  host.online = false;
  BannerSec = 7;
  show(true);
  step(1.0);
  EXPECT_FALSE(ads->bannerBlock->isVisible());
  EXPECT_EQ(shownBanner(), 0);
  EXPECT_NEAR(static_cast<double>(host.count("hideAd")), 10, 1);
  EXPECT_EQ(BannerSec, 7);  // the rotation does not advance
}

TEST_F(Banner, TapOnTheStripOpensTheBannerOnShowAndReachesTheScreen) {
  host.online = false;
  WhichGame = 0;
  BannerSec = 55;  // the first change comes after five ticks
  show(false);
  step(1.0);
  ASSERT_EQ(BannerNo, 2);
  tap(ads->bannerBlock->position());
  EXPECT_EQ(screen->touches, 1);
  ASSERT_TRUE(passParentsGate());
  auto opened = traced("open_url");
  ASSERT_EQ(opened.size(), 1u);
  EXPECT_EQ(opened[0].get("url"), "market://details?id=org.vizedavere.pizza");
  EXPECT_EQ(effectCount("button.mp3"), 1u);
  EXPECT_EQ(screen->touches, 1);
}

}  // namespace
