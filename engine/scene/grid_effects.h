// Grid effects: actions that move the corners of a GridNode's mesh. On any
// other node they only keep time (logged once).
#pragma once

#include "engine/action/actions.h"
#include "engine/scene/grid_node.h"

namespace vz::act {

// 3D waves: every corner rises and falls by
//   sin(2 pi * waves * t + (x + y) / 100) * amplitude,
// t the progress 0..1 over `duration`; shown in perspective. Repeat it with
// repeatForever for waves for ever.
Finite waves3D(float duration, GridSize grid, unsigned waves, float amplitude);

}  // namespace vz::act
