// Where the more-games popup puts its boxes: two columns, rows 128 apart,
// the top row 60 below the top of a scroll area (count / 2) * 128 high.
#pragma once

#include "engine/base/math.h"

namespace promo {

inline constexpr float kGridRowHeight = 128;

// Height of the scroll area's inner container for `count` boxes.
inline float gridHeight(int count) { return static_cast<float>(count / 2) * kGridRowHeight; }

// Centre of box `index` in the scroll area's own coordinates.
inline vz::Vec2 gridBoxPosition(int index, int count) {
  float top = gridHeight(count) - 60;
  return {index % 2 == 0 ? 192.0f : 560.0f, top - static_cast<float>(index / 2) * kGridRowHeight};
}

}  // namespace promo
