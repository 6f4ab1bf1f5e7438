// The banner strip on a level-like screen (AdManage off) and on a screen
// that turns it off, offline and online.
#include "game/promo/my_ads.h"

#include <gtest/gtest.h>

#include <cctype>
#include <cstdlib>
#include <fstream>

#include "engine/scene/director.h"
#include "engine/scene/scene.h"
#include "engine/scene/sprite.h"
#include "game/app/build_settings.h"
#include "game/app/globals.h"
#include "game/frame/screen_frame.h"
#include "game/gate/parents_gate.h"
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
  step(0.5);  // the first tick, and the strip faded in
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
  EXPECT_NEAR(static_cast<double>(host.count("hideAd")), 185, 3);
}

// The strip fades in and out (a popup holds it off, then lets it go): its
// backdrop and banners never change by more than a fade's frame at once.
TEST_F(Banner, TheStripFadesInAndOutNeverInOneFrame) {
  host.online = false;
  show(false);
  const int maxStep = 255 / 15 + 2;  // a 0.25 s fade at 60 frames a second
  auto follow = [&](double seconds, uint8_t ends) {
    int block = ads->bannerBlock->isVisible() ? ads->bannerBlock->opacity() : 0;
    int banner = ads->houseBanner[2]->opacity();
    for (int f = 0; f < static_cast<int>(seconds * 60); ++f) {
      frames(1);
      int b = ads->bannerBlock->isVisible() ? ads->bannerBlock->opacity() : 0;
      int h = ads->houseBanner[2]->opacity();
      EXPECT_LE(std::abs(b - block), maxStep) << "frame " << f;
      EXPECT_LE(std::abs(h - banner), maxStep) << "frame " << f;
      block = b;
      banner = h;
    }
    EXPECT_EQ(block, ends);
    EXPECT_EQ(banner, ends);
  };
  follow(0.6, 255);
  AdManage = true;  // a popup is up
  follow(0.6, 0);
  AdManage = false;
  follow(0.6, 255);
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

// The game a banner picture shows, from the pictures' manifest
// ("in-house banner: PIZZA CHEF with GET IT"), and its store link.
std::string gameOnPicture(const std::string& picture) {
  std::ifstream manifest(VZ_SOURCE_DIR "/assets/pictures/screens/manifest.tsv");
  const std::string lead = "in-house banner: ", tail = " with GET IT";
  for (std::string line; std::getline(manifest, line);) {
    if (line.rfind(picture + "\t", 0) != 0) continue;
    size_t from = line.find(lead), to = line.find(tail);
    if (from != std::string::npos && to != std::string::npos)
      return line.substr(from + lead.size(), to - from - lead.size());
  }
  return "";
}
std::string linkOf(const std::string& game) {
  std::string id;
  for (char c : game)
    if (c != ' ') id += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return "market://details?id=org.vizedavere." + id;
}

TEST(BannerLinks, EachBannersLinkIsTheGameItsPictureShows) {
  for (int k = 1; k <= 3; ++k) {
    std::string game = gameOnPicture("banner_ad_vlt" + std::to_string(k) + ".png");
    ASSERT_FALSE(game.empty()) << k;
    EXPECT_EQ(build_settings::kOtherGameLinks[k - 1], linkOf(game)) << k;
  }
}

// Whatever banner is drawn on top is what a tap opens: three stacked right
// after a screen change (the last one added is on top), then one at a time
// as they rotate, across the next screen too.
TEST_F(Banner, TheTapOpensTheBannerDrawnOnTopAcrossScreenChangesAndRotations) {
  host.online = false;
  WhichGame = 0;
  BannerSec = 0;
  auto drawnOnTop = [this] {
    std::string picture;
    for (const auto& child : ads->children())
      for (auto* banner : ads->houseBanner)
        // Drawn at all: it may still be fading in.
        if (child.get() == banner && banner->isVisible() && banner->opacity() > 0)
          picture = banner->texture()->name();
    return picture;
  };
  auto tapOpens = [this] {
    clearTrace();
    tap(ads->bannerBlock->position());
    EXPECT_EQ(effectCount("button.mp3"), 1u);
    audio->clearCalls();
    if (!passParentsGate()) return std::string("no gate");
    auto opened = traced("open_url");
    return opened.size() == 1 ? opened[0].get("url") : std::to_string(opened.size()) + " links";
  };
  auto untilTheNextChange = [this] {
    for (int before = WhichGame, n = 0; WhichGame == before && n < 60 * 7; ++n) frames(1);
  };
  struct Step {
    const char* what;
    bool newScreen;  // else: the next change of the rotation
    const char* onTop;
  };
  const Step steps[] = {
      {"a screen's first seconds: all three stacked", true, "banner_ad_vlt3.png"},
      {"its first change", false, "banner_ad_vlt2.png"},
      {"the next screen: stacked again", true, "banner_ad_vlt3.png"},
      {"the rotation goes on where it was", false, "banner_ad_vlt3.png"},
      {"and on", false, "banner_ad_vlt1.png"},
      {"and round", false, "banner_ad_vlt2.png"},
  };
  for (const auto& s : steps) {
    if (s.newScreen)
      show(false);
    else
      untilTheNextChange();
    step(0.2);
    ASSERT_EQ(drawnOnTop(), s.onTop) << s.what;
    EXPECT_EQ(tapOpens(), linkOf(gameOnPicture(s.onTop))) << s.what;
  }
}

TEST_F(Banner, TheTapReachesTheScreenBelowAsWell) {
  host.online = false;
  show(false);
  step(1.0);
  tap(ads->bannerBlock->position());
  EXPECT_EQ(screen->touches, 1);
  EXPECT_EQ(gateAsked().size(), 1u);
}

}  // namespace
