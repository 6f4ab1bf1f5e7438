// A StillWanted for answers bound to a node: the handler runs only while the
// node still exists and is in the running scene.
#pragma once

#include "engine/base/ref.h"
#include "engine/net/http_client.h"
#include "engine/scene/node.h"

namespace vz::net {

inline StillWanted whileInScene(const WeakRef<Node>& node) {
  return [node] {
    Ref<Node> alive = node.lock();
    return alive && alive->isRunning();
  };
}

}  // namespace vz::net
