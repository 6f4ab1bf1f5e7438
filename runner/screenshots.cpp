/*
 * Walks a time-sorted list of requests with one index, next_, which only moves forward: what lies
 * before it has been tried, what lies after it is still waiting.
 */
#include "runner/screenshots.h"

#include <algorithm>

#include "engine/base/log.h"
#include "engine/render/renderer.h"
#include "engine/scene/screenshot.h"

namespace vz::runner {
namespace {
constexpr double kTimeSlack = 1e-6;  // see script_player.cpp
}

bool captureFrame(const std::string& path) { return captureScreenshot(path); }

ScreenshotSchedule::ScreenshotSchedule(std::vector<ScreenshotRequest> requests,
                                       CaptureFrame capture)
    : requests_(std::move(requests)), capture_(std::move(capture)) {
  // A stable sort keeps requests for the same time in the order they were given.
  std::stable_sort(requests_.begin(), requests_.end(),
                   [](const auto& a, const auto& b) { return a.time < b.time; });
}

void ScreenshotSchedule::afterFrame(double gameTime) {
  // One frame may serve several requests: after a jump from 0.9 to 1.2, those at 1.0 and 1.1 both
  // get this frame.
  for (; next_ < requests_.size() && requests_[next_].time <= gameTime + kTimeSlack; ++next_) {
    const auto& r = requests_[next_];
    // A failed capture is logged but not retried, nor counted as missed.
    if (!capture_(r.path)) log("runner: screenshot %s at %.3f s failed", r.path.c_str(), gameTime);
  }
}

size_t ScreenshotSchedule::reportMissed() const {
  for (size_t i = next_; i < requests_.size(); ++i)
    log("runner: screenshot %s not taken: the run ended before %.3f s", requests_[i].path.c_str(),
        requests_[i].time);
  return requests_.size() - next_;
}

}  // namespace vz::runner
