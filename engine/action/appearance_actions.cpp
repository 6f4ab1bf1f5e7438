// Fades, show/hide, place, waits and callbacks.
#include <cmath>

#include "engine/action/actions.h"
#include "engine/action/leaf_action.h"
#include "engine/scene/node.h"

namespace vz::act {
namespace {

using act_detail::Leaf;

class FadeTo : public Leaf<FadeTo, IntervalAction> {
 public:
  FadeTo(float duration, uint8_t opacity) : Leaf(duration), to_(opacity) {}
  void startWithTarget(Node* target) override {
    IntervalAction::startWithTarget(target);
    from_ = target->opacity();
  }
  void update(float t) override {
    float v = static_cast<float>(from_) + (static_cast<float>(to_) - from_) * t;
    target_->setOpacity(t >= 1 ? to_ : static_cast<uint8_t>(std::lround(v)));
  }

 private:
  uint8_t to_;
  uint8_t from_ = 255;
};

class Delay : public Leaf<Delay, IntervalAction> {
 public:
  using Leaf::Leaf;
};

class Show : public Leaf<Show, InstantAction> {
 public:
  explicit Show(bool visible) : visible_(visible) {}
  void update(float) override { target_->setVisible(visible_); }

 private:
  bool visible_;
};

class Place : public Leaf<Place, InstantAction> {
 public:
  explicit Place(Vec2 p) : position_(p) {}
  void update(float) override { target_->setPosition(position_); }

 private:
  Vec2 position_;
};

class Callback : public Leaf<Callback, InstantAction> {
 public:
  explicit Callback(std::function<void()> fn) : fn_(std::move(fn)) {}
  void update(float) override {
    if (fn_) fn_();
  }

 private:
  std::function<void()> fn_;
};

}  // namespace

Finite fadeTo(float duration, uint8_t opacity) {
  return std::make_shared<FadeTo>(duration, opacity);
}
Finite fadeIn(float duration) { return fadeTo(duration, 255); }
Finite fadeOut(float duration) { return fadeTo(duration, 0); }
Finite show() { return std::make_shared<Show>(true); }
Finite hide() { return std::make_shared<Show>(false); }
Finite place(Vec2 position) { return std::make_shared<Place>(position); }
Finite delay(float duration) { return std::make_shared<Delay>(duration); }
Finite callback(std::function<void()> fn) { return std::make_shared<Callback>(std::move(fn)); }

}  // namespace vz::act
