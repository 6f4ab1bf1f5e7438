// The factory every screen and popup uses: make the layer, run its build
// step, and hand back nothing if that fails.
#pragma once

#include <memory>

template <class T>
std::shared_ptr<T> createLayer() {
  auto layer = std::make_shared<T>();
  if (!layer->init()) return nullptr;
  return layer;
}
