// A vertical scroll view: a window (its content size) onto an inner
// container that is usually taller. Children added to the scroll view go
// into the inner container, which starts with its top at the window's top.
//
// A finger that begins inside the window drags the container; released, it
// glides on (inertia) and slows down. With bounce on, it may be pulled past
// either end against resistance and springs back when let go; with bounce
// off it stops at the ends. Once the finger has moved more than
// kDragThreshold, buttons under it let go of their press, so a drag never
// clicks. Children are drawn clipped to the window, and nothing outside it
// can be touched. A finger that begins inside the window is the view's:
// listeners under it do not hear it. There is no scroll bar.
#pragma once

#include <deque>

#include "engine/scene/node.h"
#include "engine/ui/touch_target.h"

namespace vz {

class ScrollView : public Node {
 public:
  enum class Direction { Vertical };
  // Points the finger must travel before a touch is a drag.
  static constexpr float kDragThreshold = 10;

  ScrollView();
  static Ref<ScrollView> create();

  void setDirection(Direction d) { direction_ = d; }
  Direction direction() const { return direction_; }
  // The window's size is the content size (setContentSize).
  void setInnerContainerSize(Size size);
  Size innerContainerSize() const;
  Node* innerContainer() const { return inner_.get(); }

  // Children go into the inner container (these hide Node::addChild).
  void addChild(const Ref<Node>& child);
  void addChild(const Ref<Node>& child, int localZOrder);
  void addChild(const Ref<Node>& child, int localZOrder, int tag);

  void setBounceEnabled(bool on) { bounce_ = on; }
  bool isBounceEnabled() const { return bounce_; }
  void setInertiaScrollEnabled(bool on) { inertia_ = on; }
  bool isInertiaScrollEnabled() const { return inertia_; }
  // Accepted for completeness; the view draws no scroll bar.
  void setScrollBarEnabled(bool on) { scrollBar_ = on; }
  bool isScrollBarEnabled() const { return scrollBar_; }
  void setTouchEnabled(bool on);
  bool isTouchEnabled() const { return touchEnabled_; }
  void setClippingEnabled(bool on) { clipping_ = on; }
  bool isClippingEnabled() const { return clipping_; }

  // The container's y: from lowestY() (its top at the window's top) to 0
  // (its bottom at the window's bottom).
  float scrollY() const;
  void setScrollY(float y);
  float lowestY() const;
  float highestY() const { return 0; }
  void jumpToTop() { setScrollY(lowestY()); }
  void jumpToBottom() { setScrollY(highestY()); }
  bool isDragging() const { return dragging_; }
  // Still gliding or springing back.
  bool isMoving() const { return velocity_ != 0 || outOfBounds() != 0; }

  void update(float dt) override;
  void visit(Renderer& renderer, const Affine& parentToWorld) override;
  void onEnter() override;
  void cleanup() override;

 private:
  // How far the container is past an end (negative below lowestY()).
  float outOfBounds() const;
  float localY(Vec2 worldPoint) const;
  void began(const Touches& touches);
  void moved(const Touches& touches);
  void ended(const Touches& touches);
  void startDrag();

  Ref<Node> inner_;
  Direction direction_ = Direction::Vertical;
  bool bounce_ = false, inertia_ = true, scrollBar_ = true;
  bool touchEnabled_ = true, clipping_ = true;

  TrackedTouch touch_;
  float startY_ = 0, lastY_ = 0;  // finger, in the view's coordinates
  bool dragging_ = false;
  struct Sample {
    double time;
    float dy;
  };
  std::deque<Sample> samples_;  // recent finger moves, for the release speed
  double clock_ = 0;            // the view's own time, advanced by update
  float velocity_ = 0;          // points per second while gliding

  WidgetListener listener_;
};

}  // namespace vz
