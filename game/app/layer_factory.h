// The factories every screen and popup uses: make the layer and run its
// build step, handing back nothing if that fails; and a screen's scene, a new
// scene with one new instance of the screen's layer as its only child.
#pragma once

#include <memory>

#include "engine/scene/scene.h"

template <class T>
std::shared_ptr<T> createLayer() {
  auto layer = std::make_shared<T>();
  if (!layer->init()) return nullptr;
  return layer;
}

template <class T>
vz::Ref<vz::Scene> sceneWith() {
  auto scene = vz::Scene::create();
  if (auto layer = T::create()) scene->addChild(layer);
  return scene;
}
