/*
 * Wraps a Tween in an action object and reads it back out. A timed object notes the property's
 * starting value in startWithTarget, and update computes from that note, so the start must come
 * first.
 */
#include "engine/action/tween.h"

#include "engine/action/leaf_action.h"

namespace vz::act_detail {

namespace {

// The action object of a timed tween.
class TimedTween final : public Leaf<TimedTween, IntervalAction> {
 public:
  TimedTween(TweenKind kind, Tween tween) : Leaf(tween.duration), kind_(kind), tween_(tween) {
    // Takes the duration back from the base, so tweenOf reports the one the action holds.
    tween_.duration = duration_;
  }
  void startWithTarget(ActionTarget* target) override {
    IntervalAction::startWithTarget(target);
    // Noted afresh at each start: a MoveBy of 10 from x = 5 ends at 15, and started again from
    // there at 25.
    startTween(kind_, tween_, start_, *target);
  }
  void update(float t) override { applyTween(kind_, tween_, start_, *target_, t); }
  TweenKind kind() const { return kind_; }
  const Tween& tween() const { return tween_; }

 private:
  TweenKind kind_;
  Tween tween_;
  TweenStart start_;
};

// The action object of an instant tween (show, hide, place).
class InstantTween final : public Leaf<InstantTween, InstantAction> {
 public:
  InstantTween(TweenKind kind, Tween tween) : kind_(kind), tween_(tween) { tween_.duration = 0; }
  // Ignores progress; an empty start will do because the instant kinds never read it.
  void update(float) override { applyTween(kind_, tween_, {}, *target_, 1); }
  TweenKind kind() const { return kind_; }
  const Tween& tween() const { return tween_; }

 private:
  TweenKind kind_;
  Tween tween_;
};

}  // namespace

act::Finite makeTween(TweenKind kind, Tween tween) {
  if (isInstant(kind)) return std::make_shared<InstantTween>(kind, tween);
  return std::make_shared<TimedTween>(kind, tween);
}

// On false, kind and tween keep the caller's values.
bool tweenOf(const FiniteAction& action, TweenKind& kind, Tween& tween) {
  if (auto* timed = dynamic_cast<const TimedTween*>(&action)) {
    kind = timed->kind();
    tween = timed->tween();
    return true;
  }
  if (auto* instant = dynamic_cast<const InstantTween*>(&action)) {
    kind = instant->kind();
    tween = instant->tween();
    return true;
  }
  return false;
}

}  // namespace vz::act_detail
