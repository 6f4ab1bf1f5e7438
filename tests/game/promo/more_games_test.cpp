// The more-games popup against a loopback promotion service: the title's
// hidden preloader fetches the list and its icons one after another, and the
// more-games button then opens the grid built from what it fetched.
#include <gtest/gtest.h>

#include <map>

#include "engine/platform/settings.h"
#include "engine/ui/button.h"
#include "engine/ui/label.h"
#include "engine/ui/menu.h"
#include "engine/ui/menu_item.h"
#include "engine/ui/scroll_view.h"
#include "game/app/build_settings.h"
#include "game/app/globals.h"
#include "game/app/screen_manager.h"
#include "game/levels/vizedavere_level1.h"
#include "game/promo/my_ads.h"
#include "game/promo/ring_alert_more_game.h"
#include "game/screens/splash.h"
#include "support/plain_screen.h"
#include "support/scene_query.h"
#include "tests/game/promo/promo_fixture.h"

using namespace testing_support;
using namespace promo_test;

namespace {

// Plays the title, and in the last tests another screen and a level, against the fixture's local
// server, then reads the outcome from the promotion globals, the node tree, the trace and the
// host's calls. Each test sets its answers before opening the title, because opening it starts the
// download. The list document fills the webStr arrays, the icons follow in a chain that fills
// webTexture, and isLoadedAllImageFromServer turns 1 when the chain is complete. That flag decides
// what the more-games button does, so tests wait for it, or for the chain to stop, before they
// tap.
class MoreGames : public PromoFixture {
 protected:
  void SetUp() override {
    PromoFixture::SetUp();
    server.answer(kPosterPath, "[]");  // no poster over the title
  }
  void openTitle() {
    ScreenManager::onSplash();
    title = runningScreen<Splash>();
  }
  std::string icon(int i) const { return "/icon/" + std::to_string(i) + ".png"; }
  // Runs until the icon chain has stopped asking.
  void chainEnds() {
    // One settled moment is not enough, since the frame after it may send the next icon's request.
    // The loop wants three in a row with a frame after each; a settle() that fails sets the
    // counter to 3 and ends the loop without failing the test.
    for (int settled = 0; settled < 3;) {
      settled = settle() ? settled + 1 : 3;
      frames(1);
    }
  }
  // The hidden preloader is of the same class as the visible popup, so finding the type proves
  // nothing. Only a popup whose gameList is built counts, and null means no grid is open.
  RingAlert_MoreGame* shownList() const {
    for (auto* popup : findAll<RingAlert_MoreGame>(runningScreen<Splash>()))
      if (popup->gameList) return popup;
    return nullptr;
  }
  Splash* title = nullptr;
};

TEST_F(MoreGames, PreloaderFetchesSixteenIconsOneAfterAnotherThenTheButtonOpensTheGrid) {
  openTitle();
  ASSERT_TRUE(runUntil([] { return isLoadedAllImageFromServer == 1; }));
  for (int i = 0; i < 16; ++i) EXPECT_EQ(server.requests(icon(i)), 1) << i;
  EXPECT_EQ(webStrName[15], "Game 15");
  EXPECT_NE(webTexture[15], nullptr);
  // One after another: each icon is asked for once the one before it is in.
  std::map<std::string, double> asked, answered;
  // The maps keep the last time per address. The counts checked above show one request per icon,
  // so each icon's time is unambiguous.
  for (const auto& e : traced("http")) asked[e.get("url")] = e.t;
  for (const auto& e : traced("http_done")) answered[e.get("url")] = e.t;
  for (int i = 0; i + 1 < 16; ++i)
    EXPECT_GE(asked[server.url(icon(i + 1))], answered[server.url(icon(i))]) << i;

  step(13.6);
  ASSERT_TRUE(title->playReady);
  tap(screenCentre(title->moreGamesButton));
  RingAlert_MoreGame* list = shownList();
  ASSERT_NE(list, nullptr);
  EXPECT_TRUE(isLoadMoreGames);
  EXPECT_EQ(AlertIndex_MoreGame, 200);
  EXPECT_FALSE(title->menuBar->isEnabled());

  // Eight rows in a 1024-high scroll area: y 964, 836, ..., 68; x 192 and 560.
  ASSERT_EQ(list->gameBoxes.size(), 16u);
  EXPECT_EQ(list->gameList->innerContainerSize().height, 1024);
  for (int i = 0; i < 16; ++i) {
    vz::Vec2 p = list->gameBoxes[i]->position();
    EXPECT_EQ(p.x, i % 2 ? 560 : 192) << i;
    // Integer division puts two boxes on a row: 6 and 7 both give row 3, y 964 - 384 = 580, with 6
    // at x 192 and 7 at x 560.
    EXPECT_EQ(p.y, 964 - 128 * (i / 2)) << i;
    EXPECT_EQ(list->gameBoxes[i]->tag(), i);
    EXPECT_EQ(list->gameIcons[i]->texture(), webTexture[i]);
  }
  EXPECT_EQ(findAll<vz::Label>(list->gameBoxes[3]).front()->string(), "Game 3");

  step(0.8);  // grown in
  tap(screenCentre(list->gameBoxes[3]));
  ASSERT_TRUE(passParentsGate());
  EXPECT_EQ(host.argsOfLast("showMoreApps"), std::vector<std::string>{"market://details?id=game3"});
  EXPECT_EQ(shownList(), list);

  tap(screenCentre(list->closeButton));
  step(0.7);
  EXPECT_EQ(shownList(), nullptr);
  EXPECT_EQ(AlertIndex_MoreGame, 0);
  // The popup has already reset its index; the title gets one more frame before its own recovery
  // is checked.
  frames(1);
  EXPECT_EQ(isWebPosterLoaded, 3);
  EXPECT_TRUE(title->menuBar->isEnabled());
}

TEST_F(MoreGames, ThreeGameListEndsTheChainAtTheFirstEmptyAddress) {
  server.answer(kListPath, listDocument(3));
  openTitle();
  ASSERT_TRUE(runUntil([this] { return server.requests(icon(2)) == 1; }));
  chainEnds();
  // Three icons arrived, but the chain stopped at the empty fourth address, short of sixteen, so
  // the flag stays 0 although webTexture[2] is filled.
  EXPECT_EQ(isLoadedAllImageFromServer, 0);
  EXPECT_EQ(webStrName[2], "Game 2");
  EXPECT_EQ(webStrName[3], "");
  EXPECT_NE(webTexture[2], nullptr);
  EXPECT_EQ(webTexture[3], nullptr);

  // Not everything is in: the button sends the player to the developer page.
  step(13.6);
  tap(screenCentre(title->moreGamesButton));
  ASSERT_TRUE(passParentsGate());
  EXPECT_EQ(host.argsOfLast("showMoreApps"),
            std::vector<std::string>{build_settings::kDeveloperPageLink});
  EXPECT_EQ(shownList(), nullptr);
}

TEST_F(MoreGames, FailedIconEndsTheChain) {
  server.answer(icon(5), Answer{404, "gone"});
  openTitle();
  ASSERT_TRUE(runUntil([this] { return server.requests(icon(5)) == 1; }));
  // Without this wait the zero count for icon 6 would hold merely because the answer for icon 5
  // had not been handled yet.
  chainEnds();
  EXPECT_EQ(server.requests(icon(6)), 0);
  EXPECT_EQ(isLoadedAllImageFromServer, 0);
  EXPECT_EQ(webTexture[5], nullptr);
}

TEST_F(MoreGames, AnIconArrivingAfterPlayLeavesTheLeavingTitleUntouchable) {
  auto bytes = assetBytes("web_icon.png");
  // The last field holds this answer back until server.release(), which keeps the chain waiting at
  // icon 5 while play is tapped.
  server.answer(icon(5), Answer{200, std::string(bytes.begin(), bytes.end()), true});
  openTitle();
  ASSERT_TRUE(runUntil([this] { return server.requests(icon(5)) == 1; }));
  step(13.6);
  ASSERT_TRUE(title->playReady);
  tap(screenCentre(title->playButton));
  EXPECT_EQ(effectCount("button.mp3"), 1u);

  server.release();
  auto iconIn = [this] {
    for (const auto& e : traced("http_done"))
      if (e.get("url") == server.url(icon(5))) return true;
    return false;
  };
  // The limit is short because the icon must land while the title is still on its way out; the
  // check of the running screen below confirms that it did.
  ASSERT_TRUE(runUntil(iconIn, 0.4));
  frames(2);
  ASSERT_EQ(runningScreen<Splash>(), title);  // still leaving
  EXPECT_FALSE(title->menuBar->isEnabled());
  tap(screenCentre(title->playButton));
  // Still the one sound from the first tap, so the second tap did not reach the play button.
  EXPECT_EQ(effectCount("button.mp3"), 1u);
}

TEST_F(MoreGames, MoreThanAHundredGamesReadsTheFirstHundred) {
  server.answer(kListPath, listDocument(150));
  openTitle();
  // The flag needs only the sixteen icons, not one for each of the hundred entries read.
  ASSERT_TRUE(runUntil([] { return isLoadedAllImageFromServer == 1; }));
  EXPECT_EQ(webStrName[99], "Game 99");
  EXPECT_EQ(webStrMoregameURL[99], "market://details?id=game99");
  EXPECT_EQ(server.requests(icon(16)), 0);  // the chain stops at CallCount
}

struct EndCase {
  const char* name;
  Answer answer;
  // Whether the popup node is still under the title once the download has ended.
  bool popupStays;
};

class ListDocumentEnds : public MoreGames, public ::testing::WithParamInterface<EndCase> {};

TEST_P(ListDocumentEnds, EndsTheDownloadAndResumesTheTitle) {
  server.answer(kListPath, GetParam().answer);
  openTitle();
  ASSERT_TRUE(runUntil([] { return AlertIndex_MoreGame == 0; }));
  // Gives the title's poll time to take RingIndex back to 0.
  frames(2);
  EXPECT_EQ(!findAll<RingAlert_MoreGame>(title).empty(), GetParam().popupStays);
  EXPECT_EQ(RingIndex, 0);  // consumed by the title's poll
  chainEnds();
  EXPECT_EQ(server.requests(icon(0)), 0);
  EXPECT_EQ(isLoadedAllImageFromServer, 0);
}

// The short 200 answer removes the popup, while the 503 and the body of 9 << 20 = 9,437,184 bytes
// leave it in place. In each case the index returns to 0 and no icon is requested.
INSTANTIATE_TEST_SUITE_P(Answers, ListDocumentEnds,
                         ::testing::Values(EndCase{"TwoBytes", Answer{200, "[]"}, false},
                                           EndCase{"ServerError", Answer{503, "busy"}, true},
                                           EndCase{"OverTheBodyCap",
                                                   Answer{200, std::string(9 << 20, '[')}, true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(MoreGames, OfflineWithoutTheListSaysSoAndCloses) {
  host.online = false;
  ScreenManager::goToScene(PlainScreen::createScene());
  frames(1);
  auto* screen = runningScreen<ScreenFrame>();
  // Sets by hand what a tap on the button leaves behind, index 200 and touches off, so the checks
  // below prove that the closing popup undoes both.
  AlertIndex_MoreGame = 200;
  screen->TouchStatus(false);
  screen->addChild(RingAlert_MoreGame::create(), 101, 1001);
  frames(2);
  EXPECT_TRUE(findAll<RingAlert_MoreGame>(screen).empty());
  EXPECT_EQ(AlertIndex_MoreGame, 0);
  EXPECT_TRUE(screen->menuBar->isEnabled());
  auto boxes = traced("message_box");
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0].get("title"), "No connection to store");
  EXPECT_TRUE(traced("http").empty());
}

TEST_F(MoreGames, InALevelTheListCoversTheBannerStripUntilItCloses) {
  openTitle();
  ASSERT_TRUE(runUntil([] { return isLoadedAllImageFromServer == 1; }));
  isLoadMoreGames = true;  // the title's list was opened once
  IsBannerShow = true;     // the host banner is hidden: the house banners show
  ScreenManager::onVizedavere_Level1();
  step(7.0);  // past the story
  auto* level = runningScreen<Vizedavere_Level1>();
  ASSERT_NE(level, nullptr);
  auto* ads = dynamic_cast<MyAds*>(level->getChildByTag(500));
  ASSERT_NE(ads, nullptr);
  ASSERT_TRUE(ads->bannerBlock->isVisible());
  // Kept from before the list opens, so the later tap lands where the strip was.
  const vz::Vec2 strip = ads->bannerBlock->position();

  tap(screenCentre(level->moreGamesButton));
  step(0.8);  // grown in
  // shownList() searches a running Splash, so the level needs its own search for the popup with a
  // built grid.
  RingAlert_MoreGame* list = nullptr;
  for (auto* popup : findAll<RingAlert_MoreGame>(level))
    if (popup->gameList) list = popup;
  ASSERT_NE(list, nullptr);
  EXPECT_FALSE(ads->bannerBlock->isVisible());
  EXPECT_EQ(ads->houseBanner[0]->opacity(), 0);
  tap(strip);  // on the list's lower boxes, not on a banner
  EXPECT_TRUE(traced("open_url").empty());

  tap(screenCentre(list->closeButton));
  step(1.1);  // closed, and the strip faded back in
  EXPECT_TRUE(findAll<RingAlert_MoreGame>(level).empty());
  EXPECT_TRUE(ads->bannerBlock->isVisible());
  EXPECT_EQ(ads->houseBanner[0]->opacity(), 255);
}

}  // namespace
