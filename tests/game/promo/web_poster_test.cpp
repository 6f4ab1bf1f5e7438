// The web poster popup on the title screen against a loopback promotion
// service: the poster cache and its rotation, the document's last element,
// empty and failed documents, and answers that come too late.
#include <gtest/gtest.h>

#include "engine/platform/files.h"
#include "engine/platform/settings.h"
#include "engine/render/texture.h"
#include "engine/scene/director.h"
#include "engine/scene/sprite.h"
#include "engine/ui/button.h"
#include "engine/ui/menu.h"
#include "game/app/globals.h"
#include "game/app/screen_manager.h"
#include "game/promo/ring_alert.h"
#include "game/screens/splash.h"
#include "support/plain_screen.h"
#include "support/scene_query.h"
#include "tests/game/promo/promo_fixture.h"

using namespace testing_support;
using namespace promo_test;

namespace {

// The fixture's default document offers this link for turn 1, so a cache entry stored with it
// counts as unchanged, while a different stored link makes the popup download again.
constexpr const char* kLinkOne = "market://details?id=poster.one";

class WebPoster : public PromoFixture {
 protected:
  // Returns the first popup found under the title, or null when there is none. The pointer is a
  // plain one into the scene tree and must not be used once the popup has closed.
  RingAlert* openTitle() {
    ScreenManager::onSplash();
    title = runningScreen<Splash>();
    auto popups = findAll<RingAlert>(title);
    return popups.empty() ? nullptr : popups.front();
  }
  // Returns on the first frame the picture is visible, which is while it is still dropping in.
  // Tests that tap or measure the poster therefore step further first.
  bool posterShown(RingAlert* popup) {
    return runUntil([popup] { return popup->posterPicture->isVisible(); });
  }
  // Looks the title up afresh instead of using `title`, so it also holds after the scene has been
  // replaced.
  bool popupGone() const { return findAll<RingAlert>(runningScreen<Splash>()).empty(); }
  // A usable cache entry has three parts that must agree on the turn: the stored link, the flag
  // and the file. Call this before the screen opens; turn 3 fills webPosterGameLink3,
  // isWebPosterLoadedInCache3 and webPoster3.png.
  void cachePoster(int turn, const std::string& link, const std::vector<uint8_t>& file) {
    auto& settings = vz::Settings::shared();
    settings.setString("webPosterGameLink" + std::to_string(turn), link);
    settings.setBool("isWebPosterLoadedInCache" + std::to_string(turn), true);
    vz::files::writeFileAtomic(cacheFile(turn), file);
  }
  static std::string cacheFile(int turn) {
    return vz::files::writablePath("webPoster" + std::to_string(turn) + ".png");
  }
  static std::vector<uint8_t> fileBytes(const std::string& path) {
    std::vector<uint8_t> bytes;
    vz::files::readFile(path, bytes);
    return bytes;
  }
  Splash* title = nullptr;
};

TEST_F(WebPoster, UnchangedLinkWithItsCacheFlagShowsTheCachedFileWithoutAPictureRequest) {
  auto cached = assetBytes("web_poster1.png");
  cachePoster(1, kLinkOne, cached);
  RingAlert* popup = openTitle();
  ASSERT_NE(popup, nullptr);
  ASSERT_TRUE(posterShown(popup));
  // On the title, 1 goes with a poster on show. Other tests here expect 2 after its close and 3
  // while the title is still waiting for one.
  EXPECT_EQ(isWebPosterLoaded, 1);
  EXPECT_EQ(popup->posterPicture->texture()->name(), "webPoster1.png");
  step(1);  // dropped in; a cached poster is not saved again
  // Lets a request that was wrongly started reach the server before the count below is taken as
  // zero.
  settle();
  EXPECT_EQ(server.requests("/poster/1.png"), 0);
  EXPECT_EQ(fileBytes(cacheFile(1)), cached);
}

TEST_F(WebPoster, ChangedLinkDownloadsAgainAndOverwritesTheCacheAfterTheDropIn) {
  auto old = assetBytes("web_poster1.png");
  cachePoster(1, "market://details?id=an.older.game", old);
  RingAlert* popup = openTitle();
  ASSERT_NE(popup, nullptr);
  ASSERT_TRUE(posterShown(popup));
  EXPECT_EQ(server.requests("/poster/1.png"), 1);
  EXPECT_EQ(vz::Settings::shared().getString("webPosterGameLink1"), kLinkOne);
  // Has to be read before the next step: the new link is already stored by now, but the file is
  // replaced only after the drop-in.
  EXPECT_EQ(fileBytes(cacheFile(1)), old);  // still falling
  step(0.85);
  auto saved = fileBytes(cacheFile(1));
  EXPECT_NE(saved, old);
  auto picture = vz::Texture::createFromBytes(saved);
  ASSERT_NE(picture, nullptr);
  EXPECT_EQ(picture->width(), 720);  // the poster at scaleMin 1
  EXPECT_EQ(picture->height(), 940);
}

TEST_F(WebPoster, InLandscapeThePosterRestsAtTheCentreOverAFullScreenBackdrop) {
  // Size and orientation are set before the title opens, so that the popup is built for them. The
  // centre of 1024 x 768 is the (512, 384) expected below.
  vz::Director::shared().setVisibleSize({1024, 768});
  deviceOrientation = 1;
  RingAlert* popup = openTitle();
  ASSERT_TRUE(posterShown(popup));
  // The server delivers web_posterPortrait.png, yet the size shown is that of web_poster1.png.
  EXPECT_EQ(popup->posterPicture->contentSize(),
            vz::Sprite::create("web_poster1.png")->contentSize());
  step(1);
  EXPECT_EQ(popup->posterPicture->position(), vz::Vec2(512, 384));
  vz::Rect dim = popup->backdrop->boundingBox();
  EXPECT_FLOAT_EQ(dim.size.width, 1024);
  EXPECT_FLOAT_EQ(dim.size.height, 768);
  EXPECT_EQ(dim.origin, vz::Vec2(0, 0));
}

// A stored turn and the one expected after a close. Turns run from 1 to 5, so 3 leads to 4 and 5
// wraps to 1.
struct CloseCase {
  int turn;
  int nextTurn;
};

class PosterClose : public WebPoster, public ::testing::WithParamInterface<CloseCase> {};

TEST_P(PosterClose, CachesTheTurnRemembersItAndMovesTheRotationOn) {
  const auto c = GetParam();
  // The stored turn and the document's key must match: for turn 3 the poster is looked for in the
  // array "banner3", which posterDocument names from the same number.
  vz::Settings::shared().setInt("getPosterTurnIndex", c.turn);
  std::string link = "market://details?id=turn" + std::to_string(c.turn);
  server.answer(kPosterPath, posterDocument(c.turn, {{picture("/poster/t.png"), link}}));
  RingAlert* popup = openTitle();
  ASSERT_NE(popup, nullptr);
  ASSERT_TRUE(posterShown(popup));
  step(0.9);

  // A tap on the poster opens its game and leaves it open.
  tap(screenCentre(popup->posterPicture));
  ASSERT_TRUE(passParentsGate());
  EXPECT_EQ(host.argsOfLast("showMoreApps"), std::vector<std::string>{link});
  EXPECT_FALSE(popupGone());

  tap(screenCentre(popup->closeButton));
  // Short enough that the popup still exists, since the second tap reads its closeButton. That tap
  // must neither sound nor move the rotation a second time, which the counts below check.
  step(0.5);
  tap(screenCentre(popup->closeButton));  // disabled while it leaves
  step(0.6);
  EXPECT_TRUE(popupGone());
  auto& settings = vz::Settings::shared();
  EXPECT_TRUE(settings.getBool("isWebPosterLoadedInCache" + std::to_string(c.turn)));
  EXPECT_EQ(settings.getInt("lastPosterWas"), c.turn);
  EXPECT_EQ(settings.getInt("getPosterTurnIndex"), c.nextTurn);
  EXPECT_EQ(effectCount("button.mp3"), 2u);  // the poster tap and one close
  EXPECT_EQ(isWebPosterLoaded, 2);           // the title takes note once play is ready
  EXPECT_EQ(AlertIndex, 0);
}

INSTANTIATE_TEST_SUITE_P(Turns, PosterClose,
                         ::testing::Values(CloseCase{3, 4}, CloseCase{5, 1}, CloseCase{1, 2}));

TEST_F(WebPoster, ClosedWhileDroppingInItIsCachedUnderItsOwnTurn) {
  RingAlert* popup = openTitle();
  ASSERT_NE(popup, nullptr);
  ASSERT_TRUE(posterShown(popup));
  step(0.6);  // the close button is on screen; the poster still settles
  tap(screenCentre(popup->closeButton));
  step(1.2);
  ASSERT_TRUE(popupGone());
  // With no index stored the title showed turn 1, so the close stores 2. A webPoster2.png would
  // mean that the file was named after the rotation had already moved on.
  EXPECT_EQ(vz::Settings::shared().getInt("getPosterTurnIndex"), 2);
  EXPECT_NE(vz::Texture::createFromBytes(fileBytes(cacheFile(1))), nullptr);
  EXPECT_FALSE(vz::files::exists(cacheFile(2)));
}

TEST_F(WebPoster, SeveralPostersInTheTurnsArrayUseTheLast) {
  std::string first = picture("/poster/first.png");
  std::string last = picture("/poster/last.png", "web_poster1.png");
  server.answer(kPosterPath,
                posterDocument(1, {{first, "market://first"}, {last, "market://last"}}));
  RingAlert* popup = openTitle();
  ASSERT_TRUE(posterShown(popup));
  EXPECT_EQ(server.requests("/poster/first.png"), 0);
  EXPECT_EQ(server.requests("/poster/last.png"), 1);
  EXPECT_EQ(webPosterGameLink, "market://last");
  // A downloaded texture is named by its full address, a cached one by its file name, so the name
  // tells where the picture came from.
  EXPECT_EQ(popup->posterPicture->texture()->name(), last);
}

// `name` becomes the suffix of the test's name, so it must be unique and made of letters and
// digits.
struct EndCase {
  const char* name;
  Answer answer;
};

class PosterDocumentEnds : public WebPoster, public ::testing::WithParamInterface<EndCase> {};

TEST_P(PosterDocumentEnds, ClosesThePopupAndGivesTheTitleItsTouchesBack) {
  server.answer(kPosterPath, GetParam().answer);
  host.online = true;
  ASSERT_NE(openTitle(), nullptr);
  ASSERT_TRUE(runUntil([this] { return popupGone(); }));
  EXPECT_EQ(AlertIndex, 0);
  // The popup leaves RingIndex for the title to read; one more frame lets the title's poll run and
  // set it back to 0.
  frames(1);
  EXPECT_EQ(RingIndex, 0);  // consumed by the title's poll
}

// The last body is 9 << 20 = 9437184 spaces, that is 9 MiB.
INSTANTIATE_TEST_SUITE_P(
    Answers, PosterDocumentEnds,
    ::testing::Values(EndCase{"TwoBytes", Answer{200, "[]"}}, EndCase{"Empty", Answer{200, ""}},
                      EndCase{"ServerError", Answer{500, "{\"banner1\":[]}"}},
                      EndCase{"OverTheBodyCap", Answer{200, std::string(9 << 20, ' ')}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(WebPoster, CachedFileThatDoesNotDecodeShowsTheFrameAndStillCloses) {
  cachePoster(1, kLinkOne, {'n', 'o', 't', ' ', 'a', ' ', 'p', 'n', 'g'});
  RingAlert* popup = openTitle();
  ASSERT_TRUE(posterShown(popup));
  // This is the built asset under its plain name. The server delivers the same picture, but a
  // download would carry its address as the name, so this proves the fallback.
  EXPECT_EQ(popup->posterPicture->texture()->name(), "web_posterPortrait.png");
  step(0.9);
  tap(screenCentre(popup->closeButton));
  step(1.1);
  EXPECT_TRUE(popupGone());
  EXPECT_EQ(vz::Settings::shared().getInt("getPosterTurnIndex"), 2);
}

TEST_F(WebPoster, DownloadThatIsNoPictureLeavesThePopupWaiting) {
  server.answer("/poster/1.png", "certainly not a picture");
  RingAlert* popup = openTitle();
  // The server counts a request before it answers, so settle() must follow to finish the transfer
  // and the decode, and the two frames give the popup its chance to react.
  ASSERT_TRUE(runUntil([this] { return server.requests("/poster/1.png") == 1; }));
  settle();
  frames(2);
  EXPECT_FALSE(popup->posterPicture->isVisible());
  EXPECT_EQ(isWebPosterLoaded, 3);
}

TEST_F(WebPoster, PosterThatArrivesAfterPlayIsNotShown) {
  auto bytes = assetBytes("web_posterPortrait.png");
  // `true` holds the answer until release(), but for at most 10 s of real time; the steps up to
  // release() have to finish within that.
  server.answer("/poster/1.png", Answer{200, std::string(bytes.begin(), bytes.end()), true});
  RingAlert* popup = openTitle();
  ASSERT_NE(popup, nullptr);
  ASSERT_TRUE(runUntil([this] { return server.requests("/poster/1.png") == 1; }));
  step(13.6);  // loading and arrival; the waiting poster leaves touches on
  ASSERT_TRUE(title->playReady);
  host.online = false;  // the title built again in place of Level 1 stays offline
  tap(screenCentre(title->playButton));
  EXPECT_TRUE(popupGone());
  EXPECT_FALSE(isSplash);
  step(0.6);
  // From here `title` is only compared, not dereferenced, because its screen has been replaced.
  ASSERT_NE(runningScreen<Splash>(), title);

  server.release();
  settle();
  frames(2);
  // `answered` proves that the late answer did come in; without it, `delivered` would also stay
  // false if no answer had been traced.
  auto done = traced("http_done");
  bool delivered = false, answered = false;
  for (const auto& e : done)
    if (e.get("url") == server.url("/poster/1.png")) {
      answered = true;
      delivered = e.get("delivered") == "true";
    }
  EXPECT_TRUE(answered);
  EXPECT_FALSE(delivered);
  EXPECT_NE(isWebPosterLoaded, 1);
  EXPECT_TRUE(findAll<RingAlert>(runningScreen<Splash>()).empty());
}

// Opens the popup away from the title, over a plain screen, where it may use only the cache.
class LastScreenPoster : public WebPoster {
 protected:
  RingAlert* open() {
    ScreenManager::goToScene(PlainScreen::createScene());
    frames(1);
    screen = runningScreen<ScreenFrame>();
    // Sets up what the last screen has in place when it offers a poster: AlertIndex 202, touches
    // off, tag and z-order 102. With touches off beforehand, the tests can see the popup's close
    // turn them on again.
    AlertIndex = 202;
    screen->TouchStatus(false);
    auto popup = RingAlert::create();
    screen->addChild(popup, 102, 102);
    // After the return the screen's child list keeps the popup alive, so the pointer lasts only
    // until it closes.
    return popup.get();
  }
  ScreenFrame* screen = nullptr;
};

// The result of open() is dropped because the popup removes itself within two frames. The host is
// online here, so the empty trace shows that no download was tried.
TEST_F(LastScreenPoster, FirstRunHasNoLastPosterAndClosesAtOnce) {
  open();
  frames(2);
  EXPECT_TRUE(findAll<RingAlert>(screen).empty());
  EXPECT_EQ(AlertIndex, 0);
  EXPECT_TRUE(screen->menuBar->isEnabled());
  EXPECT_TRUE(traced("http").empty());
}

TEST_F(LastScreenPoster, OffersTheCachedPosterClosedLastFromTheCacheOnly) {
  cachePoster(3, kLinkOne, assetBytes("web_poster1.png"));
  vz::Settings::shared().setInt("lastPosterWas", 3);
  RingAlert* popup = open();
  ASSERT_TRUE(posterShown(popup));  // decoded off the main thread, like a download
  EXPECT_EQ(popup->posterPicture->texture()->name(), "webPoster3.png");
  step(0.9);
  tap(screenCentre(popup->posterPicture));  // taps on the poster do nothing here
  EXPECT_EQ(host.count("showMoreApps"), 0u);
  tap(screenCentre(popup->closeButton));
  step(0.7);
  EXPECT_TRUE(findAll<RingAlert>(screen).empty());
  EXPECT_TRUE(screen->menuBar->isEnabled());
  EXPECT_EQ(isWebPosterLoaded, 3);  // only a title-screen poster reports its close
  // The index was never stored and still reads 0: closing here leaves the title's rotation alone.
  EXPECT_EQ(vz::Settings::shared().getInt("getPosterTurnIndex"), 0);
  EXPECT_TRUE(traced("http").empty());
}

}  // namespace
