/*
 * Drives a bare Scheduler by hand through update(), with no director or nodes, so each test
 * decides exactly how much time passes. Callbacks made by note() append their name and the time
 * they were given to a shared log, and the tests compare that log or count its entries. A timer is
 * identified by its key together with its owner's address. The tests cover timing first, then
 * changes made from inside callbacks, and last pausing and expired owners.
 */
#include "engine/sched/scheduler.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace vz {
namespace {

constexpr unsigned kForever = Scheduler::kForever;

// Compared with exact float equality. This works because a timer hands over the very value it was
// scheduled with, or the frame time itself, not a computed sum.
struct Firing {
  std::string who;
  float dt;
  bool operator==(const Firing&) const = default;
};

class SchedulerTest : public ::testing::Test {
 protected:
  Scheduler::Callback note(const std::string& who) {
    return [this, who](float dt) { log.push_back({who, dt}); };
  }
  int count(const std::string& who) const {
    int n = 0;
    for (const auto& f : log) n += f.who == who;
    return n;
  }
  Scheduler s;
  std::vector<Firing> log;
  int owner = 0, other = 0;  // addresses stand for owners
};

TEST_F(SchedulerTest, IntervalTimerCatchesUpOncePerWholeInterval) {
  s.schedule(note("t"), &owner, "t", 0.1f, kForever, 0);
  // 0.35 s holds three whole intervals and leaves 0.05 s over. Adding 0.04 s is not enough, the
  // next 0.01 s completes the fourth, and 2 s more bring twenty, 24 in all.
  s.update(0.35f);
  EXPECT_EQ(log, (std::vector<Firing>{{"t", 0.1f}, {"t", 0.1f}, {"t", 0.1f}}));
  s.update(0.04f);
  EXPECT_EQ(count("t"), 3);
  s.update(0.01f);  // 0.40 s in all
  EXPECT_EQ(count("t"), 4);
  s.update(2.0f);
  EXPECT_EQ(count("t"), 24);
}

TEST_F(SchedulerTest, RepeatCountsTheFiringsAfterTheFirstAndDelayComesFirst) {
  // Interval 0.5 s, 2 repeats, delay 1 s. The delay leads straight to the first firing, without an
  // interval on top. The 5 s update has room for ten more, but the repeat count stops it at 1 + 2
  // = 3 and the timer is removed.
  s.schedule(note("r"), &owner, "r", 0.5f, 2, 1.0f);
  s.update(0.9f);
  EXPECT_EQ(count("r"), 0);
  s.update(0.1f);  // the delay is over
  EXPECT_EQ(count("r"), 1);
  s.update(5);
  EXPECT_EQ(count("r"), 3);
  EXPECT_FALSE(s.isScheduled("r", &owner));
}

TEST_F(SchedulerTest, OneShotFiresOnceAfterItsDelay) {
  s.scheduleOnce(note("once"), &owner, "once", 0.3f);
  s.update(0.2f);
  EXPECT_TRUE(log.empty());
  s.update(0.2f);
  s.update(1);
  // The callback receives its delay of 0.3, not the 0.4 s that had really passed.
  EXPECT_EQ(log, (std::vector<Firing>{{"once", 0.3f}}));
  EXPECT_FALSE(s.isScheduled("once", &owner));
}

TEST_F(SchedulerTest, PerFrameCallbacksGetTheFrameTimeInScheduleOrder) {
  // An interval of 0 means once per update, with the frame time passed on. The order follows
  // scheduling, across different owners.
  s.schedule(note("b"), &other, "b", 0, kForever, 0);
  s.schedule(note("a"), &owner, "a", 0, kForever, 0);
  s.update(0.016f);
  s.update(0.05f);
  EXPECT_EQ(log, (std::vector<Firing>{{"b", 0.016f}, {"a", 0.016f}, {"b", 0.05f}, {"a", 0.05f}}));
}

TEST_F(SchedulerTest, UnschedulingFromInsideACallbackIsSafe) {
  s.schedule(
      [this](float) {
        // The log is written after the timer has removed itself, through the captured this, so the
        // scheduler must keep the callback alive until it returns.
        s.unschedule("self", &owner);
        log.push_back({"self", 0});
      },
      &owner, "self", 0.1f, kForever, 0);
  // Runs before "victim" in the same update, so the removal must take effect at once and not from
  // the next frame.
  s.schedule([this](float) { s.unscheduleAllFor(&other); }, &owner, "killer", 0, kForever, 0);
  s.schedule(note("victim"), &other, "victim", 0, kForever, 0);
  s.update(1.0f);  // "self" would catch up ten times
  EXPECT_EQ(count("self"), 1);
  EXPECT_EQ(count("victim"), 0);
  s.update(1.0f);
  EXPECT_EQ(count("self"), 1);
}

TEST_F(SchedulerTest, RescheduleFromInsideItsOwnCallbackReplacesIt) {
  int runs = 0;
  s.schedule(
      [&](float) {
        // Same key and same owner, so the new callback takes the old one's place. It first runs in
        // the following update: of three updates, one goes to the old callback and two to
        // "second".
        if (++runs == 1) s.schedule(note("second"), &owner, "k", 0, kForever, 0);
      },
      &owner, "k", 0, kForever, 0);
  s.update(0.1f);
  s.update(0.1f);
  s.update(0.1f);
  EXPECT_EQ(runs, 1);
  EXPECT_EQ(count("second"), 2);
}

TEST_F(SchedulerTest, TimersScheduledInAFrameStartCountingAfterIt) {
  s.schedule(
      [this](float) {
        // A delay of 0 still means the next update, not the running one, so a callback that
        // schedules more work cannot keep one frame going.
        if (!s.isScheduled("late", &owner)) s.scheduleOnce(note("late"), &owner, "late", 0);
      },
      &owner, "spawner", 0, 0, 0);
  s.update(0.1f);
  EXPECT_EQ(count("late"), 0);
  s.update(0.1f);
  EXPECT_EQ(count("late"), 1);

  // Scheduled after the frame began (by input), before the timers ran.
  s.beginFrame();
  // beginFrame() marks the frame as begun, so its 0.1 s does not count for this timer although
  // update() comes later.
  s.schedule(note("fresh"), &other, "fresh", 0.1f, kForever, 0);
  s.update(0.1f);
  EXPECT_EQ(count("fresh"), 0);
  s.update(0.1f);
  EXPECT_EQ(count("fresh"), 1);
}

TEST_F(SchedulerTest, PausedOwnersHoldTheirTimers) {
  s.schedule(note("p"), &owner, "p", 0.1f, kForever, 0, /*paused=*/true);
  s.update(1);
  EXPECT_EQ(count("p"), 0);
  // The second spent paused would have been worth ten firings. It is not made up: 0.1 s after
  // resuming there is one.
  s.resumeTarget(&owner);
  s.update(0.1f);
  EXPECT_EQ(count("p"), 1);
  s.pauseTarget(&owner);
  s.update(1);
  EXPECT_EQ(count("p"), 1);
}

TEST_F(SchedulerTest, TimerOfAnExpiredOwnerIsDropped) {
  auto life = std::make_shared<int>(0);
  // The scheduler must hold the last argument weakly, or the reset below would not let the owner
  // expire. The timer is then dropped without an unschedule call.
  s.schedule(note("l"), life.get(), "l", 0, kForever, 0, false, life);
  s.update(0.1f);
  life.reset();
  s.update(0.1f);
  EXPECT_EQ(count("l"), 1);
}

}  // namespace
}  // namespace vz
