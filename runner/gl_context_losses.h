// The --lose-gl-context requests: after the first frame whose game time
// reaches a request's time has been shown, the GL context is destroyed and
// a new one made (traced as "gl_context_lost"), as a phone may do while the
// app is in the background; SDL's device reset then reaches the game before
// the next frame, as on the phone, and that frame draws on the new context.
#pragma once

#include <functional>
#include <vector>

namespace vz::runner {

class GlContextLosses {
 public:
  // `replace` destroys the context and makes a new one; false if it cannot.
  GlContextLosses(std::vector<double> times, std::function<bool()> replace);
  // After a frame has been drawn, at its game time.
  void afterFrame(double gameTime);
  // After it has been shown: replaces the context once for each request due.
  void frameShown();
  size_t done() const { return done_; }

 private:
  std::vector<double> times_;  // sorted
  std::function<bool()> replace_;
  size_t next_ = 0;
  double due_ = -1;  // game time of the frame after which to replace; -1: none
  size_t done_ = 0;
};

}  // namespace vz::runner
