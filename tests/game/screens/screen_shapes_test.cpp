// Every screen looks drawn for every phone, checked without eyes. Each row
// of the table opens a screen (or a popup over it) and plays it to a moment;
// the moment is built on the tablet (the design size) and on each phone, and
// every picture of the phone's scene is compared with the tablet's:
// - no picture is drawn more stretched than on the tablet (so a round clock
//   stays round and text keeps its shape), and on the tablet nothing is
//   squashed beyond a squash-and-stretch animation;
// - every picture is where the tablet has it, scaled and lifted into the
//   stage, or kept at its distance to the nearest screen edge (bars,
//   pictures waiting off screen); nothing follows the raw screen height;
// - backgrounds cover the whole screen and plain shades stretch over it;
// - what stands on the counter has its foot on the counter top.
// A screen added later gets a row (and a moment) of its own.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "engine/base/random.h"
#include "engine/scene/director.h"
#include "engine/scene/progress_bar.h"
#include "engine/scene/sprite.h"
#include "engine/ui/label.h"
#include "engine/ui/menu_item.h"
#include "game/app/globals.h"
#include "game/app/screen_manager.h"
#include "game/gate/parents_gate.h"
#include "game/levels/vizedavere_level1.h"
#include "game/levels/vizedavere_level2.h"
#include "game/levels/vizedavere_level3.h"
#include "game/levels/vizedavere_level4.h"
#include "game/promo/ring_alert_more_game.h"
#include "game/screens/splash.h"
#include "support/scene_query.h"
#include "tests/game/promo/promo_fixture.h"

using namespace testing_support;

namespace {

constexpr vz::Size kTablet{768, 1024};
constexpr vz::Size kPhones[] = {{720, 1280}, {1080, 2340}};
// Pictures that are plain fills: they stretch over the screen, whatever it is.
constexpr const char* kPlainFills[] = {"black_screen.png"};
// Full-screen backgrounds: drawn unstretched, they must cover the screen.
constexpr const char* kBackgrounds[] = {"bg.png", "splash_bg.png", "loading_bg.png"};
// A squash-and-stretch animation (a pulsing button) squashes by 10 % at most.
constexpr float kMostSquash = 1.12f;
// The counter top of table.png, in its own pixels from its bottom: from the
// top of its front edge to where it meets the wall.
constexpr float kCounterFront = 168, kCounterBack = 638;

enum class Moment {
  TitleLoading,
  Title,
  TitleSocialPanel,
  TitleExitQuestion,
  TitlePoster,
  TitleMoreGames,
  Level1Story,
  Level1FirstHint,
  Level1ExitQuestion,
  TitleParentsGate,
  Level4FirstHint,
  Level4Panel,
  Level2FirstHint,
  Level2Stirring,
  Level3FirstHint,
  Level3Pour,
  Level3Mixing,
};

struct ScreenCase {
  const char* name;
  Moment moment;
  bool online = false;
  std::vector<const char*> onTheCounter = {};  // ids of a cooking level's pictures
};

// What a picture looks like on screen: the path of child indices from the
// scene, the picture, its box in screen pixels and its scale on screen.
struct Look {
  std::string path;
  std::string picture;
  vz::Rect box;
  float scaleX = 1, scaleY = 1;
  bool shown = false;
};

template <size_t N>
bool isOneOf(const std::string& picture, const char* const (&names)[N]) {
  return std::any_of(std::begin(names), std::end(names),
                     [&](const char* n) { return picture == n; });
}

// The picture a node draws ("" for nodes that draw nothing of their own).
std::string pictureOf(const vz::Node* node) {
  if (auto* s = dynamic_cast<const vz::Sprite*>(node))
    return s->texture() ? s->texture()->name() : "(no texture)";
  if (auto* l = dynamic_cast<const vz::Label*>(node)) return "label '" + l->string() + "'";
  if (dynamic_cast<const vz::ProgressBar*>(node)) return "meter";
  return "";
}

void collect(const vz::Node* node, const std::string& path, bool shown, std::vector<Look>& out) {
  shown = shown && node->isVisible();
  std::string picture = pictureOf(node);
  if (!picture.empty()) {
    vz::Size size = node->contentSize();
    vz::Affine m = node->nodeToWorldTransform();
    Look look;
    look.path = path;
    look.picture = picture;
    look.box = m.applyToRect({0, 0, size.width, size.height});
    look.scaleX = std::hypot(m.a, m.b);
    look.scaleY = std::hypot(m.c, m.d);
    look.shown = shown && node->opacity() > 0 && size.width > 0 && size.height > 0 &&
                 look.scaleX > 0.001f && look.scaleY > 0.001f;
    out.push_back(look);
  }
  int i = 0;
  for (const auto& child : node->children())
    collect(child.get(), path + "/" + std::to_string(i++), shown, out);
}

class ScreenShapes : public promo_test::PromoFixture,
                     public ::testing::WithParamInterface<ScreenCase> {
 protected:
  struct Built {
    vz::Size size;
    std::vector<Look> looks;
    float tableBottom = 0, tableScale = 0;
    std::vector<std::pair<const char*, float>> feet;  // ids on the counter, bottom y
  };

  // The moment of the row, built afresh on a screen of `size`.
  Built build(vz::Size size) {
    TearDown();
    SetUp();
    vz::Director::shared().setVisibleSize(size);
    vz::rng().seed(7);
    host.online = GetParam().online;
    playTo(GetParam().moment);
    Built b;
    b.size = size;
    auto* scene = vz::Director::shared().runningScene();
    EXPECT_NE(scene, nullptr);
    if (!scene) return b;
    collect(scene, "", true, b.looks);
    if (auto* level = runningScreen<CookingLevel>()) {
      b.tableBottom = level->table->boundingBox().origin.y;
      b.tableScale = level->table->scaleY();
      for (const char* id : GetParam().onTheCounter)
        if (vz::Node* n = level->node(id)) b.feet.emplace_back(id, n->boundingBox().origin.y);
    }
    return b;
  }

  // On to a game time since launch, so that a moment that waited for the
  // service is at the same time on every screen.
  void stepTo(double t) {
    double left = t - vz::Director::shared().gameTime();
    ASSERT_GT(left, 0) << "the service took too long";
    step(left);
  }

  // Opens a screen and runs it `seconds`.
  void open(void (*screen)(), double seconds) {
    screen();
    step(seconds);
  }
  Splash* title() const { return runningScreen<Splash>(); }

  void playTo(Moment moment) {
    constexpr double kTitleReady = 15, kLevelHint = 9;
    switch (moment) {
      case Moment::TitleLoading:
        return open(&ScreenManager::onSplash, 1);
      case Moment::Title:
        return open(&ScreenManager::onSplash, kTitleReady);
      case Moment::TitleSocialPanel:
        open(&ScreenManager::onSplash, kTitleReady);
        tap(screenCentre(title()->infoButton));
        return step(2);
      case Moment::TitleExitQuestion:
        open(&ScreenManager::onSplash, kTitleReady);
        backKey();
        return step(1);
      case Moment::TitlePoster:
        open(&ScreenManager::onSplash, 0);
        ASSERT_TRUE(runUntil([] { return isWebPosterLoaded == 1; }, 8));
        return stepTo(11);
      case Moment::TitleMoreGames:
        server.answer(promo_test::kPosterPath, "[]");  // no poster over the title
        open(&ScreenManager::onSplash, 0);
        ASSERT_TRUE(runUntil([] { return isLoadedAllImageFromServer == 1; }, 8));
        stepTo(kTitleReady);
        tap(screenCentre(title()->moreGamesButton));
        step(2);
        ASSERT_FALSE(findAll<RingAlert_MoreGame>(title()).empty());
        return;
      case Moment::Level1Story:
        return open(&ScreenManager::onVizedavere_Level1, 2);
      case Moment::Level1FirstHint:
        return open(&ScreenManager::onVizedavere_Level1, kLevelHint);
      case Moment::Level1ExitQuestion:
        open(&ScreenManager::onVizedavere_Level1, kLevelHint);
        backKey();
        return step(1);
      case Moment::TitleParentsGate:
        open(&ScreenManager::onSplash, kTitleReady);
        tap(screenCentre(title()->rateUsButton));
        step(1);
        ASSERT_NE(ParentsGate::shown(), nullptr);
        return;
      case Moment::Level4FirstHint:
        return open(&ScreenManager::onVizedavere_Level4, kLevelHint);
      case Moment::Level4Panel: {
        open(&ScreenManager::onVizedavere_Level4, kLevelHint);
        auto* oven = runningScreen<Vizedavere_Level4>();
        tap(screenCentre(oven->pic("openZone")));
        step(3);
        drag(screenCentre(oven->pic("tableBowl")), screenCentre(oven->pic("ovenTarget")));
        step(4);
        tap(screenCentre(oven->pic("closeZone")));
        step(3);
        ASSERT_EQ(oven->node("panelLayer")->scale(), 1) << "the panel is not open";
        return;
      }
      case Moment::Level2FirstHint:
      case Moment::Level2Stirring:
        return playLevel2To(moment);
      case Moment::Level3FirstHint:
      case Moment::Level3Pour:
      case Moment::Level3Mixing:
        return playLevel3To(moment);
    }
  }
  // A finger drags from `from` to `to` in small moves and lifts.
  void drag(vz::Vec2 from, vz::Vec2 to) {
    touchDown(from);
    for (int i = 1; i <= 20; ++i) touchMove(from + (to - from) * (i / 20.0f));
    touchUp(to);
  }
  // Waits until the level's tool `id` may be touched and touches are on.
  void waitForTool(CookingLevel* level, const char* id) {
    ASSERT_TRUE(runUntil(
        [&] {
          return level->node(id)->tag() == cooking::kToolUsable &&
                 level->touchListener->isEnabled();
        },
        20))
        << id << " never became usable";
  }
  // The level's tool `id`, once usable, dragged onto `target`'s centre.
  void useTool(CookingLevel* level, const char* id, const char* target) {
    waitForTool(level, id);
    drag(screenCentre(level->node(id)), screenCentre(level->node(target)));
  }
  void tapTool(CookingLevel* level, const char* id) {
    waitForTool(level, id);
    tap(screenCentre(level->node(id)));
  }
  // Picks the held tool `id` up and moves it round `around` for `seconds`,
  // one move a frame; the finger stays down.
  void moveAbout(CookingLevel* level, const char* id, vz::Vec2 around, double seconds) {
    waitForTool(level, id);
    touchDown(screenCentre(level->node(id)));
    for (int i = 0; i < seconds * 60; ++i) {
      float a = static_cast<float>(i) * 0.4f;
      touchMove(around + vz::Vec2(40 * std::cos(a), 20 * std::sin(a)) * level->design.scaleMin);
    }
  }
  void playLevel2To(Moment moment) {
    open(&ScreenManager::onVizedavere_Level2, 0);
    auto* sauce = runningScreen<Vizedavere_Level2>();
    ASSERT_NE(sauce, nullptr);
    if (moment == Moment::Level2FirstHint) return step(9);
    useTool(sauce, "butterPlate", "dropTarget");
    tapTool(sauce, "stoveKnob");
    for (const char* tool : {"milkJug", "flour", "pepperShaker", "saltShaker", "mustardBottle"})
      useTool(sauce, tool, "dropTarget");
    moveAbout(sauce, "stirrer", sauce->design.atMin(263, 642), 3);
    ASSERT_EQ(sauce->mixStage, 2) << "not stirring";
  }
  void playLevel3To(Moment moment) {
    open(&ScreenManager::onVizedavere_Level3, 0);
    auto* bowl = runningScreen<Vizedavere_Level3>();
    ASSERT_NE(bowl, nullptr);
    if (moment == Moment::Level3FirstHint) return step(9);
    useTool(bowl, "creamBowl", "bowlTarget");
    if (moment == Moment::Level3Pour) return step(3);
    moveAbout(bowl, "spoon", bowl->design.atMin(407, 506), 3);
    ASSERT_EQ(bowl->mixStage, 2) << "not mixing";
  }
};

// Where a tablet box lands on the phone: in the stage, or held at its
// distance to the nearest screen edge.
vz::Rect inStage(const vz::Rect& r, const DesignScale& s) {
  return {r.origin.x * s.scaleX, s.lift + r.origin.y * s.scaleMin, r.size.width * s.scaleMin,
          r.size.height * s.scaleMin};
}
vz::Rect atNearestEdge(const vz::Rect& r, const DesignScale& s) {
  float middle = r.origin.y + r.size.height / 2;
  float y = middle < kTablet.height / 2
                ? r.origin.y * s.scaleMin
                : s.visible.height - (kTablet.height - r.origin.y) * s.scaleMin;
  return {r.origin.x * s.scaleX, y, r.size.width * s.scaleMin, r.size.height * s.scaleMin};
}
bool near(const vz::Rect& a, const vz::Rect& b) {
  // A few pixels: the hint hand bobs 10 unscaled pixels, on every screen.
  float tol = 6 + 0.005f * std::max(b.size.width, b.size.height);
  return std::abs(a.origin.x - b.origin.x) < tol && std::abs(a.origin.y - b.origin.y) < tol &&
         std::abs(a.size.width - b.size.width) < tol &&
         std::abs(a.size.height - b.size.height) < tol;
}
std::string text(const vz::Rect& r) {
  char buf[96];
  std::snprintf(buf, sizeof buf, "(%.0f, %.0f %.0fx%.0f)", r.origin.x, r.origin.y, r.size.width,
                r.size.height);
  return buf;
}

TEST_P(ScreenShapes, LookDrawnForEveryPhone) {
  Built tablet = build(kTablet);
  ASSERT_FALSE(tablet.looks.empty());
  for (const Look& t : tablet.looks) {
    if (!t.shown || isOneOf(t.picture, kPlainFills)) continue;
    float aspect = t.scaleX / t.scaleY;
    EXPECT_TRUE(aspect < kMostSquash && aspect > 1 / kMostSquash)
        << t.picture << " at " << t.path << " is stretched " << aspect << " on the tablet";
  }

  for (vz::Size size : kPhones) {
    Built phone = build(size);
    SCOPED_TRACE(std::to_string(int(size.width)) + "x" + std::to_string(int(size.height)));
    ASSERT_EQ(phone.looks.size(), tablet.looks.size()) << "the scene is built differently";
    DesignScale s = DesignScale::of(size);
    vz::Rect screen{0, 0, size.width, size.height};
    for (size_t i = 0; i < phone.looks.size(); ++i) {
      const Look& p = phone.looks[i];
      const Look& t = tablet.looks[i];
      ASSERT_EQ(p.path + p.picture, t.path + t.picture) << "the scene is built differently";
      std::string what = p.picture + " at " + p.path;
      if (isOneOf(p.picture, kPlainFills)) {
        if (p.shown) {
          EXPECT_TRUE(near(p.box, screen)) << what << " does not cover the screen";
        }
        continue;
      }
      if (p.shown) {
        EXPECT_NEAR(p.scaleX / p.scaleY, t.scaleX / t.scaleY, 0.01f) << what << " is stretched";
      }
      if (p.shown && isOneOf(p.picture, kBackgrounds)) {
        EXPECT_TRUE(p.box.origin.x <= 1 && p.box.origin.y <= 1 &&
                    p.box.origin.x + p.box.size.width >= size.width - 1 &&
                    p.box.origin.y + p.box.size.height >= size.height - 1)
            << what << " " << text(p.box) << " leaves part of the screen bare";
      }
      EXPECT_TRUE(near(p.box, inStage(t.box, s)) || near(p.box, atNearestEdge(t.box, s)))
          << what << " is at " << text(p.box) << ": in the stage it would be at "
          << text(inStage(t.box, s)) << ", at its edge at " << text(atNearestEdge(t.box, s));
    }
    for (auto [id, foot] : phone.feet) {
      float front = phone.tableBottom + kCounterFront * phone.tableScale;
      float back = phone.tableBottom + kCounterBack * phone.tableScale;
      EXPECT_TRUE(foot >= front && foot <= back)
          << id << "'s foot at " << foot << " is off the counter top " << front << ".." << back;
    }
  }
}

INSTANTIATE_TEST_SUITE_P(
    Screens, ScreenShapes,
    ::testing::Values(
        ScreenCase{"TitleLoading", Moment::TitleLoading}, ScreenCase{"Title", Moment::Title},
        ScreenCase{"TitleSocialPanel", Moment::TitleSocialPanel},
        ScreenCase{"TitleExitQuestion", Moment::TitleExitQuestion},
        ScreenCase{"TitlePoster", Moment::TitlePoster, true},
        ScreenCase{"TitleMoreGames", Moment::TitleMoreGames, true},
        ScreenCase{"Level1Story", Moment::Level1Story},
        ScreenCase{"Level1FirstHint",
                   Moment::Level1FirstHint,
                   false,
                   {"stove", "jug", "packet", "progressFrame"}},
        ScreenCase{"Level1ExitQuestion", Moment::Level1ExitQuestion},
        ScreenCase{"TitleParentsGate", Moment::TitleParentsGate},
        ScreenCase{"Level4FirstHint", Moment::Level4FirstHint, false, {"oven"}},
        ScreenCase{"Level4Panel", Moment::Level4Panel},
        ScreenCase{"Level2FirstHint", Moment::Level2FirstHint, false, {"stove", "butterPlate"}},
        ScreenCase{"Level2Stirring", Moment::Level2Stirring, false, {"stove"}},
        ScreenCase{"Level3FirstHint", Moment::Level3FirstHint, false, {"mixBowl", "creamBowl"}},
        ScreenCase{"Level3Pour", Moment::Level3Pour, false, {"mixBowl"}},
        ScreenCase{"Level3Mixing", Moment::Level3Mixing, false, {"mixBowl"}}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
