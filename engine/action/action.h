// Actions: timing plus the property they drive. An action runs on one target
// node, is stepped by the action manager every frame and ends on its exact
// final value. Timed actions carry the time left over in a frame into the
// next step of a sequence, so a sequence ends when the sum of its durations
// says, whatever the frame times.
#pragma once

#include <functional>

#include "engine/action/action_target.h"
#include "engine/base/ref.h"

namespace vz {

class Action {
 public:
  virtual ~Action() = default;
  virtual Ref<Action> clone() const = 0;
  // Binds the action to its target and resets its clock.
  virtual void startWithTarget(ActionTarget* target);
  // Advances by dt seconds of game time.
  virtual void step(float dt) = 0;
  // Applies progress t in [0, 1] (timed actions); instant actions act at 1.
  virtual void update(float /*t*/) {}
  virtual bool isDone() const = 0;
  // False for an action that never finishes by itself (a repeat for ever):
  // the manager need not ask isDone() after each of its steps.
  virtual bool canFinish() const { return true; }
  // Called once when the action is removed from its target (done or stopped).
  virtual void stop() { target_ = nullptr; }
  ActionTarget* target() const { return target_; }
  int tag() const { return tag_; }
  void setTag(int tag) { tag_ = tag; }

 protected:
  ActionTarget* target_ = nullptr;
  int tag_ = -1;
};

// An action with a known duration (0 for instant actions).
class FiniteAction : public Action {
 public:
  explicit FiniteAction(float duration) : duration_(duration < 0 ? 0 : duration) {}
  float duration() const { return duration_; }
  Ref<FiniteAction> cloneFinite() const;

 protected:
  float duration_;
};

// A timed action: step() accumulates elapsed time and calls update(t).
class IntervalAction : public FiniteAction {
 public:
  using FiniteAction::FiniteAction;
  void startWithTarget(ActionTarget* target) override;
  void step(float dt) override;
  bool isDone() const override;
  float elapsed() const { return static_cast<float>(elapsed_); }

  // Time that counts as "reached": sums of float frame times may fall a
  // hair short of the exact total.
  static constexpr double kTimeTolerance = 1e-6;

  // Progress of `time` seconds into `duration` seconds, in [0, 1]; 1 once
  // the time is within kTimeTolerance of the end (or the duration is 0).
  static float progress(double time, double duration) {
    if (time >= duration - kTimeTolerance) return 1;
    if (time <= 0) return 0;
    return static_cast<float>(time / duration);
  }

 protected:
  double elapsed_ = 0;  // double: long runs of small frame times add up exactly
  bool firstTick_ = true;
};

// An action that acts once, at once (show, hide, place, callback).
class InstantAction : public FiniteAction {
 public:
  InstantAction() : FiniteAction(0) {}
  void startWithTarget(ActionTarget* target) override;
  void step(float dt) override;
  bool isDone() const override { return done_; }

 protected:
  bool done_ = false;
};

}  // namespace vz
