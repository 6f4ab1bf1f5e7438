/*
 * Answers whether a widget may take a touch, and keeps its listener registered. The checks climb
 * the parent chain or map the world point into the node's own space, and change nothing.
 * WidgetListener builds one listener from the owner's handlers and hands it to the shared
 * dispatcher on enter.
 */
#include "engine/ui/touch_target.h"

#include "engine/event/event_dispatcher.h"
#include "engine/scene/director.h"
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
    // A scroll view with clipping off draws its children outside its window too, so it rules out
    // no point.
    if (scroll && scroll->isClippingEnabled() && !contentContains(*scroll, worldPoint))
      return false;
  }
  return true;
}

bool isInScrollView(const Node& node) {
  for (const Node* n = node.parent(); n; n = n->parent())
    if (dynamic_cast<const ScrollView*>(n)) return true;
  return false;
}

bool isCollapsed(const Node& node) {
  const Affine t = node.nodeToWorldTransform();
  // The determinant is 0 as soon as one axis is flat: scales 0 and 1 give 0 * 1 - 0 * 0 = 0.
  return t.a * t.d - t.b * t.c == 0;
}

bool contentContains(const Node& node, Vec2 worldPoint) {
  // A collapsed node has no inverse transform to map the point with.
  if (isCollapsed(node)) return false;
  Rect r({0, 0}, node.contentSize());
  return r.containsPoint(node.convertToNodeSpace(worldPoint));
}

}  // namespace touch_target

// The result points into `touches`, so it must not outlive that container.
const Touch* TrackedTouch::find(const Touches& touches) const {
  for (const Touch& t : touches)
    if (t.id == id) return &t;
  return nullptr;
}

WidgetListener::WidgetListener(Node* owner, Handler began, Handler moved, Handler ended,
                               Handler cancelled)
    : owner_(owner), listener_(TouchListener::create()) {
  listener_->onBegan = std::move(began);
  listener_->onMoved = std::move(moved);
  listener_->onEnded = std::move(ended);
  listener_->onCancelled = std::move(cancelled);
}

void WidgetListener::claim(int touchId) const {
  Director::shared().eventDispatcher().claimTouch(touchId, listener_.get());
}

void WidgetListener::enter() {
  // Entering again without a cleanup between must not add the listener twice.
  if (registered_) return;
  Director::shared().eventDispatcher().addTouchListener(listener_, owner_);
  registered_ = true;
}

}  // namespace vz
