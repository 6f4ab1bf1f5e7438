/*
 * Gives timed and instant actions their clocks: starting binds the target and rewinds, stepping
 * feeds progress to update().
 */
#include "engine/action/action.h"

#include <algorithm>

namespace vz {

void Action::startWithTarget(ActionTarget* target) { target_ = target; }

Ref<FiniteAction> FiniteAction::cloneFinite() const {
  return std::static_pointer_cast<FiniteAction>(clone());
}

void IntervalAction::startWithTarget(ActionTarget* target) {
  Action::startWithTarget(target);
  elapsed_ = 0;
  firstTick_ = true;
}

void IntervalAction::step(float dt) {
  firstTick_ = false;
  elapsed_ += dt;
  update(progress(elapsed_, duration_));
}

bool IntervalAction::isDone() const {
  // Without firstTick_ a zero-duration action would count as done before its first step, and
  // update(1) would not have run.
  return !firstTick_ && elapsed_ >= duration_ - kTimeTolerance;
}

void InstantAction::startWithTarget(ActionTarget* target) {
  Action::startWithTarget(target);
  done_ = false;
}

void InstantAction::step(float) {
  done_ = true;
  update(1);
}

}  // namespace vz
