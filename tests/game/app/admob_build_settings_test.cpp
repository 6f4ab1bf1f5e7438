#include <gtest/gtest.h>

#include <regex>

#include "game/app/build_settings.h"

namespace {

// The identifiers reach the ad network unchanged; a malformed one fails
// silently on the device, so the form is checked here.
TEST(AdmobBuildSettings, IdentifiersHaveTheNetworksForm) {
  const std::regex appId(R"(ca-app-pub-\d{16}~\d{10})");
  const std::regex unitId(R"(ca-app-pub-\d{16}/\d{10})");
  EXPECT_TRUE(std::regex_match(build_settings::kAdmobAppId, appId)) << build_settings::kAdmobAppId;
  for (const char* unit :
       {build_settings::kAdmobUnit1, build_settings::kAdmobUnit2, build_settings::kAdmobUnit3}) {
    EXPECT_TRUE(std::regex_match(unit, unitId)) << unit;
  }
}

}  // namespace
