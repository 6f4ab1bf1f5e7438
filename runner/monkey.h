// The monkey of --monkey SEED: seeded random taps, drags, two-finger taps,
// drags with a second finger landing and moving meanwhile, quick bursts and
// back keys all over the screen, at a child's pace and
// faster. The same seed gives the same gestures at the same game times. It
// only queues input; it finds crashes and stuck states that no scripted test
// thinks of.
//
// One thing it leaves alone: the "yes" of the title screen's exit question
// (it would end the run, not test anything).
#pragma once

#include <cstdint>
#include <vector>

#include "engine/base/math.h"
#include "engine/base/random.h"

namespace vz {
class EventDispatcher;
}

namespace vz::runner {

class Monkey {
 public:
  explicit Monkey(uint64_t seed);
  // Plans gestures and queues the input due by `gameTime`.
  void queueDue(double gameTime, EventDispatcher& events);
  // Lifts every finger still down (when the monkey stops).
  void release(double gameTime, EventDispatcher& events);

  uint64_t gestures() const { return gestures_; }
  // Input events sent: touches down, moves, lifts and back keys.
  uint64_t events() const { return events_; }

  static constexpr double kShortestGap = 0.05;  // seconds between gestures
  static constexpr double kLongestGap = 1.2;

 private:
  struct Input {
    double at;
    enum Kind { Down, Move, Up, Back } kind;
    int finger;
    Vec2 where;
  };
  void plan(double t);
  void planTap(double t, int finger);
  void planDrag(double t, int finger);
  void planBurst(double t);
  Vec2 anywhere();
  bool wouldQuit(Vec2 p) const;

  Random random_;
  std::vector<Input> due_;  // sorted by time
  double nextGesture_ = 0;
  uint64_t gestures_ = 0;
  uint64_t events_ = 0;
  bool fingerDown_[2] = {false, false};
  Vec2 lastAt_[2];
};

}  // namespace vz::runner
