/*
 * Collects one work time per frame in seconds and turns them into milliseconds for the summary;
 * with no frames the figures are 0.
 */
#include "runner/frame_stats.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <numeric>

namespace vz::runner {

void FrameStats::addFrame(double workSeconds) { times_.push_back(workSeconds); }

double FrameStats::meanMs() const {
  if (times_.empty()) return 0;
  return 1000.0 * std::accumulate(times_.begin(), times_.end(), 0.0) / times_.size();
}

double FrameStats::p99Ms() const {
  if (times_.empty()) return 0;
  std::vector<double> sorted = times_;
  // With 120 frames, 0.99 * 120 = 118.8 rounds up to rank 119, index 118: the second longest time.
  size_t rank = static_cast<size_t>(std::ceil(0.99 * sorted.size()));
  size_t index = std::clamp<size_t>(rank, 1, sorted.size()) - 1;
  // nth_element only puts the wanted element in place, cheaper than a full sort; it reorders,
  // hence the copy.
  std::nth_element(sorted.begin(), sorted.begin() + index, sorted.end());
  return 1000.0 * sorted[index];
}

double FrameStats::longestMs() const {
  return times_.empty() ? 0 : 1000.0 * *std::max_element(times_.begin(), times_.end());
}

std::string FrameStats::summary(double gameSeconds, double wallSeconds) const {
  char line[240];
  std::snprintf(line, sizeof line,
                "frames %llu, game %.3f s, wall %.3f s, frame mean %.3f ms, p99 %.3f ms, "
                "longest %.3f ms",
                static_cast<unsigned long long>(frames()), gameSeconds, wallSeconds, meanMs(),
                p99Ms(), longestMs());
  return line;
}

}  // namespace vz::runner
