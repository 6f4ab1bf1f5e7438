// Actions made of actions: sequence, spawn, repeat, repeat for ever, easing.
//
// The composites drive their inner actions by progress (update), not by
// frame time, so the time left over when one step ends flows into the next
// and a whole sequence ends exactly when the sum of its durations says.
// Any inner action may stop the composite from a callback (the target is
// then null): every loop checks for that before going on.
#include <cmath>

#include "engine/action/actions.h"
#include "engine/scene/node.h"

namespace vz::act {
namespace {

constexpr double kTol = IntervalAction::kTimeTolerance;

double totalDuration(const std::vector<Finite>& steps) {
  double sum = 0;
  for (const auto& s : steps) sum += s->duration();
  return sum;
}

std::vector<Finite> cloneAll(const std::vector<Finite>& steps) {
  std::vector<Finite> out;
  out.reserve(steps.size());
  for (const auto& s : steps) out.push_back(s->cloneFinite());
  return out;
}

std::vector<Finite> withoutNulls(std::vector<Finite> steps) {
  std::erase(steps, nullptr);
  return steps;
}

class Sequence : public IntervalAction {
 public:
  explicit Sequence(std::vector<Finite> steps)
      : IntervalAction(static_cast<float>(totalDuration(steps))), steps_(std::move(steps)) {
    double end = 0;
    for (const auto& s : steps_) ends_.push_back(end += s->duration());
  }
  Ref<Action> clone() const override { return std::make_shared<Sequence>(cloneAll(steps_)); }
  void startWithTarget(Node* target) override {
    IntervalAction::startWithTarget(target);
    current_ = -1;
    currentDone_ = true;
  }
  void update(float t) override {
    // At t = 1 every remaining step finishes, whatever rounding says.
    double time = t >= 1 ? ends_.empty() ? 0 : ends_.back() + 1 : t * duration_;
    while (target_) {
      if (!currentDone_) {
        auto& s = steps_[current_];
        double start = ends_[current_] - s->duration();
        if (time + kTol < ends_[current_]) {
          s->update(progress(time - start, s->duration()));
          return;
        }
        s->update(1);
        if (!target_) return;
        currentDone_ = true;
        s->stop();
      }
      if (current_ + 1 >= static_cast<int>(steps_.size())) return;
      ++current_;
      currentDone_ = false;
      steps_[current_]->startWithTarget(target_);
    }
  }
  void stop() override {
    if (!currentDone_ && current_ >= 0) {
      currentDone_ = true;
      steps_[current_]->stop();
    }
    IntervalAction::stop();
  }

 private:
  std::vector<Finite> steps_;
  std::vector<double> ends_;  // end time of each step from the sequence's start
  int current_ = -1;
  bool currentDone_ = true;
};

class Spawn : public IntervalAction {
 public:
  explicit Spawn(std::vector<Finite> parts)
      : IntervalAction(longest(parts)), parts_(std::move(parts)) {}
  Ref<Action> clone() const override { return std::make_shared<Spawn>(cloneAll(parts_)); }
  void startWithTarget(Node* target) override {
    IntervalAction::startWithTarget(target);
    done_.assign(parts_.size(), false);
    for (auto& p : parts_) p->startWithTarget(target);
  }
  void update(float t) override {
    double time = t * duration_;
    for (size_t i = 0; i < parts_.size() && target_; ++i) {
      if (done_[i]) continue;
      float local = t >= 1 ? 1 : progress(time, parts_[i]->duration());
      parts_[i]->update(local);
      if (!target_) return;
      if (local >= 1) {
        done_[i] = true;
        parts_[i]->stop();
      }
    }
  }
  void stop() override {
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
  void startWithTarget(Node* target) override {
    IntervalAction::startWithTarget(target);
    finished_ = 0;
    if (times_ > 0) inner_->startWithTarget(target);
  }
  void update(float t) override {
    double each = inner_->duration();
    double time = t * static_cast<double>(duration_);
    while (finished_ < times_ && target_) {
      double end = each * (finished_ + 1);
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
    if (finished_ < times_ && target_) inner_->stop();
    finished_ = times_;
    IntervalAction::stop();
  }

 private:
  Finite inner_;
  unsigned times_;
  unsigned finished_ = 0;
};

class RepeatForever : public Action {
 public:
  explicit RepeatForever(Finite inner) : inner_(std::move(inner)) {}
  Ref<Action> clone() const override {
    return std::make_shared<RepeatForever>(inner_->cloneFinite());
  }
  void startWithTarget(Node* target) override {
    Action::startWithTarget(target);
    cycleTime_ = 0;
    inner_->startWithTarget(target);
  }
  void step(float dt) override {
    double each = inner_->duration();
    if (each <= 0) {  // an instant body runs once a frame
      runOneCycle();
      return;
    }
    cycleTime_ += dt;
    // Whole cycles that ended in this frame finish, and the rest of the
    // frame's time carries into the cycle that follows.
    while (target_ && cycleTime_ + kTol >= each) {
      cycleTime_ = std::max(0.0, cycleTime_ - each);
      runOneCycle();
    }
    if (target_) inner_->update(static_cast<float>(std::min(1.0, cycleTime_ / each)));
  }
  bool isDone() const override { return false; }
  void stop() override {
    if (target_) inner_->stop();
    Action::stop();
  }

 private:
  void runOneCycle() {
    inner_->update(1);
    if (!target_) return;
    inner_->stop();
    inner_->startWithTarget(target_);
  }
  Finite inner_;
  double cycleTime_ = 0;
};

class EaseBounceOut : public IntervalAction {
 public:
  explicit EaseBounceOut(Finite inner)
      : IntervalAction(inner->duration()), inner_(std::move(inner)) {}
  Ref<Action> clone() const override {
    return std::make_shared<EaseBounceOut>(inner_->cloneFinite());
  }
  void startWithTarget(Node* target) override {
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

Finite sequence(std::vector<Finite> steps) {
  return std::make_shared<Sequence>(withoutNulls(std::move(steps)));
}

Finite spawn(std::vector<Finite> parallel) {
  return std::make_shared<Spawn>(withoutNulls(std::move(parallel)));
}

Finite repeat(Finite inner, unsigned times) {
  if (!inner) return nullptr;
  return std::make_shared<Repeat>(std::move(inner), times);
}

Ref<Action> repeatForever(Finite inner) {
  if (!inner) return nullptr;
  return std::make_shared<RepeatForever>(std::move(inner));
}

}  // namespace vz::act
