/*
 * Scrolls by moving one inner node up and down; the touch handlers and the per-frame update share
 * its position, a velocity and a list of recent finger moves. A press inside the window is tracked
 * by id, its moves shift the container directly, and its release turns the recent moves into a
 * velocity. While a finger is tracked, update just advances the clock and drops old samples;
 * afterwards it glides, then springs back from beyond an end.
 */
#include "engine/ui/scroll_view.h"

#include <cmath>

#include "engine/event/event_dispatcher.h"
#include "engine/render/renderer.h"
#include "engine/scene/director.h"
#include "engine/ui/button.h"

namespace vz {
namespace {

constexpr float kPullResistance = 0.5f;       // past an end, the container follows half the finger
constexpr float kGlideTimeConstant = 0.35f;   // seconds for the glide to lose 63 % of its speed
constexpr float kEdgeTimeConstant = 0.05f;    // gliding past an end stops much faster
constexpr float kSpringTimeConstant = 0.08f;  // springing back to an end
constexpr float kStopSpeed = 8;               // points per second
constexpr float kSnapDistance = 0.5f;         // points
constexpr double kSampleWindow = 0.1;         // seconds of finger moves for the release speed
constexpr float kMostSpeed = 6000;            // points per second

// Recurses through the whole subtree, so a button nested inside other nodes is reached too.
void cancelButtonsIn(Node& node) {
  for (const Ref<Node>& child : node.children()) {
    if (auto* button = dynamic_cast<Button*>(child.get())) button->cancelPress();
    cancelButtonsIn(*child);
  }
}

}  // namespace

// A cancelled touch goes through the same handler as a lifted one, so it can start a glide as
// well.
ScrollView::ScrollView()
    : inner_(Node::create()),
      listener_(
          this, [this](const Touches& t) { began(t); }, [this](const Touches& t) { moved(t); },
          [this](const Touches& t) { ended(t); }, [this](const Touches& t) { ended(t); }) {
  setAnchorPoint({0, 0});
  // Qualified because the view's own addChild would try to put the container inside itself.
  Node::addChild(inner_);
}

Ref<ScrollView> ScrollView::create() { return make<ScrollView>(); }

void ScrollView::addChild(const Ref<Node>& child) { inner_->addChild(child); }
void ScrollView::addChild(const Ref<Node>& child, int z) { inner_->addChild(child, z); }
void ScrollView::addChild(const Ref<Node>& child, int z, int tag) {
  inner_->addChild(child, z, tag);
}

// Reads the window's size at the time of the call, so setContentSize has to come first.
void ScrollView::setInnerContainerSize(Size size) {
  // The container is never smaller than the window.
  size.width = std::max(size.width, contentSize().width);
  size.height = std::max(size.height, contentSize().height);
  inner_->setContentSize(size);
  velocity_ = 0;
  jumpToTop();
}

Size ScrollView::innerContainerSize() const { return inner_->contentSize(); }

float ScrollView::scrollY() const { return inner_->position().y; }
void ScrollView::setScrollY(float y) { inner_->setPosition({inner_->position().x, y}); }
// A window 400 high on a container 1000 high gives -600. The cap at 0 keeps the range valid for
// std::clamp when the container is the shorter one.
float ScrollView::lowestY() const {
  return std::min(0.0f, contentSize().height - inner_->contentSize().height);
}

float ScrollView::outOfBounds() const {
  const float y = scrollY();
  if (y < lowestY()) return y - lowestY();
  if (y > highestY()) return y - highestY();
  return 0;
}

// Switching off in mid-drag forgets the finger without giving a release speed; update then springs
// back a container left past an end.
void ScrollView::setTouchEnabled(bool on) {
  touchEnabled_ = on;
  if (!on) {
    touch_.reset();
    dragging_ = false;
  }
}

void ScrollView::onEnter() {
  Node::onEnter();
  listener_.enter();
  scheduleUpdate();
}

void ScrollView::cleanup() {
  // An id left behind would make began refuse every new finger and update hold still if the view
  // entered a scene again.
  touch_.reset();
  dragging_ = false;
  listener_.cleanup();
  Node::cleanup();
}

float ScrollView::localY(Vec2 worldPoint) const { return convertToNodeSpace(worldPoint).y; }

// One finger at a time: the first touch that hits is taken, and others are ignored until it is
// released.
void ScrollView::began(const Touches& touches) {
  if (touch_.active() || !touchEnabled_ || !touch_target::isShownWithAncestors(*this)) return;
  for (const Touch& t : touches) {
    if (!touch_target::contentContains(*this, t.location) ||
        !touch_target::isInsideClippingAncestors(*this, t.location))
      continue;
    touch_.id = t.id;
    listener_.claim(t.id);
    startY_ = lastY_ = localY(t.location);
    dragging_ = false;
    velocity_ = 0;  // a finger stops the glide
    samples_.clear();
    return;
  }
}

void ScrollView::startDrag() {
  dragging_ = true;
  cancelButtonsIn(*inner_);
}

void ScrollView::moved(const Touches& touches) {
  const Touch* t = touch_.find(touches);
  if (!t) return;
  const float y = localY(t->location);
  float dy = y - lastY_;
  // Advanced before the threshold test, so the drag starts without a jump: after moves of 4, 4 and
  // 4 the travel is 12, but the container shifts by the last 4 only.
  lastY_ = y;
  if (!dragging_ && std::fabs(y - startY_) > kDragThreshold) startDrag();
  if (!dragging_) return;
  samples_.push_back({clock_, dy});
  // The full step is tried first; if it lands past an end, all of it is halved. At -5 with dy 20
  // the target 15 is beyond 0, so the container goes to 5.
  float target = scrollY() + dy;
  if (bounce_) {
    // Past an end the container follows the finger against resistance.
    if (outOfBounds() != 0 || target < lowestY() || target > highestY())
      target = scrollY() + dy * kPullResistance;
  } else {
    target = std::clamp(target, lowestY(), highestY());
  }
  setScrollY(target);
}

void ScrollView::ended(const Touches& touches) {
  if (!touch_.find(touches)) return;
  touch_.reset();
  if (dragging_ && inertia_) {
    float sum = 0;
    double first = clock_;
    // A finger that rests longer than the window before lifting has no samples that count, so the
    // sum is 0 and nothing glides.
    for (const Sample& s : samples_) {
      if (clock_ - s.time > kSampleWindow) continue;
      sum += s.dy;
      first = std::min(first, s.time);
    }
    // Moves within one frame still give a speed: at least one frame's time.
    const double span = std::max(clock_ - first, 1.0 / 60);
    // Moves adding up to 60 points, the oldest 0.05 s old, give 1200 points per second.
    velocity_ = std::clamp(static_cast<float>(sum / span), -kMostSpeed, kMostSpeed);
  }
  dragging_ = false;
  samples_.clear();
}

void ScrollView::update(float dt) {
  if (dt <= 0) return;
  clock_ += dt;
  while (!samples_.empty() && clock_ - samples_.front().time > kSampleWindow) samples_.pop_front();
  if (touch_.active()) return;  // the finger holds the container
  if (velocity_ != 0) {
    setScrollY(scrollY() + velocity_ * dt);
    float past = outOfBounds();
    if (past != 0 && !bounce_) {
      setScrollY(std::clamp(scrollY(), lowestY(), highestY()));
      velocity_ = 0;
    } else {
      // Slows down; past an end (bounce) it stops quickly, then springs back.
      const bool outward = past * velocity_ > 0;
      // Exponential decay depends on elapsed time alone: two half steps slow the glide as much as
      // one whole step.
      velocity_ *= std::exp(-dt / (outward ? kEdgeTimeConstant : kGlideTimeConstant));
      // A glide already heading back from beyond an end is dropped, and the spring below takes
      // over in the same frame.
      if (std::fabs(velocity_) < kStopSpeed || (past != 0 && !outward)) velocity_ = 0;
    }
    if (velocity_ != 0) return;
  }
  const float past = outOfBounds();
  if (past == 0) return;
  // With past 20 and dt 0.08, back is about 12.6, leaving 7.4 for later frames.
  const float back = past * (1 - std::exp(-dt / kSpringTimeConstant));
  float y = scrollY() - back;
  // The decay alone only creeps towards the end; the snap finishes it, so that isMoving can turn
  // false.
  if (std::fabs(past - back) < kSnapDistance) y = scrollY() - past;
  setScrollY(y);
}

// The clip rectangle is pushed before the children draw and popped after them, so the two calls
// must stay paired on every path.
void ScrollView::visit(Renderer& renderer, const Affine& parentToWorld) {
  if (!clipping_ || !isVisible()) return Node::visit(renderer, parentToWorld);
  const Affine toWorld = parentToWorld * nodeToParentTransform();
  renderer.pushClipRect(toWorld.applyToRect(Rect({0, 0}, contentSize())));
  Node::visit(renderer, parentToWorld);
  renderer.popClipRect();
}

}  // namespace vz
