// Broken and hostile documents from the promotion service never stop the
// game: deep nesting (parsed without recursion), values of the wrong type,
// elements that are no objects. The title keeps running and reaches play.
#include <gtest/gtest.h>

#include "game/app/globals.h"
#include "game/app/screen_manager.h"
#include "game/promo/ring_alert.h"
#include "game/screens/splash.h"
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

}  // namespace
