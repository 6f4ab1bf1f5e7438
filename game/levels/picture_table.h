// A level's pictures as a table: one row a picture, with its parent, its
// place in the design space, its scale, z order, anchor, rotation,
// visibility and opacity. buildPictures() makes them all in row order (so a
// parent row comes before its children and ties in z keep the table's order).
#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "engine/base/math.h"
#include "game/app/design_scale.h"

namespace vz {
class Node;
class Sprite;
}  // namespace vz

namespace levels {

constexpr int kOnLayer = -1;

struct PictureRow {
  int id = 0;  // the row's index; rows are listed in id order
  const char* file = "";
  int parent = kOnLayer;  // id of the parent row, or kOnLayer
  float x = 0, y = 0;
  By byX = By::X, byY = By::Y;
  bool atParentCentre = false;  // ignore x, y: the centre of the parent's content
  float scaleX = 1, scaleY = 1;
  By scaleByX = By::M, scaleByY = By::M;
  int z = 0;
  vz::Vec2 anchor{0.5f, 0.5f};
  float rotation = 0;
  bool visible = true;
  uint8_t opacity = 255;
};

// Builds the rows under `layer`; returns the pictures by id.
std::vector<vz::Sprite*> buildPictures(vz::Node& layer, std::span<const PictureRow> rows,
                                       const DesignScale& design);

}  // namespace levels
