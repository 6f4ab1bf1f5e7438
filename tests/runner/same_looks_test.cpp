// The renderer's savings (frames kept while nothing changes, opaque pictures
// written over, covered ones left out) change no pixel: every screen of the
// game, played by the bot, looks the same with them and without.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "tests/runner/run_process.h"

namespace vz::testing {
namespace {

struct ScreenCase {
  const char* name;
  int startLevel;  // 0: the title
  double seconds;
  std::vector<double> shots;  // game times of the screenshots
  const char* size = "240x320";
};

// Each screen from its start, into its play; the poster after Level 5.
// clang-format off
const ScreenCase kScreens[] = {
    {"title", 0, 6, {0.5, 3, 5.5}},
    {"level1", 1, 9, {1, 4, 8.5}},
    {"level2", 2, 9, {1, 4, 8.5}},
    {"level3", 3, 9, {1, 4, 8.5}},
    {"level4", 4, 9, {1, 4, 8.5}},
    {"level5_and_poster", 5, 19, {1, 8, 14, 18.5}},
    // A tall phone's shape, where a design unit is not a whole pixel.
    {"level1_tall", 1, 6, {1, 5.5}, "270x585"},
    {"level4_tall", 4, 6, {1, 5.5}, "270x585"},
};
// clang-format on

std::vector<char> contents(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

class SameLooks : public ::testing::TestWithParam<ScreenCase> {
 protected:
  void SetUp() override {
    char pattern[] = "/tmp/vz-looks-XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    dir_ = pattern;
  }
  void TearDown() override { std::filesystem::remove_all(dir_); }

  // Plays the case with `env` set; the screenshots' paths.
  std::vector<std::string> play(const ScreenCase& c, const std::string& env,
                                const std::string& tag) {
    std::string args = std::string(" --headless --autoplay --size ") + c.size + " --seconds " +
                       std::to_string(c.seconds) + " --data-dir " + dir_ + "/data_" + tag;
    if (c.startLevel) args += " --start-level " + std::to_string(c.startLevel);
    std::vector<std::string> shots;
    for (double t : c.shots) {
      shots.push_back(dir_ + "/" + tag + "_" + std::to_string(t) + ".png");
      args += " --screenshot " + shots.back() + "@" + std::to_string(t);
    }
    ProcessResult r = runProcess("SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy " + env + " " +
                                 VZ_RUNNER_EXE + args);
    EXPECT_EQ(r.exitCode, 0) << r.err;
    return shots;
  }
  std::string dir_;
};

TEST_P(SameLooks, WithAndWithoutTheSavings) {
  const ScreenCase& c = GetParam();
  const auto saved = play(c, "", "saved");
  const auto plain = play(c, "VZ_FRAME_REST=0 VZ_OPAQUE_PATHS=0", "plain");
  ASSERT_EQ(saved.size(), plain.size());
  for (size_t i = 0; i < saved.size(); ++i) {
    SCOPED_TRACE(saved[i]);
    const auto a = contents(saved[i]), b = contents(plain[i]);
    ASSERT_FALSE(a.empty());
    EXPECT_TRUE(a == b) << "the screenshot differs from " << plain[i];
  }
}

INSTANTIATE_TEST_SUITE_P(EveryScreen, SameLooks, ::testing::ValuesIn(kScreens),
                         [](const ::testing::TestParamInfo<ScreenCase>& info) {
                           return std::string(info.param.name);
                         });

}  // namespace
}  // namespace vz::testing
