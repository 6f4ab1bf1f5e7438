/*
 * Measures the time from frame to frame, or hands out a fixed step, and sleeps to hold a frame
 * rate; nextDt() marks the frame start that paceTo() counts from.
 */
#include "runner/frame_clock.h"

#include <thread>

namespace vz::runner {

FrameClock::FrameClock(std::optional<double> fixedDt) : fixedDt_(fixedDt) {}

double FrameClock::nextDt() {
  auto now = Clock::now();
  double real = started_ ? std::chrono::duration<double>(now - frameStart_).count() : 0.0;
  frameStart_ = now;
  started_ = true;
  return fixedDt_ ? *fixedDt_ : real;
}

// The next measured step is then 0, so time spent paused is left out.
void FrameClock::restart() { started_ = false; }

void FrameClock::paceTo(double interval) {
  if (!started_ || interval <= 0) return;
  auto due = frameStart_ +
             std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(interval));
  if (Clock::now() < due) std::this_thread::sleep_until(due);
}

double FrameClock::secondsSince(Clock::time_point start) {
  return std::chrono::duration<double>(Clock::now() - start).count();
}

}  // namespace vz::runner
