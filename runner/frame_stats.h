// Per-frame work times and the one summary line the runner prints on exit.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace vz::runner {

class FrameStats {
 public:
  void addFrame(double workSeconds);
  uint64_t frames() const { return times_.size(); }
  double meanMs() const;
  // The time that 99% of the frames stay within (nearest rank).
  double p99Ms() const;
  // The longest frame: a single stall that p99 may hide.
  double longestMs() const;
  // "frames 120, game 2.000 s, wall 0.151 s, frame mean 0.412 ms, p99 0.930 ms,
  // longest 2.415 ms"
  std::string summary(double gameSeconds, double wallSeconds) const;

 private:
  std::vector<double> times_;  // seconds
};

}  // namespace vz::runner
