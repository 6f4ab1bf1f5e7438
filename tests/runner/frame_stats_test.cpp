#include "runner/frame_stats.h"

#include <gtest/gtest.h>

namespace vz::runner {
namespace {

TEST(FrameStatsTest, P99IsTheTimeNinetyNinePercentOfFramesStayWithinAndTheLongestIsShown) {
  struct Case {
    int fast, slow;  // frames of 1 ms and of 10 ms
    double mean, p99, longest;
  };
  const Case cases[] = {
      {100, 0, 1.0, 1.0, 1.0},
      {99, 1, 1.09, 1.0, 10.0},   // one slow frame in a hundred is the 1% allowed, and shown
      {98, 2, 1.18, 10.0, 10.0},  // two are not
      {0, 1, 10.0, 10.0, 10.0},
  };
  for (const auto& c : cases) {
    FrameStats stats;
    for (int i = 0; i < c.slow; ++i) stats.addFrame(0.010);
    for (int i = 0; i < c.fast; ++i) stats.addFrame(0.001);
    EXPECT_NEAR(stats.meanMs(), c.mean, 1e-9);
    EXPECT_NEAR(stats.p99Ms(), c.p99, 1e-9);
    EXPECT_NEAR(stats.longestMs(), c.longest, 1e-9);
  }
  // A multi-second stall among a thousand quick frames: p99 hides it.
  FrameStats stalled;
  for (int i = 0; i < 1000; ++i) stalled.addFrame(0.001);
  stalled.addFrame(3.0);
  EXPECT_NE(stalled.summary(20, 23).find("p99 1.000 ms, longest 3000.000 ms"), std::string::npos)
      << stalled.summary(20, 23);
  EXPECT_EQ(FrameStats().summary(0, 0),
            "frames 0, game 0.000 s, wall 0.000 s, frame mean 0.000 ms, p99 0.000 ms, "
            "longest 0.000 ms");
}

}  // namespace
}  // namespace vz::runner
