// Every screen after a lost GL context (the test process's context
// destroyed and made anew, as a phone may while the game is in the
// background): the frame drawn in the new context is the frame drawn just
// before in the old one, pixel for pixel, downloaded pictures (the poster,
// the more-games icons), the dish photo and the eaten dish included.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "engine/base/random.h"
#include "engine/render/image.h"
#include "engine/render/renderer.h"
#include "engine/scene/director.h"
#include "engine/scene/render_texture.h"
#include "engine/scene/scene.h"
#include "engine/scene/sprite.h"
#include "engine/ui/menu_item.h"
#include "game/app/dish_photo.h"
#include "game/app/globals.h"
#include "game/app/screen_manager.h"
#include "game/levels/vizedavere_level5.h"
#include "game/promo/ring_alert.h"
#include "game/promo/ring_alert_more_game.h"
#include "game/screens/last_screen.h"
#include "game/screens/splash.h"
#include "support/drawn_director.h"
#include "support/scene_query.h"
#include "tests/game/promo/promo_fixture.h"

using namespace testing_support;

namespace {

enum class Moment {
  Title,
  TitlePoster,
  TitleMoreGames,
  Level1,
  Level2,
  Level3,
  Level4,
  Level5Bitten,
  LastScreen,
  LastScreenShared
};

struct LostCase {
  const char* name;
  Moment moment;
  vz::Size screen;
};

void PrintTo(const LostCase& c, std::ostream* os) { *os << c.name; }

constexpr vz::Size kTablet{768, 1024}, kTallPhone{1080, 2340};

class LostContextScreens : public promo_test::PromoFixture,
                           public ::testing::WithParamInterface<LostCase> {
 protected:
  void SetUp() override {
    PromoFixture::SetUp();
    ASSERT_TRUE(DrawnDirector::available()) << "no GL context";
    vz::Director::shared().setVisibleSize(GetParam().screen);
    drawn_.install();
  }
  void TearDown() override {
    PromoFixture::TearDown();
    drawn_.remove();
  }

  void open(void (*screen)(), double seconds) {
    screen();
    step(seconds);
  }
  void playTo(Moment moment) {
    constexpr double kTitleReady = 15, kLevelHint = 9;
    switch (moment) {
      case Moment::Title:
        server.answer(promo_test::kPosterPath, "[]");  // no poster over the title
        return open(&ScreenManager::onSplash, kTitleReady);
      case Moment::TitlePoster:
        open(&ScreenManager::onSplash, 0);
        ASSERT_TRUE(runUntil([] { return isWebPosterLoaded == 1; }, 8));
        step(4);
        ASSERT_FALSE(findAll<RingAlert>(runningScreen<Splash>()).empty());
        return;
      case Moment::TitleMoreGames:
        server.answer(promo_test::kPosterPath, "[]");
        open(&ScreenManager::onSplash, 0);
        ASSERT_TRUE(runUntil([] { return isLoadedAllImageFromServer == 1; }, 8));
        step(kTitleReady);
        tap(screenCentre(runningScreen<Splash>()->moreGamesButton));
        step(2);
        ASSERT_FALSE(findAll<RingAlert_MoreGame>(runningScreen<Splash>()).empty());
        return;
      case Moment::Level1:
        return open(&ScreenManager::onVizedavere_Level1, kLevelHint);
      case Moment::Level2:
        return open(&ScreenManager::onVizedavere_Level2, kLevelHint);
      case Moment::Level3:
        return open(&ScreenManager::onVizedavere_Level3, kLevelHint);
      case Moment::Level4:
        return open(&ScreenManager::onVizedavere_Level4, kLevelHint);
      case Moment::Level5Bitten: {
        open(&ScreenManager::onVizedavere_Level5, 0.6);
        auto* level = runningScreen<Vizedavere_Level5>();
        ASSERT_NE(level, nullptr);
        ASSERT_TRUE(runUntil([&] { return level->touchListener->isEnabled(); }, 5));
        const vz::Rect bowl = level->servedBowl->boundingBox();
        for (float fx : {0.3f, 0.5f, 0.7f}) {
          tap({bowl.origin.x + bowl.size.width * fx, bowl.origin.y + bowl.size.height * 0.85f});
          step(0.5);
        }
        return;
      }
      case Moment::LastScreen:
      case Moment::LastScreenShared: {
        std::vector<uint8_t> photo;
        ASSERT_TRUE(vz::Image(static_cast<int>(GetParam().screen.width),
                              static_cast<int>(GetParam().screen.height), {200, 60, 40, 255})
                        .encode(vz::ImageFormat::Jpeg, photo));
        ASSERT_TRUE(vz::files::writeFileAtomic(dish_photo::path(), photo));
        open(&ScreenManager::onLastScreen, 3);
        if (moment == Moment::LastScreen) return;
        // Sharing rewrites the photo's file with the poster; the poster on
        // screen keeps the photo it has.
        tap(screenCentre(runningScreen<LastScreen>()->shareButton));
        step(1);
        ASSERT_TRUE(passParentsGate());
        step(2);
        return;
      }
    }
  }

  // The running scene drawn whole (the test's window is smaller than the
  // screen), through a drawing surface of the screen's size made for it.
  vz::Image frame() {
    const vz::Size size = vz::Director::shared().visibleSize();
    auto surface =
        vz::RenderTexture::create(static_cast<int>(size.width), static_cast<int>(size.height));
    surface->beginWithClear({0, 0, 0, 1});
    surface->drawNode(*vz::Director::shared().runningScene());
    surface->end();
    return surface->readPixels();
  }
  void keep(const vz::Image& image, const std::string& what) {
    const std::string path = dataDir + "/" + GetParam().name + "_" + what + ".png";
    image.save(path, vz::ImageFormat::Png);
    ADD_FAILURE() << "see " << path;
  }

  DrawnDirector drawn_;
};

TEST_P(LostContextScreens, TheFrameInTheNewContextIsTheFrameBefore) {
  vz::rng().seed(7);
  playTo(GetParam().moment);
  ASSERT_TRUE(settle());
  ASSERT_NE(vz::Director::shared().runningScene(), nullptr);
  const vz::Image before = frame();
  ASSERT_TRUE(vz::test::GlContext::shared().replace()) << vz::test::GlContext::shared().error();
  vz::Director::shared().renderer()->recreateGlObjects();
  const vz::Image after = frame();
  if (after.pixels() != before.pixels()) {
    keep(before, "before");
    keep(after, "after");
  }
  // And the game goes on drawing in it.
  step(0.5);
  EXPECT_FALSE(frame().empty());
}

INSTANTIATE_TEST_SUITE_P(
    Screens, LostContextScreens,
    ::testing::Values(LostCase{"Title", Moment::Title, kTablet},
                      LostCase{"TitlePoster", Moment::TitlePoster, kTablet},
                      LostCase{"TitlePosterPhone", Moment::TitlePoster, kTallPhone},
                      LostCase{"TitleMoreGames", Moment::TitleMoreGames, kTablet},
                      LostCase{"Level1", Moment::Level1, kTablet},
                      LostCase{"Level2", Moment::Level2, kTablet},
                      LostCase{"Level3", Moment::Level3, kTablet},
                      LostCase{"Level4", Moment::Level4, kTablet},
                      LostCase{"Level5Bitten", Moment::Level5Bitten, kTablet},
                      LostCase{"Level5BittenPhone", Moment::Level5Bitten, kTallPhone},
                      LostCase{"LastScreen", Moment::LastScreen, kTablet},
                      LostCase{"LastScreenSharedPhone", Moment::LastScreenShared, kTallPhone}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
