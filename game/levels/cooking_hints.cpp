// The hint hands: HandIndication shows the hint of the current step's row,
// ArrowMove animates a hand in one of four modes, ToolTapCommon re-aims the
// hand at the drop target once a tool is picked up.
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
  showHint(row->hint);
  if (row->tool)
    if (vz::Node* tool = node(row->tool)) tool->setTag(row->toolTag);
}

void CookingLevel::showHint(const Hint& hint) {
  if (hint.hand == Hand::OwnPicture) {
    if (vz::Node* picture = hint.picture ? node(hint.picture) : nullptr) picture->setOpacity(255);
    return;
  }
  if (vz::Sprite* h = hand(hint.hand)) ArrowMove(h, place(hint.target), hint.rotation, hint.mode);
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
  dragging = 1;
  if (const StepRow* row = currentRow()) showHint(row->pickUp);
}
