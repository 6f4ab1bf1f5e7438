// The frame loop's clocks: the game step of each frame (fixed, or the real
// time since the previous frame) and the pacing of a window to the frame
// interval. The frame loop is the one place besides the engine's clock that
// reads the wall clock; the game only sees the dt it is given.
#pragma once

#include <chrono>
#include <optional>

namespace vz::launch {

class FrameClock {
 public:
  using Clock = std::chrono::steady_clock;

  // fixedDt: every frame advances exactly this much; none = real time.
  explicit FrameClock(std::optional<double> fixedDt);

  // The dt of the frame that starts now.
  double nextDt();
  // Forgets the time spent away (after the app was in the background), so
  // the next real-time frame is not one huge step.
  void restart();
  // Sleeps until the next frame is due, `interval` seconds after the
  // previous deadline (no sleep if that time has passed).
  void paceTo(double interval);

  static double secondsSince(Clock::time_point start);

 private:
  std::optional<double> fixedDt_;
  Clock::time_point frameStart_;
  bool started_ = false;
  Clock::time_point due_;  // when the next frame should start
  bool paced_ = false;
};

}  // namespace vz::launch
