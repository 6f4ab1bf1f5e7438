// The hint hands: HandIndication shows the hint of the current step,
// ArrowMove animates a hand in one of four modes, ToolTapCommon re-aims the
// hand at the drop target when a tool is picked up.
#include "engine/action/actions.h"
#include "engine/render/animation.h"
#include "engine/scene/sprite.h"
#include "game/app/sound.h"
#include "game/levels/cooking_level.h"

using namespace vz::act;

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
  for (const HintRow& row : hints) {
    if (row.step != taskStep) continue;
    if (vz::Sprite* h = hand(row.hand)) ArrowMove(h, row.target, row.rotation, row.mode);
    if (row.tool) row.tool->setTag(kToolUsable);
  }
}

void CookingLevel::ArrowMove(vz::Sprite* h, vz::Vec2 target, float rotation, int mode) {
  if (!h) return;
  h->setVisible(true);
  h->stopAllActions();
  h->setPosition(target);
  h->setRotation(rotation);
  float x = target.x, y = target.y;
  switch (mode) {
    case kSway:
      h->runAction(repeatForever(sequence({
          moveTo(kSwayStep, {x - kSwayReach * design.scaleX, y}),
          moveTo(kSwayStep, {x, y}),
          moveTo(kSwayStep, {x + kSwayReach * design.scaleX, y}),
          moveTo(kSwayStep, {x, y}),
      })));
      break;
    case kBob:
      h->runAction(repeatForever(sequence({
          moveTo(kBobStep, {x, y - kBobReach}),
          moveTo(kBobStep, {x, y}),
          moveTo(kBobStep, {x, y + kBobReach}),
      })));
      break;
    case kSwayVertical:
      h->runAction(repeatForever(sequence({
          moveTo(kSwayStep, {x, y}),
          moveTo(kSwayStep, {x, y - kSwayReach * design.scaleMin}),
          moveTo(kSwayStep, {x, y}),
          moveTo(kSwayStep, {x, y + kSwayReach * design.scaleMin}),
      })));
      break;
    case kTapHint:
      // The tap hint is always the animated hand, whatever hand was named.
      runTapHandAnimation();
      break;
    default:
      break;
  }
}

void CookingLevel::runTapHandAnimation() {
  if (!animatedHand) return;
  animatedHand->stopAllActions();
  animatedHand->runAction(repeatForever(animate(vz::Animation::create(
      {"Indication_Hand_Anim_2.png", "Indication_Hand_Anim_1.png"}, kTapFrame))));
}

void CookingLevel::ToolTapCommon() {
  sfx::play("tool_pick_up.mp3");
  if (vz::Sprite* h = hand(kDragHand)) h->setVisible(false);
  dragging = 1;
  for (const DropHintRow& row : dropHints) {
    if (row.step != kAnyStep && row.step != taskStep) continue;
    ArrowMove(hand(row.hand), row.target, row.rotation, row.mode);
    return;
  }
}
