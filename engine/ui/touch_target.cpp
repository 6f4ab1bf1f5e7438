#include "engine/ui/touch_target.h"

#include "engine/scene/node.h"
#include "engine/ui/scroll_view.h"

namespace vz {
namespace touch_target {

bool isShownWithAncestors(const Node& node) {
  for (const Node* n = &node; n; n = n->parent())
    if (!n->isVisible()) return false;
  return true;
}

bool isInsideClippingAncestors(const Node& node, Vec2 worldPoint) {
  for (const Node* n = node.parent(); n; n = n->parent()) {
    auto* scroll = dynamic_cast<const ScrollView*>(n);
    if (scroll && scroll->isClippingEnabled() && !contentContains(*scroll, worldPoint))
      return false;
  }
  return true;
}

bool contentContains(const Node& node, Vec2 worldPoint) {
  Rect r({0, 0}, node.contentSize());
  return r.containsPoint(node.convertToNodeSpace(worldPoint));
}

}  // namespace touch_target

const Touch* TrackedTouch::find(const Touches& touches) const {
  for (const Touch& t : touches)
    if (t.id == id) return &t;
  return nullptr;
}

}  // namespace vz
