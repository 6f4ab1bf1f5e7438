#include "launch/frame_clock.h"

#include <thread>

namespace vz::launch {

FrameClock::FrameClock(std::optional<double> fixedDt) : fixedDt_(fixedDt) {}

double FrameClock::nextDt() {
  auto now = Clock::now();
  double real = started_ ? std::chrono::duration<double>(now - frameStart_).count() : 0.0;
  frameStart_ = now;
  started_ = true;
  return fixedDt_ ? *fixedDt_ : real;
}

void FrameClock::restart() {
  started_ = false;
  paced_ = false;
}

void FrameClock::paceTo(double interval) {
  if (!started_ || interval <= 0) return;
  auto step = std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(interval));
  // Deadlines follow each other by exactly one interval, so sleeping a little
  // long in one frame is made up in the next; after falling a whole interval
  // behind, pacing starts again from this frame.
  auto now = Clock::now();
  if (!paced_ || now > due_ + step) due_ = frameStart_;
  due_ += step;
  paced_ = true;
  if (now < due_) std::this_thread::sleep_until(due_);
}

double FrameClock::secondsSince(Clock::time_point start) {
  return std::chrono::duration<double>(Clock::now() - start).count();
}

}  // namespace vz::launch
