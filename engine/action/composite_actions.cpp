// Actions made of actions: spawn, repeat, easing (sequences and repeat for
// ever are in sequence_actions.cpp).
//
// The composites drive their inner actions by progress (update), not by
// frame time, so the time left over when one step ends flows into the next.
// Any inner action may stop the composite from a callback (the target is
// then null): every loop checks for that before going on.
#include <cmath>

#include "engine/action/action_target.h"
#include "engine/action/actions.h"

namespace vz::act {
namespace {

// Drives inner actions by turning the composite's progress into theirs. Spawn gives its parts the
// same elapsed time, Repeat maps that time onto one cycle after another, and the easing bends the
// progress before handing it on. Inner actions are started from the composite's startWithTarget,
// which must run before update, and stop reaches those still running.
constexpr double kTol = IntervalAction::kTimeTolerance;

std::vector<Finite> cloneAll(const std::vector<Finite>& steps) {
  std::vector<Finite> out;
  out.reserve(steps.size());
  for (const auto& s : steps) out.push_back(s->cloneFinite());
  return out;
}

std::vector<Finite> withoutNulls(std::vector<Finite> steps) {
  // Spawn dereferences each part, first of all in longest(), so null entries have to go before it
  // is built.
  std::erase(steps, nullptr);
  return steps;
}

class Spawn : public IntervalAction {
 public:
  explicit Spawn(std::vector<Finite> parts)
      : IntervalAction(longest(parts)), parts_(std::move(parts)) {}
  Ref<Action> clone() const override { return std::make_shared<Spawn>(cloneAll(parts_)); }
  void startWithTarget(ActionTarget* target) override {
    IntervalAction::startWithTarget(target);
    done_.assign(parts_.size(), false);
    for (auto& p : parts_) p->startWithTarget(target);
  }
  void update(float t) override {
    double time = t * duration_;
    for (size_t i = 0; i < parts_.size() && target_; ++i) {
      if (done_[i]) continue;
      // At t = 1 each part still running gets exactly 1, so rounding in time cannot leave one
      // unfinished.
      float local = t >= 1 ? 1 : progress(time, parts_[i]->duration());
      parts_[i]->update(local);
      // A callback in the part may have stopped this spawn, and stop() has then already stopped
      // the part; going on would stop it twice.
      if (!target_) return;
      if (local >= 1) {
        done_[i] = true;
        parts_[i]->stop();
      }
    }
  }
  void stop() override {
    // done_ stays empty until the first start, so stopping a spawn that never ran touches no part.
    for (size_t i = 0; i < parts_.size() && i < done_.size(); ++i) {
      if (!done_[i]) {
        done_[i] = true;
        parts_[i]->stop();
      }
    }
    IntervalAction::stop();
  }

 private:
  static float longest(const std::vector<Finite>& parts) {
    float d = 0;
    for (const auto& p : parts) d = std::max(d, p->duration());
    return d;
  }
  std::vector<Finite> parts_;
  std::vector<bool> done_;
};

class Repeat : public IntervalAction {
 public:
  Repeat(Finite inner, unsigned times)
      : IntervalAction(static_cast<float>(static_cast<double>(inner->duration()) * times)),
        inner_(std::move(inner)),
        times_(times) {}
  Ref<Action> clone() const override {
    return std::make_shared<Repeat>(inner_->cloneFinite(), times_);
  }
  void startWithTarget(ActionTarget* target) override {
    IntervalAction::startWithTarget(target);
    finished_ = 0;
    if (times_ > 0) inner_->startWithTarget(target);
  }
  void update(float t) override {
    double each = inner_->duration();
    double time = t * static_cast<double>(duration_);
    while (finished_ < times_ && target_) {
      double end = each * (finished_ + 1);
      // With a 2 s inner action and 3 times, t = 0.5 gives time 3: the first cycle ends at 2 and
      // finishes, then the second is updated 1 s into its 2. At t = 1, or with an instant inner
      // action, the remaining cycles all finish in this call.
      if (t < 1 && each > 0 && time + kTol < end) {
        inner_->update(progress(time - each * finished_, each));
        return;
      }
      inner_->update(1);
      if (!target_) return;
      inner_->stop();
      if (++finished_ < times_) inner_->startWithTarget(target_);
    }
  }
  void stop() override {
    // The inner action runs only while cycles remain, so a completed repeat does not stop it
    // again.
    if (finished_ < times_ && target_) inner_->stop();
    finished_ = times_;
    IntervalAction::stop();
  }

 private:
  Finite inner_;
  unsigned times_;
  unsigned finished_ = 0;
};

class EaseBounceOut : public IntervalAction {
 public:
  explicit EaseBounceOut(Finite inner)
      : IntervalAction(inner->duration()), inner_(std::move(inner)) {}
  Ref<Action> clone() const override {
    return std::make_shared<EaseBounceOut>(inner_->cloneFinite());
  }
  void startWithTarget(ActionTarget* target) override {
    IntervalAction::startWithTarget(target);
    inner_->startWithTarget(target);
  }
  void update(float t) override { inner_->update(bounceOut(t)); }
  void stop() override {
    if (target_) inner_->stop();
    IntervalAction::stop();
  }

 private:
  Finite inner_;
};

}  // namespace

float bounceOut(float t) {
  if (t <= 0) return 0;
  if (t >= 1) return 1;
  // This is 2.75 squared, so the first parabola reaches 1 at t = 1/2.75 (about 0.364). The curve
  // then dips to 0.75 at 1.5/2.75 and climbs again, so an eased action sees progress that also
  // runs backwards.
  constexpr float k = 7.5625f;
  if (t < 1 / 2.75f) return k * t * t;
  if (t < 2 / 2.75f) {
    t -= 1.5f / 2.75f;
    return k * t * t + 0.75f;
  }
  if (t < 2.5f / 2.75f) {
    t -= 2.25f / 2.75f;
    return k * t * t + 0.9375f;
  }
  t -= 2.625f / 2.75f;
  return k * t * t + 0.984375f;
}

Finite easeBounceOut(Finite inner) {
  if (!inner) return nullptr;
  return std::make_shared<EaseBounceOut>(std::move(inner));
}

Finite spawn(std::vector<Finite> parallel) {
  return std::make_shared<Spawn>(withoutNulls(std::move(parallel)));
}

Finite repeat(Finite inner, unsigned times) {
  if (!inner) return nullptr;
  return std::make_shared<Repeat>(std::move(inner), times);
}

}  // namespace vz::act
