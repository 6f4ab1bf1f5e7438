// Timers: per-frame callbacks, interval timers with catch-up, one-shot
// delays. Deterministic order: timers fire in the order they were scheduled.
#pragma once

#include <functional>
#include <limits>
#include <memory>
#include <string>

#include "engine/base/ref.h"

namespace vz {

class Scheduler {
 public:
  using Callback = std::function<void(float dt)>;
  static constexpr unsigned kForever = std::numeric_limits<unsigned>::max();

  Scheduler();
  ~Scheduler();

  // `owner` groups timers for unscheduling; `life` (optional) drops the timer
  // once it expires. interval 0 = every frame (dt = the frame time); otherwise
  // it fires once per whole elapsed interval (dt = the interval), catching up
  // several times in one long frame. `repeat` = firings after the first.
  void schedule(Callback cb, const void* owner, const std::string& key, float interval,
                unsigned repeat, float delay, bool paused = false, WeakRef<void> life = {});
  void scheduleOnce(Callback cb, const void* owner, const std::string& key, float delay,
                    WeakRef<void> life = {});
  void unschedule(const std::string& key, const void* owner);
  void unscheduleAllFor(const void* owner);
  void unscheduleAll();
  bool isScheduled(const std::string& key, const void* owner) const;
  void pauseTarget(const void* owner);
  void resumeTarget(const void* owner);

  // Marks the start of a frame (its game time has advanced). Timers
  // scheduled from then until update() start counting at this frame's time:
  // they neither fire nor count time in this frame's update.
  void beginFrame();
  // Fires what is due. Timers scheduled from inside a callback start
  // counting with the next frame; unscheduling from inside one is safe.
  void update(float dt);
  // Game seconds until the next timer fires (0: one fires every frame, or a
  // timer scheduled in this frame starts counting with the next); infinity
  // when no timer waits. Paused owners' timers wait for nothing.
  double secondsUntilDue() const;

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace vz
