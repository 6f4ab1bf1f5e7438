// The hint hands: HandIndication shows the hint of the current step's row,
// ArrowMove animates a hand in one of four modes, ToolTapCommon re-aims the
// hand at the drop target once a tool is picked up.
#include <algorithm>

#include "engine/action/actions.h"
#include "engine/scene/animation.h"
#include "engine/scene/sprite.h"
#include "game/app/sound.h"
#include "game/levels/cooking_level.h"

using namespace vz::act;
using namespace cooking;

namespace {
constexpr float kTouchesBackAfter = 0.3f;
constexpr float kSwayStep = 0.3f;
constexpr float kSwayReach = 60;
constexpr float kBobStep = 0.2f;
constexpr float kBobReach = 10;    // design units, unscaled
constexpr float kTapFrame = 0.2f;  // seconds a frame of the tap hand
}  // namespace

void CookingLevel::HandIndication() {
  runAction(sequence({delay(kTouchesBackAfter), callback([this] { TouchStatus(true); })}));
  const StepRow* row = currentRow();
  if (!row) return;
  showHint(row->hint, row->use.grab ? node(row->use.grab) : nullptr);
  if (row->tool)
    if (vz::Node* tool = node(row->tool)) tool->setTag(row->toolTag);
}

void CookingLevel::showHint(const Hint& hint, const vz::Node* keepIn) {
  if (hint.hand == Hand::OwnPicture) {
    if (vz::Node* picture = hint.picture ? node(hint.picture) : nullptr) picture->setOpacity(255);
    return;
  }
  vz::Sprite* h = hand(hint.hand);
  if (!h) return;
  vz::Vec2 target = place(hint.target);
  if (const vz::Node* tool = hint.follows ? node(hint.follows) : nullptr) {
    vz::Vec2 now = inLayer(tool, tool->position());
    vz::Vec2 from = followedFrom_.try_emplace(hint.follows, now).first->second;
    target = target + (now - from);
  }
  if (keepIn) target = keepFingerIn(h, hint, target, keepIn);
  ArrowMove(h, target, hint.rotation, hint.mode);
}

vz::Vec2 CookingLevel::inLayer(const vz::Node* n, vz::Vec2 inParent) const {
  return n->parent() ? convertToNodeSpace(n->parent()->convertToWorldSpace(inParent)) : inParent;
}

// Moves `target` so that the hand's fingertip stays inside `area`'s box over
// the whole of its sway or bob (as far as the box is big enough).
vz::Vec2 CookingLevel::keepFingerIn(vz::Sprite* h, const Hint& hint, vz::Vec2 target,
                                    const vz::Node* area) const {
  vz::Rect box = area->boundingBox();
  vz::Vec2 low = inLayer(area, box.origin);
  vz::Vec2 high = inLayer(area, {box.origin.x + box.size.width, box.origin.y + box.size.height});
  // The fingertip (the glove points up in its picture) at this rotation.
  h->setRotation(hint.rotation);
  h->setPosition(target);
  vz::Size s = h->contentSize();
  vz::Vec2 finger = convertToNodeSpace(h->convertToWorldSpace({s.width / 2, s.height})) - target;
  vz::Vec2 reach;
  if (hint.mode == HintMode::Sway) reach.x = kSwayReach * design.scaleX;
  if (hint.mode == HintMode::SwayVertical) reach.y = kSwayReach * design.scaleMin;
  if (hint.mode == HintMode::Bob) reach.y = kBobReach;
  auto keep = [](float v, float lo, float hi) { return lo <= hi ? std::clamp(v, lo, hi) : v; };
  return {keep(target.x, low.x + reach.x - finger.x, high.x - reach.x - finger.x),
          keep(target.y, low.y + reach.y - finger.y, high.y - reach.y - finger.y)};
}

void CookingLevel::ArrowMove(vz::Sprite* h, vz::Vec2 target, float rotation, HintMode mode) {
  if (!h) return;
  h->setVisible(true);
  h->stopAllActions();
  h->setPosition(target);
  h->setRotation(rotation);
  float x = target.x, y = target.y;
  switch (mode) {
    case HintMode::Sway:
      h->runAction(repeatForever(sequence({
          moveTo(kSwayStep, {x - kSwayReach * design.scaleX, y}),
          moveTo(kSwayStep, {x, y}),
          moveTo(kSwayStep, {x + kSwayReach * design.scaleX, y}),
          moveTo(kSwayStep, {x, y}),
      })));
      break;
    case HintMode::Bob:
      h->runAction(repeatForever(sequence({
          moveTo(kBobStep, {x, y - kBobReach}),
          moveTo(kBobStep, {x, y}),
          moveTo(kBobStep, {x, y + kBobReach}),
      })));
      break;
    case HintMode::SwayVertical:
      h->runAction(repeatForever(sequence({
          moveTo(kSwayStep, {x, y}),
          moveTo(kSwayStep, {x, y - kSwayReach * design.scaleMin}),
          moveTo(kSwayStep, {x, y}),
          moveTo(kSwayStep, {x, y + kSwayReach * design.scaleMin}),
      })));
      break;
    case HintMode::Tap:
      // The tap hint is always the animated hand, whatever hand was named.
      runTapHandAnimation();
      break;
  }
}

void CookingLevel::runTapHandAnimation() {
  if (!animatedHand) return;
  animatedHand->stopAllActions();
  animatedHand->runAction(repeatForever(animate(vz::Animation::create(
      {"Indication_Hand_Anim_2.png", "Indication_Hand_Anim_1.png"}, kTapFrame))));
}

void CookingLevel::stopTapHand() {
  if (!animatedHand) return;
  animatedHand->stopAllActions();
  animatedHand->setVisible(false);
}

void CookingLevel::ToolTapCommon() {
  sfx::play("tool_pick_up.mp3");
  if (vz::Sprite* h = hand(Hand::Pointing)) h->setVisible(false);
  dragging = true;
  if (const StepRow* row = currentRow()) showHint(row->pickUp);
}
