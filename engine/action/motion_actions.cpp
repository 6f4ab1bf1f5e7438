// Moves, jumps, rotations and scales.
#include <cmath>

#include "engine/action/action_target.h"
#include "engine/action/actions.h"
#include "engine/action/leaf_action.h"
#include "engine/action/tween.h"

namespace vz::act {
namespace {

using act_detail::Leaf;
using act_detail::lerp;
using act_detail::makeTween;
using act_detail::TweenKind;

// Arcs of `height` while moving; each jump is a parabola over its share of
// the time, and the move itself is linear.
class Jump : public Leaf<Jump, IntervalAction> {
 public:
  // A jump count below 1 is raised to 1, so there is at least one arc; `absolute` decides whether
  // `value` is the end point or an offset.
  Jump(float duration, Vec2 value, float height, int jumps, bool absolute)
      : Leaf(duration),
        value_(value),
        height_(height),
        jumps_(jumps < 1 ? 1 : jumps),
        absolute_(absolute) {}
  void startWithTarget(ActionTarget* target) override {
    IntervalAction::startWithTarget(target);
    // Read at the start, not at construction, so a jump inside a sequence leaves from where the
    // previous step put the target. From x = 30, a value of 100 ends at 100 when absolute and at
    // 130 otherwise.
    from_ = target->animatedPosition();
    to_ = absolute_ ? value_ : from_ + value_;
  }
  void update(float t) override {
    // The end point is set as it is, with no lift or interpolation that could round it.
    if (t >= 1) {
      target_->setAnimatedPosition(to_);
      return;
    }
    float phase = std::fmod(t * static_cast<float>(jumps_), 1.0f);
    // The factor 4 * phase * (1 - phase) is 0 at both ends of an arc and 1 in its middle. With 2
    // jumps of height 40, t = 0.25 gives phase 0.5 and lift 40, while t = 0.5 wraps to phase 0 and
    // lift 0.
    float lift = height_ * 4 * phase * (1 - phase);
    Vec2 p = lerp(from_, to_, t);
    target_->setAnimatedPosition({p.x, p.y + lift});
  }

 private:
  Vec2 value_;
  float height_;
  int jumps_;
  bool absolute_;
  Vec2 from_, to_;
};

}  // namespace

Finite moveTo(float duration, Vec2 position) {
  return makeTween(TweenKind::MoveTo, {duration, position.x, position.y});
}
Finite moveBy(float duration, Vec2 delta) {
  return makeTween(TweenKind::MoveBy, {duration, delta.x, delta.y});
}
Finite jumpTo(float duration, Vec2 position, float height, int jumps) {
  return std::make_shared<Jump>(duration, position, height, jumps, true);
}
Finite jumpBy(float duration, Vec2 delta, float height, int jumps) {
  return std::make_shared<Jump>(duration, delta, height, jumps, false);
}
Finite rotateTo(float duration, float degrees) {
  return makeTween(TweenKind::RotateTo, {duration, degrees, 0});
}
Finite rotateBy(float duration, float degrees) {
  return makeTween(TweenKind::RotateBy, {duration, degrees, 0});
}
Finite scaleTo(float duration, float scale) { return scaleTo(duration, scale, scale); }
Finite scaleTo(float duration, float scaleX, float scaleY) {
  return makeTween(TweenKind::ScaleTo, {duration, scaleX, scaleY});
}
Finite scaleBy(float duration, float scale) { return scaleBy(duration, scale, scale); }
Finite scaleBy(float duration, float scaleX, float scaleY) {
  return makeTween(TweenKind::ScaleBy, {duration, scaleX, scaleY});
}

}  // namespace vz::act
