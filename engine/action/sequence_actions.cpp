// Sequences and repeat for ever.
//
// A sequence drives its steps by progress (update), not by frame time, so
// the time left over when one step ends flows into the next and the whole
// sequence ends exactly when the sum of its durations says. Any step may
// stop the sequence from a callback (the target is then null): the loop
// checks for that before going on.
//
// Steps that are plain tweens (moves, rotations, scales, fades, waits, show,
// hide, place) that nobody else holds are kept as data, and their objects
// let go. A sequence of only such steps reads them from one immutable table,
// shared by its clones, by the repeat for ever made of it and by sequences
// built with the very same steps; a repeat for ever of such a sequence (the
// idle sway of a picture) is one small block with the sequence's place in
// it, so a frame reads a node's whole animation in one place. Other steps
// (callbacks, nested composites, actions the caller also holds) run as the
// objects they are.
#include <algorithm>
#include <array>
#include <bit>
#include <cmath>

#include "engine/action/action_target.h"
#include "engine/action/actions.h"
#include "engine/action/tween.h"

namespace vz::act {
namespace {

using act_detail::Tween;
using act_detail::TweenKind;
using act_detail::TweenStart;

constexpr double kTol = IntervalAction::kTimeTolerance;
constexpr int kMaxTableSteps = 8;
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

// One step of a table: its tween and kind, and where it ends counted from
// the sequence's start (the durations up to it, added in order, as running
// through the steps one by one would add them).
struct TableRow {
  Tween tween;
  uint8_t kind = 0;
  double end = 0;
};

// The steps of a sequence of only inline tweens. Never changed once built.
struct TweenTable {
  int count = 0;
  std::array<TableRow, kMaxTableSteps> rows{};

  bool sameSteps(const TweenTable& other) const {
    if (count != other.count) return false;
    for (int i = 0; i < count; ++i) {
      const TableRow &x = rows[i], &y = other.rows[i];
      // Bit for bit: a step of -0 degrees is not one of 0.
      if (x.kind != y.kind ||
          std::bit_cast<uint32_t>(x.tween.duration) != std::bit_cast<uint32_t>(y.tween.duration) ||
          std::bit_cast<uint32_t>(x.tween.a) != std::bit_cast<uint32_t>(y.tween.a) ||
          std::bit_cast<uint32_t>(x.tween.b) != std::bit_cast<uint32_t>(y.tween.b))
        return false;
    }
    return true;
  }

  size_t hash() const {
    uint64_t h = 1469598103934665603ull ^ static_cast<uint64_t>(count);
    auto mix = [&h](uint32_t v) { h = (h ^ v) * 1099511628211ull; };
    for (int i = 0; i < count; ++i) {
      mix(rows[i].kind);
      mix(std::bit_cast<uint32_t>(rows[i].tween.duration));
      mix(std::bit_cast<uint32_t>(rows[i].tween.a));
      mix(std::bit_cast<uint32_t>(rows[i].tween.b));
    }
    return static_cast<size_t>(h ^ (h >> 29));
  }
};

// The table of `table`'s steps: one built a moment ago on this thread with
// the same steps (many pictures given the same animation then read one
// table), or this one. The recent tables are remembered by weak handles in
// a small direct-mapped cache: it never grows and keeps no table in use
// (the memory of a table nobody uses any more stays until its slot is
// taken: at most 64 small blocks a thread).
Ref<const TweenTable> sharedTable(const TweenTable& table) {
  thread_local std::array<std::weak_ptr<const TweenTable>, 64> recent;
  std::weak_ptr<const TweenTable>& slot = recent[table.hash() % recent.size()];
  if (Ref<const TweenTable> known = slot.lock(); known && known->sameSteps(table)) return known;
  auto made = std::make_shared<const TweenTable>(table);
  slot = made;
  return made;
}

// The steps of a sequence that are all inline tweens: its shared table.
struct TableSteps {
  Ref<const TweenTable> table;

  static constexpr bool kHasObjects = false;
  int size() const { return table->count; }
  uint8_t kind(int i) const { return table->rows[i].kind; }
  const Tween& tween(int i) const { return table->rows[i].tween; }
  double end(int i) const { return table->rows[i].end; }
  TableSteps cloned() const { return *this; }
};

// Steps of any number and kind.
struct MixedSteps {
  std::vector<uint8_t> kinds;
  std::vector<Tween> tweens;
  std::vector<double> ends;
  std::vector<Finite> objects;  // null where the step is a tween

  static constexpr bool kHasObjects = true;
  explicit MixedSteps(size_t n) : kinds(n), tweens(n), ends(n), objects(n) {}
  int size() const { return static_cast<int>(kinds.size()); }
  uint8_t kind(int i) const { return kinds[i]; }
  const Tween& tween(int i) const { return tweens[i]; }
  double end(int i) const { return ends[i]; }
  FiniteAction& object(int i) const { return *objects[i]; }
  // Steps are set in order, first to last.
  void set(int i, const StepSource& s, const Finite& step) {
    kinds[i] = s.kind;
    tweens[i] = s.tween;
    ends[i] = (i == 0 ? 0.0 : ends[i - 1]) + s.tween.duration;
    if (s.kind == kObject) objects[i] = step;
  }
  MixedSteps cloned() const {
    MixedSteps copy = *this;
    for (auto& o : copy.objects)
      if (o) o = o->cloneFinite();
    return copy;
  }
};

// Where a running sequence is: the step that runs (-1 before the first),
// whether it has finished, and what it noted at its start.
struct Cursor {
  int current = -1;
  bool currentDone = true;
  TweenStart start;

  void restart() {
    current = -1;
    currentDone = true;
  }
};

template <class Steps>
void startStep(const Steps& steps, Cursor& c, ActionTarget* target) {
  const int i = c.current;
  if constexpr (Steps::kHasObjects) {
    if (steps.kind(i) == kObject) return steps.object(i).startWithTarget(target);
  }
  act_detail::startTween(static_cast<TweenKind>(steps.kind(i)), steps.tween(i), c.start, *target);
}

template <class Steps>
[[gnu::always_inline]] inline void updateStep(const Steps& steps, const Cursor& c,
                                              ActionTarget* target, float t) {
  const int i = c.current;
  if constexpr (Steps::kHasObjects) {
    if (steps.kind(i) == kObject) return steps.object(i).update(t);
  }
  act_detail::applyTween(static_cast<TweenKind>(steps.kind(i)), steps.tween(i), c.start, *target,
                         t);
}

template <class Steps>
void stopCurrent(const Steps& steps, Cursor& c) {
  if (c.currentDone || c.current < 0) return;
  c.currentDone = true;
  if constexpr (Steps::kHasObjects) {
    if (steps.kind(c.current) == kObject) steps.object(c.current).stop();
  }
}

// Runs the steps from where the cursor is to progress t of the sequence's
// `duration`: the steps that end before it finish, the one it falls in is
// updated. `target` is the action's own, null once a step stopped it.
template <class Steps>
[[gnu::noinline]] void runThroughSteps(const Steps& steps, Cursor& c, float duration,
                                       ActionTarget* const& target, float t) {
  const int n = steps.size();
  // At t = 1 every remaining step finishes, whatever rounding says.
  const double time = t >= 1 ? n == 0 ? 0 : steps.end(n - 1) + 1 : t * duration;
  while (target) {
    if (!c.currentDone) {
      const float d = steps.tween(c.current).duration;
      const double end = steps.end(c.current);
      const double start = end - d;
      if (time + kTol < end) {
        updateStep(steps, c, target, IntervalAction::progress(time - start, d));
        return;
      }
      updateStep(steps, c, target, 1);
      if (!target) return;
      c.currentDone = true;
      if constexpr (Steps::kHasObjects) {
        if (steps.kind(c.current) == kObject) steps.object(c.current).stop();
      }
    }
    if (c.current + 1 >= n) return;
    ++c.current;
    c.currentDone = false;
    startStep(steps, c, target);
  }
}

// The same, for the hottest code of a frame with many animated pictures:
// most frames only move the current step on; that first turn of the loop
// above is done here, inline, and the rest (steps ending and starting)
// apart from it.
template <class Steps>
[[gnu::always_inline]] inline void runSequence(const Steps& steps, Cursor& c, float duration,
                                               ActionTarget* const& target, float t) {
  if (t < 1 && target && !c.currentDone) {
    const float d = steps.tween(c.current).duration;
    const double end = steps.end(c.current);
    const double time = t * duration;
    if (time + kTol < end) {
      updateStep(steps, c, target, IntervalAction::progress(time - (end - d), d));
      return;
    }
  }
  runThroughSteps(steps, c, duration, target, t);
}

// Moves a repeat for ever of a body lasting `each` on by dt: the cycles
// that ended in this frame finish (`endCycle`), and the rest of the frame's
// time carries into the cycle that follows (`runAt` its progress). An
// instant body runs once a frame. `target` is the repeat's own, null once
// it was stopped.
template <class EndCycle, class RunAt>
[[gnu::always_inline]] inline void repeatStep(double each, double& cycleTime,
                                              ActionTarget* const& target, float dt,
                                              EndCycle endCycle, RunAt runAt) {
  if (each <= 0) {
    endCycle();
    return;
  }
  cycleTime += dt;
  while (target && cycleTime + kTol >= each) {
    cycleTime = std::max(0.0, cycleTime - each);
    endCycle();
  }
  if (target) runAt(static_cast<float>(std::min(1.0, cycleTime / each)));
}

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

  void startWithTarget(ActionTarget* target) override {
    IntervalAction::startWithTarget(target);
    cursor_.restart();
  }
  void update(float t) override { runSequence(steps_, cursor_, duration_, target_, t); }
  void stop() override {
    stopCurrent(steps_, cursor_);
    IntervalAction::stop();
  }

 private:
  Cursor cursor_;
  Steps steps_;
};

// A repeat for ever of a sequence of inline tweens, with the sequence's
// place held in it: one block of 64 bytes that a frame reads (and the
// shared table). It runs exactly as the repeat below runs such a sequence.
class TweenLoop final : public Action {
 public:
  TweenLoop(Ref<const TweenTable> table, float duration)
      : duration_(duration), steps_{std::move(table)} {}
  Ref<Action> clone() const override {
    return std::make_shared<TweenLoop>(steps_.table, duration_);
  }
  void startWithTarget(ActionTarget* target) override {
    Action::startWithTarget(target);
    cycleTime_ = 0;
    cursor_.restart();
  }
  void step(float dt) override {
    repeatStep(
        duration_, cycleTime_, target_, dt, [this] { runOneCycle(); },
        [this](float t) { runSequence(steps_, cursor_, duration_, target_, t); });
  }
  bool isDone() const override { return false; }
  bool canFinish() const override { return false; }
  void stop() override {
    stopCurrent(steps_, cursor_);
    Action::stop();
  }

 private:
  // Finishes the cycle's steps and starts the sequence again (tweens need
  // nothing at their stop).
  [[gnu::noinline]] void runOneCycle() {
    runSequence(steps_, cursor_, duration_, target_, 1);
    if (!target_) return;
    cursor_.restart();
  }

  float duration_;
  Cursor cursor_;
  double cycleTime_ = 0;
  TableSteps steps_;
};

// Runs its inner action again and again; the time left over when a cycle
// ends flows into the next.
class RepeatForever final : public Action {
 public:
  explicit RepeatForever(Finite inner) : inner_(std::move(inner)) {}
  Ref<Action> clone() const override { return repeatForever(inner_->cloneFinite()); }
  void startWithTarget(ActionTarget* target) override {
    Action::startWithTarget(target);
    cycleTime_ = 0;
    inner_->startWithTarget(target);
  }
  void step(float dt) override {
    repeatStep(
        inner_->duration(), cycleTime_, target_, dt, [this] { runOneCycle(); },
        [this](float t) { inner_->update(t); });
  }
  bool isDone() const override { return false; }
  bool canFinish() const override { return false; }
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

  double cycleTime_ = 0;
  Finite inner_;
};

template <class Steps>
Ref<Action> SequenceOf<Steps>::inlineRepeatForever() {
  if constexpr (Steps::kHasObjects) {
    return nullptr;
  } else {
    return std::make_shared<TweenLoop>(steps_.table, duration_);
  }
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
  if (allInline && count > 0 && count <= kMaxTableSteps) {
    TweenTable table;
    table.count = count;
    double end = 0;
    for (int i = 0; i < count; ++i) {
      end += sources[i].tween.duration;
      table.rows[i] = {sources[i].tween, sources[i].kind, end};
    }
    return std::make_shared<SequenceOf<TableSteps>>(TableSteps{sharedTable(table)}, duration);
  }
  MixedSteps mixed(given.size());
  for (int i = 0; i < count; ++i) mixed.set(i, sources[i], *given[i]);
  return std::make_shared<SequenceOf<MixedSteps>>(std::move(mixed), duration);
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
  return std::make_shared<RepeatForever>(std::move(inner));
}

}  // namespace vz::act
