// A level's pictures as a table: one row a picture, with its parent, its
// place in the design space, its scale, z order, anchor, rotation,
// visibility and opacity. buildPictures() makes them all in row order (so a
// parent row comes before its children and ties in z keep the table's order).
#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "engine/base/math.h"

namespace vz {
class Node;
class Sprite;
}  // namespace vz

namespace levels {

// The factor a design number is multiplied by: 1 (a parent's own pixels),
// scaleX, scaleY or scaleMin.
enum class By { One, X, Y, M };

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

struct DesignFactors {
  float x = 1, y = 1, min = 1;
  float of(By by) const { return by == By::X ? x : by == By::Y ? y : by == By::M ? min : 1; }
};

// Builds the rows under `layer`; returns the pictures by id.
std::vector<vz::Sprite*> buildPictures(vz::Node& layer, std::span<const PictureRow> rows,
                                       const DesignFactors& factors);

}  // namespace levels
