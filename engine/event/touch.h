// Touches and keys as the game sees them.
#pragma once

#include <vector>

#include "engine/base/math.h"

namespace vz {

// One finger. Locations are in screen points (origin bottom left, y up).
struct Touch {
  int id = 0;
  Vec2 location;
  Vec2 previousLocation;
  Vec2 startLocation;
};

using Touches = std::vector<Touch>;

enum class TouchPhase { Began, Moved, Ended, Cancelled };

enum class KeyCode { Back, Menu, Enter, Space, Other };

}  // namespace vz
