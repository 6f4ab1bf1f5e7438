/*
 * Turns requested game times into context replacements in two steps: afterFrame marks a loss as
 * due, and frameShown, called after it, carries the loss out and traces whether it worked.
 */
#include "runner/gl_context_losses.h"

#include <algorithm>

#include "engine/base/log.h"
#include "engine/base/trace.h"

namespace vz::runner {
namespace {
constexpr double kTimeSlack = 1e-6;  // see script_player.cpp
}

GlContextLosses::GlContextLosses(std::vector<double> times, std::function<bool()> replace)
    : times_(std::move(times)), replace_(std::move(replace)) {
  std::sort(times_.begin(), times_.end());
}

void GlContextLosses::afterFrame(double gameTime) {
  if (next_ >= times_.size() || times_[next_] > gameTime + kTimeSlack) return;
  // Requests that fall within one frame lose the context once.
  while (next_ < times_.size() && times_[next_] <= gameTime + kTimeSlack) ++next_;
  due_ = gameTime;
}

void GlContextLosses::frameShown() {
  if (due_ < 0) return;
  const double at = due_;
  // Cleared before the attempt, so a replacement that fails is not tried again after the next
  // frame; the request is used up either way.
  due_ = -1;
  const bool replaced = replace_ && replace_();
  trace::emit("gl_context_lost", {{"at", at}, {"replaced", replaced}});
  if (replaced) {
    ++done_;
    log("runner: the GL context was destroyed and made anew after the frame at %.3f s", at);
  } else {
    log("runner: the GL context could not be made anew after the frame at %.3f s", at);
  }
}

}  // namespace vz::runner
