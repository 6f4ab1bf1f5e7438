// Plays a parsed script into the engine: each event is queued in the first
// frame that starts at or after its time. A script touch's id is its finger
// (0 when the line names none, like the mouse).
#pragma once

#include <functional>
#include <vector>

#include "runner/script.h"

namespace vz {
class EventDispatcher;
}

namespace vz::runner {

class ScriptPlayer {
 public:
  using ToPoints = std::function<Vec2(Vec2 windowPixels)>;
  ScriptPlayer(std::vector<ScriptEvent> events, ToPoints toPoints);

  // Queues every event whose time is at or before `gameTime`.
  void queueDue(double gameTime, EventDispatcher& dispatcher);
  bool finished() const { return next_ >= events_.size(); }

 private:
  std::vector<ScriptEvent> events_;
  ToPoints toPoints_;
  size_t next_ = 0;
};

}  // namespace vz::runner
