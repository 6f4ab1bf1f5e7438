// The runner's --lose-gl-context, end to end: the GL context destroyed and
// made anew twice in Level 5 (whose served dish lives only in a drawing
// surface), SDL's device reset reaching the game before the next frame, and
// the frames after it the frames of a run that lost nothing.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "engine/render/image.h"
#include "tests/runner/run_process.h"

namespace vz::testing {
namespace {

class LoseGlContextRun : public ::testing::Test {
 protected:
  void SetUp() override {
    char pattern[] = "/tmp/vz-glloss-XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    dir = pattern;
  }
  void TearDown() override { std::filesystem::remove_all(dir); }

  // Level 5 for three seconds, screenshots `name`1.png at 1.5 s and
  // `name`2.png at 2.5 s.
  ProcessResult run(const std::string& name, const std::string& extra) {
    const std::string shots = " --screenshot " + dir + "/" + name + "1.png@1.5 --screenshot " +
                              dir + "/" + name + "2.png@2.5";
    return runProcess(std::string("SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy ") +
                      VZ_RUNNER_EXE + " --headless --seconds 3 --start-level 5 --data-dir " + dir +
                      "/" + name + " --trace " + dir + "/" + name + ".jsonl" + shots + " " + extra);
  }
  std::string text(const std::string& file) {
    std::ifstream in(dir + "/" + file);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  }
  static size_t count(const std::string& text, const std::string& what) {
    size_t n = 0;
    for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
    return n;
  }

  std::string dir;
};

TEST_F(LoseGlContextRun, TheFramesAfterEachLossAreThoseOfARunWithout) {
  ProcessResult lost = run("lost", "--lose-gl-context 1 --lose-gl-context 2");
  ASSERT_EQ(lost.exitCode, 0) << lost.err;
  if (lost.err.find("logic-only") != std::string::npos) GTEST_SKIP() << "no GL here";
  ProcessResult kept = run("kept", "");
  ASSERT_EQ(kept.exitCode, 0) << kept.err;

  const std::string trace = text("lost.jsonl");
  EXPECT_EQ(count(trace, R"("ev":"gl_context_lost","at":1,"replaced":true)"), 1u) << trace;
  EXPECT_EQ(count(trace, R"("ev":"gl_context_lost","at":2,"replaced":true)"), 1u);
  // The served dish's drawing surface is drawn again each time.
  EXPECT_EQ(count(trace, R"("ev":"gl_context_new","surfaces":1)"), 2u);
  EXPECT_EQ(count(text("kept.jsonl"), "gl_context"), 0u);

  for (const char* shot : {"1.png", "2.png"}) {
    Image a, b;
    ASSERT_TRUE(a.load(dir + "/lost" + shot)) << shot;
    ASSERT_TRUE(b.load(dir + "/kept" + shot)) << shot;
    EXPECT_EQ(a.width(), 768);
    EXPECT_TRUE(a.pixels() == b.pixels()) << shot << " differs after the lost context";
  }
}

}  // namespace
}  // namespace vz::testing
