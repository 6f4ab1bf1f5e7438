// The scene-graph node: transform, tree, actions, timers and drawing hook.
//
// Nodes are shared objects (vz::Ref<Node>); a parent owns its children. Make
// them with vz::make<T>(...) or a class's own static create().
//
// Conventions: positions are in the parent's coordinates (origin bottom left,
// y up); rotation is in degrees, positive clockwise on screen; the anchor is a
// fraction of the content size (a node's position is where its anchor sits);
// opacity 0-255 is the node's own and does not cascade to children; a hidden
// node hides its whole subtree but keeps its bounding box.
#pragma once

#include <cstdint>
#include <functional>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "engine/action/action_target.h"
#include "engine/base/math.h"
#include "engine/base/ref.h"
#include "engine/event/listener_owner.h"

namespace vz {

class Action;
class Renderer;
struct Touch;

constexpr int kNoTag = -1;
constexpr unsigned kRepeatForever = std::numeric_limits<unsigned>::max();

class Node : public ActionTarget, public ListenerOwner, public std::enable_shared_from_this<Node> {
 public:
  Node();
  virtual ~Node();
  Node(const Node&) = delete;
  Node& operator=(const Node&) = delete;

  static Ref<Node> create();

  // --- Transform -----------------------------------------------------------
  void setPosition(Vec2 p) {
    position_ = p;
    markTransformDirty();
  }
  void setPosition(float x, float y) { setPosition({x, y}); }
  Vec2 position() const { return position_; }
  void setPositionX(float x) { setPosition({x, position_.y}); }
  void setPositionY(float y) { setPosition({position_.x, y}); }

  void setScale(float s);
  void setScale(float sx, float sy) {
    scaleX_ = sx;
    scaleY_ = sy;
    markTransformDirty();
  }
  void setScaleX(float sx);
  void setScaleY(float sy);
  float scale() const { return scaleX_; }  // the x scale; equal to y when uniform
  float scaleX() const { return scaleX_; }
  float scaleY() const { return scaleY_; }

  void setRotation(float degreesClockwise) {
    rotation_ = degreesClockwise;
    markTransformDirty();
  }
  float rotation() const { return rotation_; }

  void setAnchorPoint(Vec2 anchor);
  Vec2 anchorPoint() const { return anchor_; }
  void setContentSize(Size s);
  Size contentSize() const { return contentSize_; }
  // When set (layers and scenes), the position is the lower left corner and
  // the anchor is only the centre of scaling and rotation.
  void setIgnoreAnchorForPosition(bool ignore);
  bool ignoresAnchorForPosition() const { return ignoreAnchorForPosition_; }

  // --- Appearance ----------------------------------------------------------
  virtual void setVisible(bool v) { visible_ = v; }
  bool isVisible() const { return visible_; }
  virtual void setOpacity(uint8_t o) { opacity_ = o; }
  uint8_t opacity() const { return opacity_; }
  virtual void setColor(Color3B c) { color_ = c; }
  Color3B color() const { return color_; }

  void setTag(int tag) { tag_ = tag; }
  int tag() const { return tag_; }
  void setName(std::string name) { family().name = std::move(name); }
  const std::string& name() const;

  // --- Tree ----------------------------------------------------------------
  // A child already in another parent is moved here. Ties in z are drawn in
  // order of addition.
  void addChild(const Ref<Node>& child);
  void addChild(const Ref<Node>& child, int localZOrder);
  void addChild(const Ref<Node>& child, int localZOrder, int tag);
  // With cleanup, the removed subtree's actions, timers and listeners stop.
  void removeChild(Node* child, bool cleanup = true);
  void removeChildByTag(int tag, bool cleanup = true);
  void removeAllChildren(bool cleanup = true);
  void removeFromParent(bool cleanup = true);
  Node* getChildByTag(int tag) const;
  template <class T>
  T* getChildByTag(int tag) const {
    return dynamic_cast<T*>(getChildByTag(tag));
  }
  // Children sorted by local z order, then order of addition.
  const std::vector<Ref<Node>>& children() const;
  size_t childCount() const { return family_ ? family_->children.size() : 0; }
  Node* parent() const { return parent_; }
  void reorderChild(Node* child, int localZOrder);
  void setLocalZOrder(int z);
  int localZOrder() const { return localZOrder_; }
  // Draw order across the whole scene: lower first; ties keep tree order.
  void setGlobalZOrder(float z) { globalZOrder_ = z; }
  float globalZOrder() const { return globalZOrder_; }
  uint64_t orderOfArrival() const { return orderOfArrival_; }

  // --- Coordinates ---------------------------------------------------------
  Affine nodeToParentTransform() const;
  Affine nodeToWorldTransform() const;
  Affine worldToNodeTransform() const;
  Vec2 convertToNodeSpace(Vec2 worldPoint) const;
  Vec2 convertToWorldSpace(Vec2 nodePoint) const;
  // The axis-aligned box of the transformed content rectangle, in the
  // parent's coordinates. Hidden nodes have one too.
  Rect boundingBox() const;

  // --- Actions -------------------------------------------------------------
  // Starts the action on this node; returns it (for stopAction).
  Action* runAction(const Ref<Action>& action);
  void stopAllActions();
  void stopAction(Action* action);
  void stopActionByTag(int tag);
  Action* getActionByTag(int tag) const;
  size_t numberOfRunningActions() const;

  // --- Timers --------------------------------------------------------------
  using TimerCallback = std::function<void(float dt)>;
  // interval 0 = every frame. An interval timer catches up: it fires once per
  // whole elapsed interval, several times in one long frame. `repeat` counts
  // the extra firings after the first (kRepeatForever for ever).
  void schedule(TimerCallback cb, const std::string& key, float interval = 0,
                unsigned repeat = kRepeatForever, float delay = 0);
  void scheduleOnce(TimerCallback cb, float delay, const std::string& key);
  void unschedule(const std::string& key);
  bool isScheduled(const std::string& key) const;
  void unscheduleAllCallbacks();
  // update(dt) every frame while running.
  void scheduleUpdate();
  void unscheduleUpdate();
  virtual void update(float /*dt*/) {}

  // --- Life ----------------------------------------------------------------
  // True while the node is in the running scene (between onEnter and onExit).
  bool isRunning() const { return running_; }
  virtual void onEnter();
  virtual void onExit();
  // Stops this subtree's actions, timers and event listeners.
  virtual void cleanup();
  // Pause/resume this node's actions, timers and listeners (not children's).
  void pause();
  void resume();

  // --- Drawing -------------------------------------------------------------
  // Draws this node's own content with the given node-to-world transform.
  virtual void draw(Renderer& renderer, const Affine& toWorld);
  // Draws this node and its subtree in order (children with z < 0 first).
  // Hidden nodes draw nothing, their subtree included. The renderer orders
  // what is drawn by global z order (stable, so ties keep this order).
  void visit(Renderer& renderer, const Affine& parentToWorld) override;

  WeakRef<Node> weak() { return weak_from_this(); }
  Ref<Node> self() { return shared_from_this(); }

 protected:
  void markTransformDirty() { transformDirty_ = true; }

 private:
  friend class ActionManager;
  friend class NodeListenerOwners;

  // What actions drive, through ActionTarget.
  Vec2 animatedPosition() const final { return position_; }
  void setAnimatedPosition(Vec2 p) final { setPosition(p); }
  float animatedRotation() const final { return rotation_; }
  void setAnimatedRotation(float degrees) final { setRotation(degrees); }
  Vec2 animatedScale() const final { return {scaleX_, scaleY_}; }
  void setAnimatedScale(float sx, float sy) final { setScale(sx, sy); }
  uint8_t animatedOpacity() const final { return opacity_; }
  void setAnimatedOpacity(uint8_t o) final { setOpacity(o); }
  void setAnimatedVisible(bool v) final { setVisible(v); }

  // What only some nodes have: children (with the order of arrival the
  // next one gets) and a name. Made on first use, so a picture without
  // children carries one pointer for them.
  struct Family {
    std::vector<Ref<Node>> children;
    uint64_t nextArrival = 0;
    std::string name;
  };

  void sortChildrenIfNeeded() const;
  void detachChild(Node* child, bool cleanup);
  // The family block, made when first needed (adding a child, a name).
  Family& family();
  // Actions, timers and listeners of a node that is not in the running
  // scene, or that was paused, wait until it runs again.
  bool holdsTimedWork() const { return !running_ || paused_; }

  // Laid out so that what an animation changes every frame (position,
  // rotation, opacity, the flags it sets, then scale) shares a cache line
  // with the start of the object (its class, read by every virtual call),
  // and a picture stays small: the other floats, then the pointer-sized
  // fields.
  Vec2 position_;
  float rotation_ = 0;
  uint8_t opacity_ = 255;
  Color3B color_;
  bool visible_ : 1 = true;
  bool ignoreAnchorForPosition_ : 1 = false;
  bool running_ : 1 = false;
  bool paused_ : 1 = false;
  bool actionsPaused_ : 1 = false;
  mutable bool childrenDirty_ : 1 = false;
  mutable bool transformDirty_ : 1 = true;
  // Whether the scheduler or the event dispatcher may hold anything of this
  // node (it had a timer or a listener). Most pictures have neither, and
  // skip them when they pause, resume, leave or die: a scene of many
  // pictures comes and goes without a lookup per picture.
  bool hasTimers_ : 1 = false;
  bool hasListeners_ : 1 = false;
  // The action manager's: 1 + the place of this node's oldest running
  // action in its list (0: none); whether they are paused is a flag above.
  uint32_t actionHead_ = 0;
  float scaleX_ = 1, scaleY_ = 1;
  Vec2 anchor_;
  Size contentSize_;
  int tag_ = kNoTag;
  int localZOrder_ = 0;
  float globalZOrder_ = 0;
  mutable Affine toParent_;
  uint64_t orderOfArrival_ = 0;
  Node* parent_ = nullptr;
  std::unique_ptr<Family> family_;
};

// Every node of the subtree rooted at `root`, hidden ones included, in the
// order they are drawn: by global z order, ties in tree order (children with
// z < 0, the node, the other children; siblings by z, then order of arrival).
std::vector<Node*> nodesInDrawOrder(Node& root);

// The answers to what the event dispatcher asks about nodes that own
// listeners; the director hands them to its dispatcher.
const ListenerOwners& nodeListenerOwners();

template <class T, class... Args>
Ref<T> make(Args&&... args) {
  return std::make_shared<T>(std::forward<Args>(args)...);
}

}  // namespace vz
