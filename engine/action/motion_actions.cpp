// Moves, jumps, rotations and scales.
#include <cmath>

#include "engine/action/actions.h"
#include "engine/action/leaf_action.h"
#include "engine/scene/node.h"

namespace vz::act {
namespace {

using act_detail::Leaf;
using act_detail::lerp;

// Moves the target from where it starts by `delta`; `absolute` makes the
// delta come from a destination instead.
class Move : public Leaf<Move, IntervalAction> {
 public:
  Move(float duration, Vec2 value, bool absolute)
      : Leaf(duration), value_(value), absolute_(absolute) {}
  void startWithTarget(Node* target) override {
    IntervalAction::startWithTarget(target);
    from_ = target->position();
    to_ = absolute_ ? value_ : from_ + value_;
  }
  void update(float t) override { target_->setPosition(lerp(from_, to_, t)); }

 private:
  Vec2 value_;
  bool absolute_;
  Vec2 from_, to_;
};

// Arcs of `height` while moving; each jump is a parabola over its share of
// the time, and the move itself is linear.
class Jump : public Leaf<Jump, IntervalAction> {
 public:
  Jump(float duration, Vec2 value, float height, int jumps, bool absolute)
      : Leaf(duration),
        value_(value),
        height_(height),
        jumps_(jumps < 1 ? 1 : jumps),
        absolute_(absolute) {}
  void startWithTarget(Node* target) override {
    IntervalAction::startWithTarget(target);
    from_ = target->position();
    to_ = absolute_ ? value_ : from_ + value_;
  }
  void update(float t) override {
    if (t >= 1) {
      target_->setPosition(to_);
      return;
    }
    float phase = std::fmod(t * static_cast<float>(jumps_), 1.0f);
    float lift = height_ * 4 * phase * (1 - phase);
    Vec2 p = lerp(from_, to_, t);
    target_->setPosition(p.x, p.y + lift);
  }

 private:
  Vec2 value_;
  float height_;
  int jumps_;
  bool absolute_;
  Vec2 from_, to_;
};

class RotateTo : public Leaf<RotateTo, IntervalAction> {
 public:
  RotateTo(float duration, float degrees) : Leaf(duration), to_(degrees) {}
  void startWithTarget(Node* target) override {
    IntervalAction::startWithTarget(target);
    from_ = target->rotation();
    // The shortest way: the difference folded into [-180, 180].
    delta_ = std::remainder(to_ - from_, 360.0f);
  }
  void update(float t) override { target_->setRotation(t >= 1 ? to_ : from_ + delta_ * t); }

 private:
  float to_;
  float from_ = 0, delta_ = 0;
};

class RotateBy : public Leaf<RotateBy, IntervalAction> {
 public:
  RotateBy(float duration, float degrees) : Leaf(duration), delta_(degrees) {}
  void startWithTarget(Node* target) override {
    IntervalAction::startWithTarget(target);
    from_ = target->rotation();
  }
  void update(float t) override { target_->setRotation(lerp(from_, from_ + delta_, t)); }

 private:
  float delta_;
  float from_ = 0;
};

// Scales to (sx, sy), or by that factor when `relative`.
class Scale : public Leaf<Scale, IntervalAction> {
 public:
  Scale(float duration, float sx, float sy, bool relative)
      : Leaf(duration), sx_(sx), sy_(sy), relative_(relative) {}
  void startWithTarget(Node* target) override {
    IntervalAction::startWithTarget(target);
    fromX_ = target->scaleX();
    fromY_ = target->scaleY();
    toX_ = relative_ ? fromX_ * sx_ : sx_;
    toY_ = relative_ ? fromY_ * sy_ : sy_;
  }
  void update(float t) override { target_->setScale(lerp(fromX_, toX_, t), lerp(fromY_, toY_, t)); }

 private:
  float sx_, sy_;
  bool relative_;
  float fromX_ = 1, fromY_ = 1, toX_ = 1, toY_ = 1;
};

}  // namespace

Finite moveTo(float duration, Vec2 position) {
  return std::make_shared<Move>(duration, position, true);
}
Finite moveBy(float duration, Vec2 delta) { return std::make_shared<Move>(duration, delta, false); }
Finite jumpTo(float duration, Vec2 position, float height, int jumps) {
  return std::make_shared<Jump>(duration, position, height, jumps, true);
}
Finite jumpBy(float duration, Vec2 delta, float height, int jumps) {
  return std::make_shared<Jump>(duration, delta, height, jumps, false);
}
Finite rotateTo(float duration, float degrees) {
  return std::make_shared<RotateTo>(duration, degrees);
}
Finite rotateBy(float duration, float degrees) {
  return std::make_shared<RotateBy>(duration, degrees);
}
Finite scaleTo(float duration, float scale) {
  return std::make_shared<Scale>(duration, scale, scale, false);
}
Finite scaleTo(float duration, float scaleX, float scaleY) {
  return std::make_shared<Scale>(duration, scaleX, scaleY, false);
}
Finite scaleBy(float duration, float scale) {
  return std::make_shared<Scale>(duration, scale, scale, true);
}
Finite scaleBy(float duration, float scaleX, float scaleY) {
  return std::make_shared<Scale>(duration, scaleX, scaleY, true);
}

}  // namespace vz::act
