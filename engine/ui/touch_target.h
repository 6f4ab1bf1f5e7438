// What every touchable widget checks before it takes a touch, and the one
// touch a widget follows from press to release.
#pragma once

#include "engine/base/math.h"
#include "engine/base/ref.h"
#include "engine/event/listeners.h"
#include "engine/event/touch.h"

namespace vz {

class Node;

namespace touch_target {

// The node and all its ancestors are visible (a hidden parent hides it).
bool isShownWithAncestors(const Node& node);
// Every scroll view around the node shows the world point (a widget
// scrolled out of its scroll view's area cannot be touched).
bool isInsideClippingAncestors(const Node& node, Vec2 worldPoint);
// Some ancestor of the node is a scroll view (which then takes the finger
// for it, so that it can still drag).
bool isInScrollView(const Node& node);
// The node or an ancestor is scaled to nothing (a popup before its zoom in):
// it covers no point of the screen.
bool isCollapsed(const Node& node);
// The node's own rectangle (0, 0, content size) holds the world point.
bool contentContains(const Node& node, Vec2 worldPoint);

}  // namespace touch_target

// The touch a widget follows (id) while pressed.
struct TrackedTouch {
  static constexpr int kNone = -1;
  int id = kNone;
  bool active() const { return id != kNone; }
  void reset() { id = kNone; }
  // The touch of `touches` with the tracked id, or null.
  const Touch* find(const Touches& touches) const;
};

// A widget's touch listener: registered with scene-graph priority for the
// widget when it enters the scene, dropped by the dispatcher with the
// widget's cleanup (and by the node's destructor).
class WidgetListener {
 public:
  using Handler = TouchListener::Handler;
  WidgetListener(Node* owner, Handler began, Handler moved, Handler ended, Handler cancelled);
  WidgetListener(const WidgetListener&) = delete;
  WidgetListener& operator=(const WidgetListener&) = delete;
  // From the owner's onEnter.
  void enter();
  // From the owner's cleanup.
  void cleanup() { registered_ = false; }
  // From a began handler: the owner takes this finger, so the listeners
  // under it (a screen's own handlers) do not hear it.
  void claim(int touchId) const;

 private:
  Node* owner_;
  Ref<TouchListener> listener_;
  bool registered_ = false;
};

}  // namespace vz
