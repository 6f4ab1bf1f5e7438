// Sequences and repeat for ever.
//
// A sequence drives its steps by progress (update), not by frame time, so
// the time left over when one step ends flows into the next and the whole
// sequence ends exactly when the sum of its durations says. Any step may
// stop the sequence from a callback (the target is then null): the loop
// checks for that before going on.
//
// Steps that are plain tweens (moves, rotations, scales, fades, waits, show,
// hide, place) that nobody else holds are kept inline as data, and their
// objects let go; a sequence of only such steps is one block, and a repeat
// for ever of it (the idle sway of a picture) holds it inline as well, so a
// node's whole animation is one allocation that a frame reads in one place.
// Other steps (callbacks, nested composites, actions the caller also holds)
// run as the objects they are.
#include <array>
#include <cmath>
#include <type_traits>

#include "engine/action/actions.h"
#include "engine/action/tween.h"
#include "engine/scene/node.h"

namespace vz::act {
namespace {

using act_detail::Tween;
using act_detail::TweenKind;
using act_detail::TweenStart;

constexpr double kTol = IntervalAction::kTimeTolerance;
constexpr int kMaxInlineSteps = 8;
// The kind of a step that runs as an action object of its own.
constexpr uint8_t kObject = 0xff;

// A step as the sequence takes it: a tween kept inline, or an object.
struct StepSource {
  uint8_t kind = kObject;
  Tween tween;  // for an object, only its duration
};

StepSource sourceOf(const Finite& step) {
  StepSource s;
  TweenKind kind;
  // A step someone else holds may be looked at or run again: it stays.
  if (step.use_count() == 1 && act_detail::tweenOf(*step, kind, s.tween)) {
    s.kind = static_cast<uint8_t>(kind);
  } else {
    s.tween.duration = step->duration();
  }
  return s;
}

// The steps of a sequence that are all inline tweens, in its own block.
template <int N>
struct InlineTweens {
  std::array<uint8_t, N> kinds;
  std::array<Tween, N> tweens;

  static constexpr bool kHasObjects = false;
  int size() const { return N; }
  uint8_t kind(int i) const { return kinds[i]; }
  const Tween& tween(int i) const { return tweens[i]; }
  void set(int i, const StepSource& s, const Finite&) {
    kinds[i] = s.kind;
    tweens[i] = s.tween;
  }
  InlineTweens cloned() const { return *this; }
};

// Steps of any number and kind.
struct MixedSteps {
  std::vector<uint8_t> kinds;
  std::vector<Tween> tweens;
  std::vector<Finite> objects;  // null where the step is a tween

  static constexpr bool kHasObjects = true;
  explicit MixedSteps(size_t n) : kinds(n), tweens(n), objects(n) {}
  int size() const { return static_cast<int>(kinds.size()); }
  uint8_t kind(int i) const { return kinds[i]; }
  const Tween& tween(int i) const { return tweens[i]; }
  FiniteAction& object(int i) const { return *objects[i]; }
  void set(int i, const StepSource& s, const Finite& step) {
    kinds[i] = s.kind;
    tweens[i] = s.tween;
    if (s.kind == kObject) objects[i] = step;
  }
  MixedSteps cloned() const {
    MixedSteps copy = *this;
    for (auto& o : copy.objects)
      if (o) o = o->cloneFinite();
    return copy;
  }
};

// What every sequence can do beyond an interval action: give a repeat for
// ever that holds it inline (null when it cannot).
class Sequence : public IntervalAction {
 public:
  using IntervalAction::IntervalAction;
  virtual Ref<Action> inlineRepeatForever() = 0;
};

template <class Steps>
class SequenceOf final : public Sequence {
 public:
  SequenceOf(Steps steps, float duration) : Sequence(duration), steps_(std::move(steps)) {}

  Ref<Action> clone() const override {
    return std::make_shared<SequenceOf>(steps_.cloned(), duration_);
  }
  Ref<Action> inlineRepeatForever() override;

  void startWithTarget(Node* target) override {
    IntervalAction::startWithTarget(target);
    current_ = -1;
    currentDone_ = true;
    end_ = 0;
  }

  void update(float t) override { run(t); }

  // The update, inlined into a repeat for ever that holds the sequence: the
  // hottest code of a frame with many animated pictures. Most frames only
  // move the current step on; that first turn of the loop below is done
  // here, and the rest (steps ending and starting) apart from it.
  [[gnu::always_inline]] void run(float t) {
    if (t < 1 && target_ && !currentDone_) {
      const float d = steps_.tween(current_).duration;
      const double time = t * duration_;
      if (time + kTol < end_) {
        updateStep(current_, progress(time - (end_ - d), d));
        return;
      }
    }
    runThroughSteps(t);
  }

  [[gnu::noinline]] void runThroughSteps(float t) {
    const int n = steps_.size();
    // At t = 1 every remaining step finishes, whatever rounding says.
    const double time = t >= 1 ? n == 0 ? 0 : totalEnd() + 1 : t * duration_;
    while (target_) {
      if (!currentDone_) {
        const float d = steps_.tween(current_).duration;
        const double start = end_ - d;
        if (time + kTol < end_) {
          updateStep(current_, progress(time - start, d));
          return;
        }
        updateStep(current_, 1);
        if (!target_) return;
        currentDone_ = true;
        stopStep(current_);
      }
      if (current_ + 1 >= n) return;
      ++current_;
      currentDone_ = false;
      end_ += steps_.tween(current_).duration;
      startStep(current_);
    }
  }

  void stop() override {
    if (!currentDone_ && current_ >= 0) {
      currentDone_ = true;
      stopStep(current_);
    }
    IntervalAction::stop();
  }

 private:
  TweenKind tweenKind(int i) const { return static_cast<TweenKind>(steps_.kind(i)); }

  void startStep(int i) {
    if constexpr (Steps::kHasObjects) {
      if (steps_.kind(i) == kObject) return steps_.object(i).startWithTarget(target_);
    }
    act_detail::startTween(tweenKind(i), steps_.tween(i), start_, *target_);
  }
  [[gnu::always_inline]] void updateStep(int i, float t) {
    if constexpr (Steps::kHasObjects) {
      if (steps_.kind(i) == kObject) return steps_.object(i).update(t);
    }
    act_detail::applyTween(tweenKind(i), steps_.tween(i), start_, *target_, t);
  }
  void stopStep(int i) {
    if constexpr (Steps::kHasObjects) {
      if (steps_.kind(i) == kObject) steps_.object(i).stop();
    }
  }
  // The end of the last step, summed as the steps are reached.
  double totalEnd() const {
    double end = 0;
    for (int i = 0; i < steps_.size(); ++i) end += steps_.tween(i).duration;
    return end;
  }

  bool currentDone_ = true;
  int current_ = -1;
  double end_ = 0;  // end of the current step from the sequence's start
  TweenStart start_;
  Steps steps_;
};

// Runs its inner action again and again; the time left over when a cycle
// ends flows into the next. `Holder` is the inner action's handle (a Ref),
// or an inline sequence itself.
template <class Holder>
class RepeatForeverOf final : public Action {
 public:
  explicit RepeatForeverOf(Holder inner) : inner_(std::move(inner)) {}
  Ref<Action> clone() const override { return repeatForever(inner().cloneFinite()); }
  void startWithTarget(Node* target) override {
    Action::startWithTarget(target);
    cycleTime_ = 0;
    inner().startWithTarget(target);
  }
  void step(float dt) override {
    double each = inner().duration();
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
    if (target_) updateInner(static_cast<float>(std::min(1.0, cycleTime_ / each)));
  }
  bool isDone() const override { return false; }
  bool canFinish() const override { return false; }
  void stop() override {
    if (target_) inner().stop();
    Action::stop();
  }

 private:
  static constexpr bool kInline = !std::is_same_v<Holder, Finite>;
  // The inline sequence by its own (final) type, so its calls are direct.
  auto& inner() {
    if constexpr (kInline) {
      return inner_;
    } else {
      return *inner_;
    }
  }
  const auto& inner() const {
    if constexpr (kInline) {
      return inner_;
    } else {
      return *inner_;
    }
  }

  [[gnu::always_inline]] void updateInner(float t) {
    if constexpr (kInline) {
      inner_.run(t);
    } else {
      inner_->update(t);
    }
  }

  [[gnu::noinline]] void runOneCycle() {
    updateInner(1);
    if (!target_) return;
    inner().stop();
    inner().startWithTarget(target_);
  }

  double cycleTime_ = 0;
  Holder inner_;
};

template <class Steps>
Ref<Action> SequenceOf<Steps>::inlineRepeatForever() {
  if constexpr (Steps::kHasObjects) {
    return nullptr;
  } else {
    return std::make_shared<RepeatForeverOf<SequenceOf>>(std::move(*this));
  }
}

// `fill` called with the inline steps of `count` (1 to N) tweens.
template <int N, class Fill>
Finite inlineOfSize(int count, Fill& fill) {
  if constexpr (N > 1) {
    if (count < N) return inlineOfSize<N - 1>(count, fill);
  }
  return fill(InlineTweens<N>{});
}

// Builds the sequence of `n` steps (nulls are skipped).
Finite buildSequence(const Finite* steps, size_t n) {
  std::vector<const Finite*> given;
  given.reserve(n);
  double sum = 0;
  bool allInline = true;
  std::vector<StepSource> sources;
  sources.reserve(n);
  for (size_t i = 0; i < n; ++i) {
    if (!steps[i]) continue;
    given.push_back(&steps[i]);
    sources.push_back(sourceOf(steps[i]));
    sum += steps[i]->duration();
    allInline = allInline && sources.back().kind != kObject;
  }
  const auto duration = static_cast<float>(sum);
  const int count = static_cast<int>(given.size());
  auto fill = [&](auto steps) {
    for (int i = 0; i < count; ++i) steps.set(i, sources[i], *given[i]);
    return std::make_shared<SequenceOf<decltype(steps)>>(std::move(steps), duration);
  };
  if (allInline && count > 0 && count <= kMaxInlineSteps)
    return inlineOfSize<kMaxInlineSteps>(count, fill);
  return fill(MixedSteps(given.size()));
}

}  // namespace

Finite sequence(std::vector<Finite> steps) { return buildSequence(steps.data(), steps.size()); }

Finite sequence(std::initializer_list<Finite> steps) {
  return buildSequence(steps.begin(), steps.size());
}

Ref<Action> repeatForever(Finite inner) {
  if (!inner) return nullptr;
  // A sequence nobody else holds goes inline.
  if (inner.use_count() == 1) {
    if (auto* s = dynamic_cast<Sequence*>(inner.get())) {
      if (Ref<Action> inlined = s->inlineRepeatForever()) return inlined;
    }
  }
  return std::make_shared<RepeatForeverOf<Finite>>(std::move(inner));
}

}  // namespace vz::act
