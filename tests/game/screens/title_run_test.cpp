// The built game online against a loopback promotion service, as a player
// meets it: the runner's --online and --promo-url, a tap on the poster's
// close button, and what the trace and the writable directory show.
#include <gtest/gtest.h>

#include <filesystem>

#include "support/game_run.h"
#include "tests/game/promo/promo_fixture.h"

using namespace testing_support;
using namespace promo_test;

namespace {

class TitleRun : public PromoFixture {};

TEST_F(TitleRun, OpensOnlineFetchesEverythingAndTheClosedPosterMovesTheTurnOn) {
  // The close button of a portrait poster at rest: (655, 885) of a 720 x 940
  // poster centred at (384, 512).
  GameRun run =
      runGame({"--online", "--promo-url", server.base(), "--seconds", "4", "--fixed-dt", "0.05"},
              {"2.5 down 679 927", "+0.05 up 679 927"});
  ASSERT_EQ(run.exitCode, 0) << run.output;
  for (const char* path : {kPosterPath, kListPath, kFeaturedPath}) {
    auto answers = run.events("http_done", "url", server.url(path));
    ASSERT_EQ(answers.size(), 1u) << path;
    EXPECT_EQ(answers[0].get("ok"), "true") << path;
  }
  EXPECT_EQ(server.requests("/poster/1.png"), 1);
  EXPECT_EQ(server.requests("/icon/15.png"), 1);
  EXPECT_EQ(server.requests("/featured.png"), 1);
  EXPECT_EQ(run.count("setting", "key", "getPosterTurnIndex"), 2u);  // launch, then the close
  auto turn = run.events("setting", "key", "getPosterTurnIndex");
  EXPECT_EQ(turn.back().get("value"), "2");
  for (const char* file : {"bannerFile.json", "moregame.json", "singlegame.json", "webPoster1.png"})
    EXPECT_TRUE(std::filesystem::exists(run.dataDir + "/" + file)) << file;
}

TEST_F(TitleRun, OfflineTheGameAsksTheServiceNothing) {
  GameRun run = runGame({"--offline", "--promo-url", server.base(), "--seconds", "1"});
  ASSERT_EQ(run.exitCode, 0) << run.output;
  EXPECT_TRUE(run.events("http").empty());
  EXPECT_EQ(server.requests(kPosterPath), 0);
}

}  // namespace
