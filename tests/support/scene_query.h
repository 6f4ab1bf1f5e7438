// Looking into the running scene from a test: the running screen's layer,
// nodes by type, and where a node sits on screen.
#pragma once

#include <string>
#include <vector>

#include "engine/base/math.h"
#include "engine/render/texture.h"
#include "engine/scene/director.h"
#include "engine/scene/node.h"
#include "engine/scene/scene.h"
#include "engine/scene/sprite.h"

namespace testing_support {

// The running scene's first child (the screen's layer), as T.
template <class T>
T* runningScreen() {
  auto* scene = vz::Director::shared().runningScene();
  if (!scene || scene->children().empty()) return nullptr;
  return dynamic_cast<T*>(scene->children().front().get());
}

// Every node of type T in the subtree, in tree order.
template <class T>
std::vector<T*> findAll(vz::Node* root) {
  std::vector<T*> out;
  if (!root) return out;
  if (auto* t = dynamic_cast<T*>(root)) out.push_back(t);
  for (const auto& child : root->children()) {
    auto sub = findAll<T>(child.get());
    out.insert(out.end(), sub.begin(), sub.end());
  }
  return out;
}

// How many sprites in the subtree show `picture` now: visible all the way
// up and not fully transparent.
inline size_t countShown(vz::Node* root, const std::string& picture) {
  size_t n = 0;
  for (auto* s : findAll<vz::Sprite>(root)) {
    bool shown = s->opacity() > 0 && s->texture() && s->texture()->name() == picture;
    for (const vz::Node* up = s; shown && up; up = up->parent()) shown = up->isVisible();
    n += shown ? 1 : 0;
  }
  return n;
}

// The screen point at the centre of a node's content.
inline vz::Vec2 screenCentre(const vz::Node* node) {
  vz::Size s = node->contentSize();
  return node->convertToWorldSpace({s.width / 2, s.height / 2});
}

}  // namespace testing_support
