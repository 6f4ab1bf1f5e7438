// What the renderer draws a frame of: a tree that visits itself, submitting
// its quads in order. The scene graph's nodes are such trees; the renderer
// knows them only through this.
#pragma once

#include "engine/base/math.h"

namespace vz {

class Renderer;

class Drawable {
 public:
  // Draws this and what hangs below it, in draw order.
  virtual void visit(Renderer& renderer, const Affine& parentToWorld) = 0;

 protected:
  ~Drawable() = default;
};

}  // namespace vz
