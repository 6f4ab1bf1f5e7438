#include "engine/scene/layer.h"

#include "engine/render/renderer.h"
#include "engine/scene/director.h"

namespace vz {

Layer::Layer() {
  // Covers the screen; scales and rotates about the screen's centre while
  // its position stays the lower left corner.
  setAnchorPoint({0.5f, 0.5f});
  setIgnoreAnchorForPosition(true);
  setContentSize(Director::shared().visibleSize());
}

Ref<Layer> Layer::create() {
  auto layer = make<Layer>();
  if (!layer->init()) return nullptr;
  return layer;
}

bool Layer::init() {
  setContentSize(Director::shared().visibleSize());
  return true;
}

Ref<ColorLayer> ColorLayer::create(Color4B color) {
  auto layer = make<ColorLayer>();
  if (!layer->init()) return nullptr;
  layer->fill = color;
  return layer;
}

void ColorLayer::draw(Renderer& renderer, const Affine& toWorld) {
  // The node's opacity scales the fill's own alpha.
  Color4B c = fill;
  c.a = static_cast<uint8_t>((static_cast<unsigned>(fill.a) * opacity() + 127) / 255);
  if (c.a == 0) return;
  Size s = contentSize();
  renderer.drawSolidRect(toWorld, {0, 0, s.width, s.height}, c, globalZOrder());
}

}  // namespace vz
