/*
 * A new scene takes the director's visible size once, when it is constructed.
 */
#include "engine/scene/scene.h"

#include "engine/scene/director.h"

namespace vz {

Scene::Scene() {
  setAnchorPoint({0.5f, 0.5f});
  setIgnoreAnchorForPosition(true);
  setContentSize(Director::shared().visibleSize());
}

Ref<Scene> Scene::create() { return make<Scene>(); }

}  // namespace vz
