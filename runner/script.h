// Scripted input for --script: one timed event a line.
//
//   T down X Y [F]  finger F goes down at window pixel (X, Y)
//   T move X Y [F]  it moves there
//   T up X Y [F]    it lifts there
//   T key back      the back key is pressed and released
//
// F is the finger's id, a whole number from 0 to kMaxScriptFinger; without
// it the finger is 0, the same finger as the mouse.
// T is seconds of game time since launch, or +S for S seconds after the
// previous line. X Y are window pixels, origin bottom left, y up. A # starts
// a comment to the end of the line; blank lines and comments are skipped.
#pragma once

#include <string>
#include <vector>

#include "engine/base/math.h"

namespace vz::runner {

inline constexpr int kMaxScriptFinger = 9;

struct ScriptEvent {
  enum class Kind { Down, Move, Up, KeyBack };
  double time = 0;
  Kind kind = Kind::Down;
  Vec2 position;   // window pixels (touch events)
  int finger = 0;  // touch events
  int line = 0;
};

// Parses a whole script. On the first bad line returns false and sets
// `error` to "line N: what is wrong".
bool parseScript(const std::string& text, std::vector<ScriptEvent>& out, std::string& error);

}  // namespace vz::runner
