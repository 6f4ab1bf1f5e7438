// Fades, show/hide, place, waits and callbacks.
#include <cmath>

#include "engine/action/action_target.h"
#include "engine/action/actions.h"
#include "engine/action/leaf_action.h"
#include "engine/action/tween.h"

namespace vz::act {
namespace {

using act_detail::Leaf;
using act_detail::makeTween;
using act_detail::TweenKind;

// Builds fades, waits, placement and visibility changes as tweens, which a sequence can keep as
// plain data, while a callback is an action object whose function runs whenever its update is
// called, whatever the progress.
class Callback : public Leaf<Callback, InstantAction> {
 public:
  explicit Callback(std::function<void()> fn) : fn_(std::move(fn)) {}
  void update(float) override {
    // Calling an empty std::function throws std::bad_function_call, so a callback made without a
    // function does nothing instead.
    if (fn_) fn_();
  }

 private:
  std::function<void()> fn_;
};

}  // namespace

Finite fadeTo(float duration, uint8_t opacity) {
  return makeTween(TweenKind::FadeTo, {duration, static_cast<float>(opacity), 0});
}
Finite fadeIn(float duration) { return fadeTo(duration, 255); }
Finite fadeOut(float duration) { return fadeTo(duration, 0); }
Finite show() { return makeTween(TweenKind::Show, {}); }
Finite hide() { return makeTween(TweenKind::Hide, {}); }
Finite place(Vec2 position) { return makeTween(TweenKind::Place, {0, position.x, position.y}); }
Finite delay(float duration) { return makeTween(TweenKind::Delay, {duration, 0, 0}); }
Finite callback(std::function<void()> fn) { return std::make_shared<Callback>(std::move(fn)); }

}  // namespace vz::act
