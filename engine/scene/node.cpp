/*
 * Implements the scene tree: placement, parent and child links, entering and leaving, and drawing
 * in z-order. Transforms and child order are recomputed only when read, guided by dirty flags.
 * Actions, timers and listeners live in the Director's managers under the node's address; the node
 * keeps flags for timers and listeners so that it can skip those two managers when it has none.
 * Entering, exiting, pausing and resuming pass the node's state on to the managers, and cleanup()
 * or the destructor removes its entries. The last part answers the event dispatcher's questions
 * about nodes.
 */
#include "engine/scene/node.h"

#include <algorithm>

#include "engine/action/action.h"
#include "engine/event/event_dispatcher.h"
#include "engine/scene/action_manager.h"
#include "engine/scene/director.h"
#include "engine/sched/scheduler.h"

namespace vz {
namespace {

// The key under which scheduleUpdate's timer is kept; no user key starts
// with a control character.
const std::string kUpdateKey = "\x01update";

// Lower z first, then earlier arrival: of two children at z 0 with arrival numbers 3 and 5, number
// 3 is drawn first and 5 covers it.
bool drawsBefore(const Ref<Node>& l, const Ref<Node>& r) {
  if (l->localZOrder() != r->localZOrder()) return l->localZOrder() < r->localZOrder();
  return l->orderOfArrival() < r->orderOfArrival();
}

// Shared empty values that children() and name() return by reference for a node without a Family.
const std::vector<Ref<Node>> kNoChildren;
const std::string kNoName;

}  // namespace

Node::Node() = default;

// Allocated on first need, so a node without children or a name carries only a null pointer. Code
// that merely reads must test family_ instead of calling this, which would allocate.
Node::Family& Node::family() {
  if (!family_) family_ = std::make_unique<Family>();
  return *family_;
}

const std::string& Node::name() const { return family_ ? family_->name : kNoName; }

Node::~Node() {
  // A node that dies with work still registered (it was never shared, or
  // it was removed without clean-up) leaves nothing behind that points at it.
  auto& director = Director::shared();
  director.actionManager().removeAllActionsFromTarget(this);
  if (hasTimers_) director.scheduler().unscheduleAllFor(this);
  if (hasListeners_) director.eventDispatcher().removeListenersFor(this);
  if (family_) {
    for (auto& child : family_->children) {
      // A child held elsewhere outlives this node, so its bare parent pointer has to be cleared.
      child->parent_ = nullptr;
      director.actionManager().targetLeftItsParent(child.get());
    }
  }
}

Ref<Node> Node::create() { return make<Node>(); }

// --- Transform ---------------------------------------------------------------

void Node::setScale(float s) { setScale(s, s); }

void Node::setScaleX(float sx) { setScale(sx, scaleY_); }
void Node::setScaleY(float sy) { setScale(scaleX_, sy); }

void Node::setAnchorPoint(Vec2 anchor) {
  anchor_ = anchor;
  markTransformDirty();
}

void Node::setContentSize(Size s) {
  contentSize_ = s;
  markTransformDirty();
}

void Node::setIgnoreAnchorForPosition(bool ignore) {
  ignoreAnchorForPosition_ = ignore;
  markTransformDirty();
}

Affine Node::nodeToParentTransform() const {
  // The cached matrix is valid until a setter marks it dirty; a setter that changes placement
  // without doing so would leave the node drawn at its old place.
  if (!transformDirty_) return toParent_;
  // Scale, then rotate clockwise (y up: a clockwise turn maps up to right),
  // both about the anchor, then move the anchor to the position.
  float c = 1, s = 0;
  if (rotation_ != 0) {
    float r = degToRad(rotation_);
    c = std::cos(r);
    s = std::sin(r);
  }
  Affine t;
  // At 90 degrees and scale 1 this gives a = 0, b = -1, c = 1, d = 0: the x axis points down and
  // the y axis points right.
  t.a = c * scaleX_;
  t.b = -s * scaleX_;
  t.c = s * scaleY_;
  t.d = c * scaleY_;
  Vec2 anchorInPoints{anchor_.x * contentSize_.width, anchor_.y * contentSize_.height};
  // When the anchor is ignored, the position names the lower left corner of the unscaled,
  // unrotated node. With size 100 x 100, anchor 0.5 and position (10, 10), the anchor lands on
  // (60, 60) and tx is 60 - 50 = 10; otherwise tx would be 10 - 50 = -40.
  Vec2 at = ignoreAnchorForPosition_ ? position_ + anchorInPoints : position_;
  t.tx = at.x - (t.a * anchorInPoints.x + t.c * anchorInPoints.y);
  t.ty = at.y - (t.b * anchorInPoints.x + t.d * anchorInPoints.y);
  toParent_ = t;
  transformDirty_ = false;
  return t;
}

Affine Node::nodeToWorldTransform() const {
  Affine t = nodeToParentTransform();
  // Each parent is multiplied on the left, so the node's own transform is applied first and the
  // root's last.
  for (const Node* p = parent_; p; p = p->parent_) t = p->nodeToParentTransform() * t;
  return t;
}

Affine Node::worldToNodeTransform() const { return nodeToWorldTransform().inverse(); }

Vec2 Node::convertToNodeSpace(Vec2 worldPoint) const {
  return worldToNodeTransform().apply(worldPoint);
}

Vec2 Node::convertToWorldSpace(Vec2 nodePoint) const {
  return nodeToWorldTransform().apply(nodePoint);
}

Rect Node::boundingBox() const {
  // In the parent's coordinates, from this node's content size alone; children are not included.
  return nodeToParentTransform().applyToRect({0, 0, contentSize_.width, contentSize_.height});
}

// --- Tree ----------------------------------------------------------------------

void Node::addChild(const Ref<Node>& child) { addChild(child, child ? child->localZOrder_ : 0); }

void Node::addChild(const Ref<Node>& child, int localZOrder) {
  addChild(child, localZOrder, child ? child->tag_ : kNoTag);
}

void Node::addChild(const Ref<Node>& child, int localZOrder, int tag) {
  if (!child || child.get() == this) return;
  for (const Node* p = parent_; p; p = p->parent_)
    if (p == child.get()) return;  // would make a cycle
  Ref<Node> keep = child;
  // Moving to another parent does not clean up, so actions and timers survive. If the child was
  // running, onExit pauses them, and onEnter below resumes them when this parent is running.
  if (child->parent_) child->parent_->detachChild(child.get(), false);
  child->parent_ = this;
  child->localZOrder_ = localZOrder;
  child->tag_ = tag;
  Family& f = family();
  // Arrival numbers only grow, which puts a new child on top of those with the same z.
  child->orderOfArrival_ = f.nextArrival++;
  f.children.push_back(child);
  childrenDirty_ = true;
  // Comes last, so the child's onEnter finds its parent, z-order and place in the list already
  // set.
  if (running_) child->onEnter();
}

void Node::detachChild(Node* child, bool cleanup) {
  if (!family_) return;
  auto& kids = family_->children;
  auto it = std::find_if(kids.begin(), kids.end(),
                         [child](const Ref<Node>& c) { return c.get() == child; });
  if (it == kids.end()) return;
  Ref<Node> keep = *it;  // alive until the end of this call
  // Exit and clean-up run while the child still has its parent, so code in them can reach it.
  if (child->running_) child->onExit();
  if (cleanup) child->cleanup();
  // onExit may have changed the children; look the child up again.
  it = std::find_if(kids.begin(), kids.end(),
                    [child](const Ref<Node>& c) { return c.get() == child; });
  if (it != kids.end()) kids.erase(it);
  child->parent_ = nullptr;
  Director::shared().actionManager().targetLeftItsParent(child);
}

void Node::removeChild(Node* child, bool cleanup) {
  // Only a direct child is removed; null, or a node deeper in the tree, is ignored.
  if (child && child->parent_ == this) detachChild(child, cleanup);
}

void Node::removeChildByTag(int tag, bool cleanup) { removeChild(getChildByTag(tag), cleanup); }

void Node::removeAllChildren(bool cleanup) {
  if (!family_) return;
  std::vector<Ref<Node>> old;
  // The list is emptied before any callback runs. A child added by an onExit goes into the new
  // list and stays, and a child that removes itself meanwhile is simply not found.
  old.swap(family_->children);
  for (auto& child : old) {
    if (child->running_) child->onExit();
    if (cleanup) child->cleanup();
    child->parent_ = nullptr;
    Director::shared().actionManager().targetLeftItsParent(child.get());
  }
}

void Node::removeFromParent(bool cleanup) {
  // The parent may hold the last reference, so this node can be gone when the call returns; do not
  // touch its members afterwards.
  if (parent_) parent_->removeChild(this, cleanup);
}

Node* Node::getChildByTag(int tag) const {
  // With duplicate tags the first in draw order wins, because children() sorts.
  for (const auto& child : children())
    if (child->tag_ == tag) return child.get();
  return nullptr;
}

const std::vector<Ref<Node>>& Node::children() const {
  if (!family_) return kNoChildren;
  sortChildrenIfNeeded();
  // This is the live list, not a copy: adding or removing children while looping over it
  // invalidates the loop. Callers that run callbacks, such as onEnter, copy it first.
  return family_->children;
}

void Node::sortChildrenIfNeeded() const {
  if (!childrenDirty_) return;
  std::stable_sort(family_->children.begin(), family_->children.end(), drawsBefore);
  childrenDirty_ = false;
}

void Node::reorderChild(Node* child, int localZOrder) {
  if (!child || child->parent_ != this) return;
  child->localZOrder_ = localZOrder;
  child->orderOfArrival_ = family().nextArrival++;  // last among its new equals
  childrenDirty_ = true;
}

void Node::setLocalZOrder(int z) {
  if (parent_) {
    // Goes through the parent so that its list is marked for sorting. Even an unchanged z moves
    // the node on top of its equals, since it gets a new arrival number.
    parent_->reorderChild(this, z);
  } else {
    // Without a parent the value is only stored; addChild() without an explicit z picks it up
    // later.
    localZOrder_ = z;
  }
}

// --- Actions -------------------------------------------------------------------

Action* Node::runAction(const Ref<Action>& action) {
  if (!action) return nullptr;
  Director::shared().actionManager().addAction(action, this, holdsTimedWork());
  return action.get();
}

void Node::stopAllActions() { Director::shared().actionManager().removeAllActionsFromTarget(this); }

void Node::stopAction(Action* action) { Director::shared().actionManager().removeAction(action); }

void Node::stopActionByTag(int tag) {
  Director::shared().actionManager().removeActionByTag(tag, this);
}

Action* Node::getActionByTag(int tag) const {
  return Director::shared().actionManager().getActionByTag(tag, this);
}

size_t Node::numberOfRunningActions() const {
  return Director::shared().actionManager().numberOfRunningActionsInTarget(this);
}

// --- Timers --------------------------------------------------------------------

void Node::schedule(TimerCallback cb, const std::string& key, float interval, unsigned repeat,
                    float delay) {
  // pause(), resume(), cleanup() and the destructor skip the scheduler while this flag is false,
  // so it must be set whenever a timer is registered.
  hasTimers_ = true;
  Director::shared().scheduler().schedule(std::move(cb), this, key, interval, repeat, delay,
                                          holdsTimedWork(), weak_from_this());
}

void Node::scheduleOnce(TimerCallback cb, float delay, const std::string& key) {
  hasTimers_ = true;
  auto& scheduler = Director::shared().scheduler();
  scheduler.scheduleOnce(std::move(cb), this, key, delay, weak_from_this());
  // The held state is not part of the scheduleOnce call, unlike in schedule(), so the node is
  // paused in a second step.
  if (holdsTimedWork()) scheduler.pauseTarget(this);
}

void Node::unschedule(const std::string& key) {
  Director::shared().scheduler().unschedule(key, this);
}

bool Node::isScheduled(const std::string& key) const {
  return Director::shared().scheduler().isScheduled(key, this);
}

void Node::unscheduleAllCallbacks() { Director::shared().scheduler().unscheduleAllFor(this); }

void Node::scheduleUpdate() {
  // The callback holds a bare pointer to the node; cleanup() and the destructor unschedule it
  // before the node goes away.
  schedule([this](float dt) { update(dt); }, kUpdateKey);
}

void Node::unscheduleUpdate() { unschedule(kUpdateKey); }

// --- Life ----------------------------------------------------------------------

void Node::onEnter() {
  // Must precede resume(), which does nothing for a node that is not running. A node paused before
  // it entered stays paused.
  running_ = true;
  if (!paused_) resume();
  // Copy: a child's onEnter may add or remove siblings.
  auto kids = children();
  for (auto& child : kids)
    if (child->parent_ == this && !child->running_) child->onEnter();
}

void Node::onExit() {
  auto kids = children();
  // Children leave before their parent, the reverse of entering.
  for (auto& child : kids)
    if (child->parent_ == this && child->running_) child->onExit();
  // pause() sets the flag that also records a pause asked for by the caller. Restoring it lets the
  // next onEnter resume a node that was paused only by leaving.
  bool wasPaused = paused_;
  pause();
  paused_ = wasPaused;
  running_ = false;
}

void Node::cleanup() {
  // The action manager may hold the last reference (a node removed without
  // clean-up); stay alive until the subtree is done.
  Ref<Node> keep = weak_from_this().lock();
  auto& director = Director::shared();
  director.actionManager().removeAllActionsFromTarget(this);
  if (hasTimers_) director.scheduler().unscheduleAllFor(this);
  if (hasListeners_) director.eventDispatcher().removeListenersFor(this);
  hasTimers_ = hasListeners_ = false;
  if (!family_) return;
  // Looping over a copy lets the child list change during clean-up; order does not matter here, so
  // nothing is sorted.
  auto kids = family_->children;
  for (auto& child : kids) child->cleanup();
}

void Node::pause() {
  // Affects this node alone; children keep running.
  paused_ = true;
  auto& director = Director::shared();
  director.actionManager().pauseTarget(this);
  if (hasTimers_) director.scheduler().pauseTarget(this);
  if (hasListeners_) director.eventDispatcher().pauseListenersFor(this);
}

void Node::resume() {
  paused_ = false;
  // Outside a running scene only the wish is recorded, and onEnter acts on it.
  if (!running_) return;
  auto& director = Director::shared();
  director.actionManager().resumeTarget(this);
  if (hasTimers_) director.scheduler().resumeTarget(this);
  if (hasListeners_) director.eventDispatcher().resumeListenersFor(this);
}

// --- Drawing -------------------------------------------------------------------

void Node::draw(Renderer&, const Affine&) {}

void Node::visit(Renderer& renderer, const Affine& parentToWorld) {
  // Hides the whole subtree, not just this node.
  if (!visible_) return;
  Affine toWorld = parentToWorld * nodeToParentTransform();
  if (!family_) {
    draw(renderer, toWorld);
    return;
  }
  sortChildrenIfNeeded();
  // By index, with the size read each time: drawing does not change the
  // tree, but a mistake there must not read past the end.
  const auto& kids = family_->children;
  size_t i = 0;
  // Children with negative z go behind the node, the others in front: with z of -1, 0 and 2 the
  // order is -1, the node, 0, 2. This relies on the list being sorted.
  for (; i < kids.size() && kids[i]->localZOrder_ < 0; ++i) kids[i]->visit(renderer, toWorld);
  draw(renderer, toWorld);
  for (; i < kids.size(); ++i) kids[i]->visit(renderer, toWorld);
}

namespace {

// Walks in the same order as visit() but keeps invisible nodes in the list.
void collectInTreeOrder(Node& node, std::vector<Node*>& out) {
  const auto& kids = node.children();
  size_t i = 0;
  for (; i < kids.size() && kids[i]->localZOrder() < 0; ++i) collectInTreeOrder(*kids[i], out);
  out.push_back(&node);
  for (; i < kids.size(); ++i) collectInTreeOrder(*kids[i], out);
}

}  // namespace

std::vector<Node*> nodesInDrawOrder(Node& root) {
  std::vector<Node*> out;
  collectInTreeOrder(root, out);
  // Global z decides first; the stable sort keeps tree order among nodes with equal global z.
  std::stable_sort(out.begin(), out.end(),
                   [](Node* l, Node* r) { return l->globalZOrder() < r->globalZOrder(); });
  return out;
}

}  // namespace vz

namespace vz {

// --- As the owner of event listeners -----------------------------------------

class NodeListenerOwners final : public ListenerOwners {
 public:
  // The cast is unchecked: it requires that each owner handed in is a Node.
  static Node& node(ListenerOwner& owner) { return static_cast<Node&>(owner); }
  static const Node& node(const ListenerOwner& owner) { return static_cast<const Node&>(owner); }

  bool listening(const ListenerOwner& owner) const override { return node(owner).running_; }
  bool listenersPaused(const ListenerOwner& owner) const override { return node(owner).paused_; }
  bool noteFirstListener(ListenerOwner& owner) const override {
    Node& n = node(owner);
    // True is returned once, for the first listener, and again only after cleanup() has cleared
    // the flag.
    if (n.hasListeners_) return false;
    n.hasListeners_ = true;
    return true;
  }
  ListenerOwner& root(ListenerOwner& owner) const override {
    // Climbs to the node without a parent, which for a detached subtree is not the running scene.
    Node* top = &node(owner);
    while (top->parent()) top = top->parent();
    return *top;
  }
  std::vector<ListenerOwner*> inDrawOrder(ListenerOwner& root) const override {
    std::vector<Node*> nodes = nodesInDrawOrder(node(root));
    // Building from the iterators converts each Node pointer to its ListenerOwner base.
    return {nodes.begin(), nodes.end()};
  }
  WeakRef<void> life(ListenerOwner& owner) const override { return node(owner).weak(); }
};

const ListenerOwners& nodeListenerOwners() {
  // One stateless object, built on first use and shared; the dispatcher is given its address when
  // the Director is constructed.
  static const NodeListenerOwners owners;
  return owners;
}

}  // namespace vz
