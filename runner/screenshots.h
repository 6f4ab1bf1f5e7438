// The --screenshot requests: each is taken once, after the first frame whose
// game time reaches its time.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "runner/options.h"

namespace vz::runner {

// Writes the frame just drawn as a PNG at `path`; false if it cannot.
using CaptureFrame = std::function<bool(const std::string& path)>;

// The capture the runner uses: the renderer's screenshot of the last frame.
bool captureFrame(const std::string& path);

class ScreenshotSchedule {
 public:
  ScreenshotSchedule(std::vector<ScreenshotRequest> requests, CaptureFrame capture);
  // After a frame has been drawn; takes every request now due.
  void afterFrame(double gameTime);
  // Logs the requests whose time never came; returns how many.
  size_t reportMissed() const;

 private:
  std::vector<ScreenshotRequest> requests_;  // sorted by time
  CaptureFrame capture_;
  size_t next_ = 0;
};

}  // namespace vz::runner
