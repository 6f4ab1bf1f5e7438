// Broken and hostile documents from the promotion service never stop the
// game: deep nesting (parsed without recursion), values of the wrong type,
// elements that are no objects. The title keeps running and reaches play.
// Picture bombs (tiny files that claim huge pictures) are refused quickly,
// off the main thread, while the frames keep their pace.
#include <gtest/gtest.h>

#include <chrono>

#include "engine/net/http_client.h"
#include "engine/platform/files.h"
#include "engine/render/picture_decoder.h"
#include "engine/scene/sprite.h"
#include "game/app/globals.h"
#include "game/app/screen_manager.h"
#include "game/promo/ring_alert.h"
#include "game/screens/splash.h"
#include "support/picture_bombs.h"
#include "support/scene_query.h"
#include "tests/game/promo/promo_fixture.h"

using namespace testing_support;
using namespace promo_test;

namespace {

std::string deeplyNested(const std::string& member) {
  return "{\"" + member + "\":" + std::string(200000, '[') + std::string(200000, ']') + "}";
}

struct HostileCase {
  const char* name;
  const char* path;
  std::string body;
};

class HostileAnswers : public PromoFixture, public ::testing::WithParamInterface<HostileCase> {};

TEST_P(HostileAnswers, ReadAsEmptyAndTheTitleReachesPlay) {
  const auto& c = GetParam();
  server.answer(c.path, c.body);
  ScreenManager::onSplash();
  auto* title = runningScreen<Splash>();
  ASSERT_NE(title, nullptr);
  ASSERT_TRUE(settle());
  frames(2);
  settle();
  step(13.6);
  EXPECT_TRUE(title->playReady);
  EXPECT_EQ(runningScreen<Splash>(), title);
  EXPECT_EQ(isLoadedAllImageFromServer, 0 + (std::string(c.path) != kListPath));
}

INSTANTIATE_TEST_SUITE_P(
    Documents, HostileAnswers,
    ::testing::Values(
        HostileCase{"NestedList", kListPath, deeplyNested("moregame")},
        HostileCase{"NestedPoster", kPosterPath, deeplyNested("banner1")},
        HostileCase{"NestedFeatured", kFeaturedPath, deeplyNested("singlegame")},
        HostileCase{"WrongTypesInTheList", kListPath,
                    R"({"moregame":[{"icon":5,"ituneslink":null,"appname":["x"]},"text",7]})"},
        HostileCase{"ListIsNoArray", kListPath, R"({"moregame":{"icon":"x"}})"},
        HostileCase{"PosterIsNoObject", kPosterPath, R"(["banner1"])"},
        HostileCase{"CutOffFeatured", kFeaturedPath, R"({"singlegame":[{"icon":"ht)"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(PromoFixture, ValuesOfTheWrongTypeAreEmptyText) {
  server.answer(kListPath, R"({"moregame":[{"icon":5,"ituneslink":null,"appname":["x"]},)"
                           R"({"appname":"Second"},"text"]})");
  webStrName[0] = "left from before";
  ScreenManager::onSplash();
  ASSERT_TRUE(runUntil([] { return webStrName[1] == "Second"; }));
  EXPECT_EQ(webStrName[0], "");
  EXPECT_EQ(webStrIconURL[0], "");
  EXPECT_EQ(webStrMoregameURL[0], "");
  EXPECT_EQ(webStrName[2], "");
}

// A 200 answer whose body is no document (a proxy's page, a body cut short)
// is not saved over the copy the last good answer left; what the game reads
// is that copy.
TEST_F(PromoFixture, AnAnswerThatIsNoDocumentKeepsTheLastGoodCopy) {
  const std::string good = listDocument(3);
  const std::string path = vz::files::writablePath("moregame.json");
  for (const std::string& bad : {std::string("<html>Sign in to the hotel's wifi</html>"),
                                 good.substr(0, good.size() / 2), std::string(R"(["moregame"])")}) {
    SCOPED_TRACE(bad);
    ASSERT_TRUE(vz::files::writeFileAtomic(path, good.data(), good.size()));
    server.answer(kListPath, bad);
    clearTrace();
    ScreenManager::onSplash();
    ASSERT_TRUE(runUntil([&] {
      for (const auto& e : traced("log"))
        if (e.get("msg").find("moregame.json is not a document") != std::string::npos) return true;
      return false;
    }));
    std::string kept;
    ASSERT_TRUE(vz::files::readText(path, kept));
    EXPECT_EQ(kept, good);
    ASSERT_TRUE(runUntil([] { return !webStrName[2].empty(); }));  // read from the good copy
  }
}

// An entry with no picture address asks the server for nothing.
TEST_F(PromoFixture, AnEntryWithNoAddressIsNotRequested) {
  server.answer(kFeaturedPath, R"({"singlegame":[{"icon":"","ituneslink":"market://x"}]})");
  clearTrace();
  ScreenManager::onSplash();
  ASSERT_TRUE(settle());
  step(2);
  for (const auto& e : traced("http_done")) EXPECT_NE(e.get("url"), "") << "an empty address";
  size_t logged = 0;
  for (const auto& e : traced("log"))
    logged += e.get("msg").find("no picture address; not requested") != std::string::npos;
  EXPECT_GE(logged, 1u);
}

struct BombCase {
  const char* name;
  std::vector<uint8_t> bytes;
};

class PictureBombs : public PromoFixture, public ::testing::WithParamInterface<BombCase> {};

// Every picture of the title screen's promotion is the bomb: the poster, the
// featured icon and the list's icons.
TEST_P(PictureBombs, AreRefusedQuicklyWhileTheFramesKeepTheirPace) {
  const auto& bomb = GetParam().bytes;
  const std::string body(bomb.begin(), bomb.end());
  server.answer("/poster/1.png", body);
  server.answer("/featured.png", body);
  for (int i = 0; i < 16; ++i) server.answer("/icon/" + std::to_string(i) + ".png", body);

  using Clock = std::chrono::steady_clock;
  ScreenManager::onSplash();
  auto* title = runningScreen<Splash>();
  ASSERT_NE(title, nullptr);
  // The title's first frame is its own start-up (its pictures, its menus),
  // not what is measured here.
  frames(1);
  const auto start = Clock::now();
  double longestFrame = 0;
  int decodesSeen = 0;
  while (Clock::now() - start < std::chrono::seconds(10)) {
    const bool decoding = vz::PictureDecoder::shared().pending() > 0;
    auto frameStart = Clock::now();
    frames(1);
    const double took = std::chrono::duration<double>(Clock::now() - frameStart).count();
    // The frames that count are those while a picture decodes: none of them
    // may wait for it.
    if (decoding || vz::PictureDecoder::shared().pending() > 0)
      longestFrame = std::max(longestFrame, took);
    decodesSeen += vz::PictureDecoder::shared().pending() > 0;
    if (traced("http_done").size() >= 5 && vz::net::HttpClient::shared().inFlight() == 0 &&
        vz::PictureDecoder::shared().pending() == 0)
      break;
  }
  const double refusedAfter = std::chrono::duration<double>(Clock::now() - start).count();
  EXPECT_GT(decodesSeen, 0);
  EXPECT_LT(refusedAfter, 4.0) << "every picture refused within a few seconds";
  EXPECT_LT(longestFrame, 0.25) << "a frame waited for a decode";

  // Refused like a broken picture: the placeholders stay, nothing is counted as loaded.
  EXPECT_FALSE(isNewGameTextureLoaded);
  EXPECT_EQ(webTexture[0], nullptr);
  EXPECT_EQ(isLoadedAllImageFromServer, 0);
  EXPECT_NE(isWebPosterLoaded, 1);
  for (auto* poster : findAll<RingAlert>(title)) EXPECT_FALSE(poster->posterPicture->isVisible());
  step(13.6);
  EXPECT_TRUE(title->playReady);
}

INSTANTIATE_TEST_SUITE_P(
    Pictures, PictureBombs,
    ::testing::Values(
        // 15 KB that would take 8192 x 8192 x 3 coefficients and a thousand passes.
        BombCase{"ClaimsAHugePicture", progressiveJpegBomb(8192, 8192, 1000, 3)},
        // Small enough to start, but the scans never end.
        BombCase{"AThousandScans", progressiveJpegBomb(4096, 4096, 1000)},
        // Within every limit but memory (a progressive colour picture's coefficients).
        BombCase{"TooMuchMemory", progressiveJpegBomb(4096, 4096, 10, 3)}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
