/*
 * Reads back each drawn frame, reduces it to a grid of brightness bytes and keeps a sliding window
 * of those grids with their game times. Once the window is full, each new frame moves it on by one
 * and the frame just past its middle is judged, so a log line is written a few frames after the
 * frame it names.
 */
#include "runner/frame_jumps.h"

#include <cstdlib>

#include "engine/base/log.h"
#include "engine/render/image.h"
#include "engine/render/renderer.h"
#include "engine/scene/director.h"

namespace vz::runner {

std::vector<uint8_t> sampleBrightness(const Image& frame, int stride) {
  std::vector<uint8_t> out;
  if (frame.empty() || stride < 1) return out;
  const auto& px = frame.pixels();
  const auto width = static_cast<size_t>(frame.width());
  // The + 1 covers a side that is no multiple of the stride: 5 pixels at stride 2 give samples 0,
  // 2 and 4, and 5 / 2 + 1 is 3.
  out.reserve((width / stride + 1) * (static_cast<size_t>(frame.height()) / stride + 1));
  for (int y = 0; y < frame.height(); y += stride)
    for (int x = 0; x < frame.width(); x += stride) {
      size_t i = (static_cast<size_t>(y) * width + static_cast<size_t>(x)) * 4;
      // Rec. 601 luma in integers.
      out.push_back(static_cast<uint8_t>((299 * px[i] + 587 * px[i + 1] + 114 * px[i + 2]) / 1000));
    }
  return out;
}

double poppedShare(const std::deque<std::vector<uint8_t>>& frames, const PopRule& rule) {
  const size_t holds = static_cast<size_t>(rule.holds);
  if (frames.size() != 2 * holds + 2 || frames.front().empty()) return 0;
  const size_t n = frames.front().size();
  for (const auto& f : frames)
    if (f.size() != n) return 0;
  const size_t before = holds, after = holds + 1;  // the two sides of the jump
  size_t popped = 0;
  for (size_t i = 0; i < n; ++i) {
    int from = frames[before][i], to = frames[after][i];
    if (std::abs(to - from) <= rule.jump) continue;
    bool still = true;
    // Compares with the sample right before the jump, not with the neighbouring frame, so a slow
    // drift adds up: 100, 110, 120, 130 is 30 off at its first frame and does not count as still.
    for (size_t k = 0; still && k < before; ++k)
      still = std::abs(frames[k][i] - from) <= rule.still;
    for (size_t k = after + 1; still && k < frames.size(); ++k)
      still = std::abs(frames[k][i] - to) <= rule.still;
    popped += still ? 1 : 0;
  }
  return static_cast<double>(popped) / static_cast<double>(n);
}

FrameJumps::FrameJumps(const std::string& path, double logFrom) : out_(path), logFrom_(logFrom) {
  if (!out_) log("runner: cannot write the frame jumps to %s", path.c_str());
}

void FrameJumps::afterFrame(double gameTime) {
  Renderer* renderer = Director::shared().renderer();
  if (!renderer || !out_) return;
  frames_.push_back(sampleBrightness(renderer->readFramebuffer(), kStride));
  times_.push_back(gameTime);
  const size_t window = 2 * static_cast<size_t>(rule_.holds) + 2;
  if (frames_.size() > window) {
    frames_.pop_front();
    times_.pop_front();
  }
  if (frames_.size() < window) return;
  double share = poppedShare(frames_, rule_);
  if (share >= logFrom_)
    out_ << times_[static_cast<size_t>(rule_.holds) + 1] << ' ' << share << '\n';
}

}  // namespace vz::runner
