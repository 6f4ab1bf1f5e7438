// A layer covers the screen: it sits at the origin with the visible size as
// its content size, and scales and rotates about the screen's centre.
#pragma once

#include "engine/scene/node.h"

namespace vz {

class Layer : public Node {
 public:
  Layer();
  static Ref<Layer> create();
  // Base initialisation; screens call it first in their build step.
  virtual bool init();
};

// A layer filled with one colour (the fade transition, dimmed popups).
class ColorLayer : public Layer {
 public:
  static Ref<ColorLayer> create(Color4B color);
  void draw(Renderer& renderer, const Affine& toWorld) override;
  Color4B fill;
};

}  // namespace vz
