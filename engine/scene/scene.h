// A scene is the root of what the director runs and draws.
#pragma once

#include "engine/scene/node.h"

namespace vz {

class Scene : public Node {
 public:
  Scene();
  static Ref<Scene> create();
};

}  // namespace vz
