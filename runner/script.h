// Scripted input for --script: one timed event a line.
//
//   T down X Y     a finger goes down at window pixel (X, Y)
//   T move X Y     it moves there
//   T up X Y       it lifts there
//   T key back     the back key is pressed and released
//
// T is seconds of game time since launch, or +S for S seconds after the
// previous line. X Y are window pixels, origin bottom left, y up. A # starts
// a comment to the end of the line; blank lines and comments are skipped.
#pragma once

#include <string>
#include <vector>

#include "engine/base/math.h"

namespace vz::runner {

struct ScriptEvent {
  enum class Kind { Down, Move, Up, KeyBack };
  double time = 0;
  Kind kind = Kind::Down;
  Vec2 position;  // window pixels (touch events)
  int line = 0;
};

// Parses a whole script. On the first bad line returns false and sets
// `error` to "line N: what is wrong".
bool parseScript(const std::string& text, std::vector<ScriptEvent>& out, std::string& error);

}  // namespace vz::runner
