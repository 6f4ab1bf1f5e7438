// The --frame-jumps log: for every drawn frame, how much of the screen
// popped in it: changed brightness by more than a third of full brightness
// in that one frame while holding still (within a small tolerance) for a
// few frames before and after. Something big that appears or vanishes
// without a fade or a move does that; a fade changes each pixel a little a
// frame, and a move keeps changing the pixels along its way.
#pragma once

#include <cstdint>
#include <deque>
#include <fstream>
#include <string>
#include <vector>

namespace vz {
class Image;
}

namespace vz::runner {

// Brightness 0-255 of every `stride`-th pixel of `frame`, row by row.
std::vector<uint8_t> sampleBrightness(const Image& frame, int stride);

struct PopRule {
  int jump = 85;   // a third of full brightness, in one frame
  int still = 24;  // how far a pixel may drift and still hold still
  int holds = 3;   // frames it holds still before and after the jump
};

// `frames` are 2 * holds + 2 consecutive samplings of one size; judged is
// the frame at index holds + 1 (the jump from index holds into it). Returns
// the share (0 to 1) of samples that popped there; 0 if the sizes differ.
double poppedShare(const std::deque<std::vector<uint8_t>>& frames, const PopRule& rule);

class FrameJumps {
 public:
  // Writes "TIME SHARE" lines to `path` for every frame whose popped share
  // is at least `logFrom`.
  explicit FrameJumps(const std::string& path, double logFrom = 0.005);
  bool ok() const { return out_.good(); }
  void afterFrame(double gameTime);

  static constexpr int kStride = 2;  // every second pixel each way

 private:
  std::ofstream out_;
  double logFrom_;
  PopRule rule_;
  std::deque<std::vector<uint8_t>> frames_;
  std::deque<double> times_;
};

}  // namespace vz::runner
