// The renderer draws a frame of the scene graph. The rendering module owns
// this interface and extends it (quads, batches, blend modes, counters); the
// director only needs drawFrame.
#pragma once

namespace vz {

class Node;

class Renderer {
 public:
  virtual ~Renderer() = default;
  // Clears, visits the tree rooted at `root` in draw order and flushes.
  virtual void drawFrame(Node& root) = 0;
};

}  // namespace vz
