/*
 * Plays random gestures as timed touch and key events. When nothing is planned and the pause has
 * passed, a gesture is drawn by weight and laid out in full as events with their times; later
 * calls send whatever has come due. The random draws all happen while planning, so adding,
 * removing or reordering one changes what every seed plays from there on.
 */
#include "runner/monkey.h"

#include <algorithm>

#include "engine/base/trace.h"
#include "engine/event/event_dispatcher.h"
#include "engine/scene/director.h"
#include "runner/scene_look.h"

namespace vz::runner {

namespace {
// Gestures and how often the monkey makes them (weights).
enum Gesture { kTap, kDrag, kTwoFingers, kDragWithPalm, kBurst, kBackKey };
struct GestureWeight {
  Gesture gesture;
  int weight;
};
constexpr GestureWeight kGestures[] = {
    {kTap, 50}, {kDrag, 30}, {kTwoFingers, 8}, {kDragWithPalm, 8}, {kBurst, 7}, {kBackKey, 5},
};
constexpr double kMoveEvery = 1.0 / 30;
constexpr double kTapHoldMin = 0.03, kTapHoldMax = 0.3;
constexpr double kDragMin = 0.15, kDragMax = 1.5;
constexpr float kJitter = 12;
constexpr int kBurstTaps = 6;
constexpr double kPalmAfter = 0.1;
// The exit question's "yes" on the title screen ends the game.
constexpr auto kQuitButtons = {"BT_YES.png"};
}  // namespace

Monkey::Monkey(uint64_t seed) : random_(seed) {}

Vec2 Monkey::anywhere() {
  Size s = Director::shared().visibleSize();
  return {static_cast<float>(random_.uniform01() * s.width),
          static_cast<float>(random_.uniform01() * s.height)};
}

bool Monkey::wouldQuit(Vec2 p) const {
  // Looked up when a press is about to be sent, not when it was planned, because the question may
  // have opened in between.
  Node* yes = findShowing(kQuitButtons);
  return yes && boxOnScreen(*yes).containsPoint(p);
}

void Monkey::planTap(double t, int finger) {
  Vec2 p = anywhere();
  double hold = kTapHoldMin + random_.uniform01() * (kTapHoldMax - kTapHoldMin);
  due_.push_back({t, Input::Down, finger, p});
  due_.push_back({t + hold, Input::Up, finger, p});
}

void Monkey::planDrag(double t, int finger) {
  Vec2 from = anywhere(), to = anywhere();
  double length = kDragMin + random_.uniform01() * (kDragMax - kDragMin);
  due_.push_back({t, Input::Down, finger, from});
  // A drag of 0.51 s gets 15 moves, the last at 0.5 s, and lifts at about 0.543 s. The extra step
  // before the lift keeps it behind the last move.
  int moves = std::max(1, static_cast<int>(length / kMoveEvery));
  for (int i = 1; i <= moves; ++i) {
    float f = static_cast<float>(i) / moves;
    Vec2 p = from + (to - from) * f + Vec2(random_.minus1To1(), random_.minus1To1()) * kJitter;
    due_.push_back({t + i * kMoveEvery, Input::Move, finger, p});
  }
  due_.push_back({t + length + kMoveEvery, Input::Up, finger, to});
}

void Monkey::planBurst(double t) {
  for (int i = 0; i < kBurstTaps; ++i) planTap(t + i * 0.08, 0);
}

void Monkey::plan(double t) {
  int total = 0;
  for (const auto& g : kGestures) total += g.weight;
  // The weights add up to 108. A pick of 60 is past the 50 of kTap, becomes 10 and lands in the 30
  // of kDrag.
  int pick = random_.uniformInt(0, total - 1);
  Gesture gesture = kTap;
  for (const auto& g : kGestures) {
    if (pick < g.weight) {
      gesture = g.gesture;
      break;
    }
    pick -= g.weight;
  }
  double end = t;
  switch (gesture) {
    case kTap:
      planTap(t, 0);
      break;
    case kDrag:
      planDrag(t, 0);
      break;
    case kDragWithPalm:
      // A second finger lands, moves and lifts while the first still drags
      // (a palm on a tablet): it must not take what the first one holds.
      planDrag(t, 0);
      planDrag(t + kPalmAfter, 1);
      break;
    case kTwoFingers:
      planTap(t, 0);
      planTap(t + 0.02, 1);
      break;
    case kBurst:
      planBurst(t);
      break;
    case kBackKey:
      due_.push_back({t, Input::Back, 0, {}});
      break;
  }
  // The pause is counted from the last event of this gesture, so gestures do not overlap.
  for (const Input& in : due_) end = std::max(end, in.at);
  // Two-finger gestures are planned one finger after the other, so their times are mixed, while
  // queueDue stops at the first event that is not yet due. The stable sort keeps events of equal
  // time in planned order.
  std::stable_sort(due_.begin(), due_.end(),
                   [](const Input& a, const Input& b) { return a.at < b.at; });
  ++gestures_;
  nextGesture_ = end + kShortestGap + random_.uniform01() * (kLongestGap - kShortestGap);
}

void Monkey::queueDue(double t, EventDispatcher& events) {
  if (due_.empty() && t >= nextGesture_) plan(t);
  size_t n = 0;
  for (; n < due_.size() && due_[n].at <= t; ++n) {
    const Input& in = due_[n];
    switch (in.kind) {
      case Input::Down:
        // A press on the quitting button is left out.
        if (wouldQuit(in.where)) continue;
        events.queueTouch(TouchPhase::Began, in.finger, in.where);
        fingerDown_[in.finger] = true;
        break;
      case Input::Move:
        // When the press of a drag was left out, its moves and its lift are dropped here and
        // below. The continue still advances n, so they are erased with the sent events but not
        // counted.
        if (!fingerDown_[in.finger]) continue;
        events.queueTouch(TouchPhase::Moved, in.finger, in.where);
        break;
      case Input::Up:
        if (!fingerDown_[in.finger]) continue;
        events.queueTouch(TouchPhase::Ended, in.finger, in.where);
        fingerDown_[in.finger] = false;
        break;
      case Input::Back:
        events.queueKey(KeyCode::Back, false);
        events.queueKey(KeyCode::Back, true);
        trace::emit("monkey", {{"do", "back"}});
        break;
    }
    ++events_;
    // Kept so that release can lift the finger where it was last seen.
    lastAt_[in.finger] = in.where;
  }
  due_.erase(due_.begin(), due_.begin() + static_cast<long>(n));
}

void Monkey::release(double, EventDispatcher& events) {
  for (int f = 0; f < 2; ++f) {
    if (fingerDown_[f]) {
      events.queueTouch(TouchPhase::Ended, f, lastAt_[f]);
      ++events_;
    }
    fingerDown_[f] = false;
  }
  // Drops the rest of the gesture, so a monkey that is started again begins with a new one.
  due_.clear();
}

}  // namespace vz::runner
