#include "runner/script_player.h"

#include "engine/event/event_dispatcher.h"

namespace vz::runner {
namespace {

// Game time is a sum of float steps; an event due at 1.0 must not wait a
// frame because sixty steps of 1/60 add up to 0.99999.
constexpr double kTimeSlack = 1e-6;

struct TouchKind {
  ScriptEvent::Kind kind;
  TouchPhase phase;
};

constexpr TouchKind kTouchKinds[] = {
    {ScriptEvent::Kind::Down, TouchPhase::Began},
    {ScriptEvent::Kind::Move, TouchPhase::Moved},
    {ScriptEvent::Kind::Up, TouchPhase::Ended},
};

}  // namespace

ScriptPlayer::ScriptPlayer(std::vector<ScriptEvent> events, ToPoints toPoints)
    : events_(std::move(events)), toPoints_(std::move(toPoints)) {}

void ScriptPlayer::queueDue(double gameTime, EventDispatcher& dispatcher) {
  for (; next_ < events_.size() && events_[next_].time <= gameTime + kTimeSlack; ++next_) {
    const ScriptEvent& e = events_[next_];
    if (e.kind == ScriptEvent::Kind::KeyBack) {
      dispatcher.queueKey(KeyCode::Back, false);
      dispatcher.queueKey(KeyCode::Back, true);
      continue;
    }
    for (const auto& t : kTouchKinds)
      if (t.kind == e.kind) dispatcher.queueTouch(t.phase, e.finger, toPoints_(e.position));
  }
}

}  // namespace vz::runner
