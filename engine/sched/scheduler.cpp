#include "engine/sched/scheduler.h"

#include <algorithm>
#include <limits>
#include <memory>
#include <vector>

#include "engine/base/pointer_set.h"

namespace vz {
namespace {

constexpr double kTimeTolerance = 1e-6;

// True when `w` was made from a real owner (even if it has expired since).
bool refersToSomething(const WeakRef<void>& w) {
  WeakRef<void> empty;
  return w.owner_before(empty) || empty.owner_before(w);
}

}  // namespace

struct Scheduler::Impl {
  struct Timer {
    Callback cb;
    const void* owner = nullptr;
    std::string key;
    double interval = 0;  // 0: every frame
    double delay = 0;     // before the first firing
    unsigned repeat = 0;  // firings after the first
    bool once = false;    // a one-shot delay
    WeakRef<void> life;
    bool hasLife = false;
    double elapsed = 0;
    bool waiting = true;  // the first firing has not happened yet
    unsigned fired = 0;
    bool fresh = false;
    bool dead = false;
  };

  std::vector<std::unique_ptr<Timer>> timers;  // in the order scheduled
  PointerSet pausedOwners;
  bool frameOpen = false;
  bool updating = false;

  Timer* find(const std::string& key, const void* owner) const {
    for (const auto& t : timers)
      if (!t->dead && t->owner == owner && t->key == key) return t.get();
    return nullptr;
  }

  void add(std::unique_ptr<Timer> t) {
    // The same key again replaces the timer (the old one may be running
    // right now, so it is marked and dropped later, not overwritten).
    if (Timer* old = find(t->key, t->owner)) old->dead = true;
    t->hasLife = refersToSomething(t->life);
    t->fresh = frameOpen;
    timers.push_back(std::move(t));
  }

  void compact() {
    std::vector<std::unique_ptr<Timer>> live, dead;
    live.reserve(timers.size());
    for (auto& t : timers) (t->dead ? dead : live).push_back(std::move(t));
    timers.swap(live);
    // `dead` goes last: destroying a callback may release objects that call
    // back into the scheduler.
  }

  // Fires `t` with `dt`; false when the timer is over (or was cancelled).
  bool fire(Timer& t, float dt) {
    ++t.fired;
    t.waiting = false;
    bool last = t.once || (t.repeat != kForever && t.fired > t.repeat);
    if (last) t.dead = true;
    t.cb(dt);
    return !t.dead;
  }

  void run(Timer& t, float dt) {
    t.elapsed += dt;
    if (t.waiting && t.elapsed + kTimeTolerance < t.delay) return;
    if (t.once) {
      fire(t, static_cast<float>(t.delay));
      return;
    }
    if (t.interval <= 0) {
      // Every frame; the first firing after a delay gets the whole wait.
      double d = t.waiting ? t.elapsed : dt;
      t.elapsed = 0;
      fire(t, static_cast<float>(d));
      return;
    }
    if (t.waiting && t.delay > 0) {
      t.elapsed -= t.delay;
      if (!fire(t, static_cast<float>(t.delay))) return;
    }
    // Catch up: once per whole interval elapsed.
    while (t.elapsed + kTimeTolerance >= t.interval) {
      t.elapsed -= t.interval;
      if (!fire(t, static_cast<float>(t.interval))) return;
    }
  }
};

Scheduler::Scheduler() : impl_(std::make_unique<Impl>()) {}
Scheduler::~Scheduler() = default;

void Scheduler::schedule(Callback cb, const void* owner, const std::string& key, float interval,
                         unsigned repeat, float delay, bool paused, WeakRef<void> life) {
  if (!cb) return;
  auto t = std::make_unique<Impl::Timer>();
  t->cb = std::move(cb);
  t->owner = owner;
  t->key = key;
  t->interval = interval > 0 ? interval : 0;
  t->delay = delay > 0 ? delay : 0;
  t->repeat = repeat;
  t->life = std::move(life);
  if (paused) impl_->pausedOwners.insert(owner);
  impl_->add(std::move(t));
}

void Scheduler::scheduleOnce(Callback cb, const void* owner, const std::string& key, float delay,
                             WeakRef<void> life) {
  if (!cb) return;
  auto t = std::make_unique<Impl::Timer>();
  t->cb = std::move(cb);
  t->owner = owner;
  t->key = key;
  t->delay = delay > 0 ? delay : 0;
  t->once = true;
  t->life = std::move(life);
  impl_->add(std::move(t));
}

void Scheduler::unschedule(const std::string& key, const void* owner) {
  if (Impl::Timer* t = impl_->find(key, owner)) t->dead = true;
  if (!impl_->updating) impl_->compact();
}

void Scheduler::unscheduleAllFor(const void* owner) {
  bool any = false;
  for (auto& t : impl_->timers) {
    if (t->owner == owner && !t->dead) {
      t->dead = true;
      any = true;
    }
  }
  impl_->pausedOwners.erase(owner);
  if (any && !impl_->updating) impl_->compact();
}

void Scheduler::unscheduleAll() {
  for (auto& t : impl_->timers) t->dead = true;
  impl_->pausedOwners.clear();
  if (!impl_->updating) impl_->compact();
}

bool Scheduler::isScheduled(const std::string& key, const void* owner) const {
  return impl_->find(key, owner) != nullptr;
}

void Scheduler::pauseTarget(const void* owner) { impl_->pausedOwners.insert(owner); }
void Scheduler::resumeTarget(const void* owner) { impl_->pausedOwners.erase(owner); }

void Scheduler::beginFrame() { impl_->frameOpen = true; }

void Scheduler::update(float dt) {
  auto& m = *impl_;
  m.frameOpen = false;
  bool wasUpdating = m.updating;
  m.updating = true;
  size_t count = m.timers.size();  // timers added by callbacks wait
  for (size_t i = 0; i < count; ++i) {
    Impl::Timer& t = *m.timers[i];
    if (t.dead || m.pausedOwners.contains(t.owner)) continue;
    if (t.fresh) {
      t.fresh = false;
      continue;
    }
    // The owner stays alive while its callback runs, even if the callback
    // removes it from the scene.
    Ref<void> keep;
    if (t.hasLife) {
      keep = t.life.lock();
      if (!keep) {
        t.dead = true;
        continue;
      }
    }
    m.run(t, dt);
  }
  m.updating = wasUpdating;
  if (!wasUpdating) m.compact();
}

double Scheduler::secondsUntilDue() const {
  double soonest = std::numeric_limits<double>::infinity();
  for (const auto& t : impl_->timers) {
    if (t->dead || impl_->pausedOwners.contains(t->owner)) continue;
    if (t->fresh) return 0;
    const bool delayed = t->once || (t->waiting && t->delay > 0);
    if (!delayed && t->interval <= 0) return 0;
    const double wait = (delayed ? t->delay : t->interval) - t->elapsed;
    soonest = std::min(soonest, std::max(0.0, wait));
  }
  return soonest;
}

}  // namespace vz
