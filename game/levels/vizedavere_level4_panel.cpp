// Level 4's control panel: while it is open only its two knobs take
// touches. A knob follows the finger round its centre: it turns by the
// angle the finger goes clockwise round it, from wherever the finger went
// down (going back turns it back not at all), and is set at half a turn; the
// oven's dial follows it. A finger pressed on the middle of the knob, where
// there is no angle to follow, drags it instead: 8 degrees for each move
// that goes the knob's way (right of where the touch began in the first
// quarter turn, below it after that). A finger lifted early keeps the turn
// reached. When both knobs are set the panel zooms out and the next step
// begins.
#include <algorithm>
#include <cmath>
#include <numbers>
#include <string>

#include "engine/action/actions.h"
#include "engine/scene/sprite.h"
#include "game/levels/vizedavere_level4.h"

using namespace vz::act;
using namespace cooking;
using namespace level4;

namespace {
constexpr float kQuarterTurn = 90;
constexpr int kKnobs = 2;
// In knob radii: a finger this close to the centre has no angle to follow
// (and drags the knob), and the knob takes fingers this far out (its turn
// arrow runs just outside it).
constexpr float kMiddle = 0.35f;
constexpr float kReach = 1.4f;
// A finger that goes exactly half round sums its turn from many small
// angles; this much short of the target still counts as there.
constexpr float kTurnSlack = 0.5f;

float radiusOf(const vz::Node* knob) { return knob->boundingBox().size.width / 2; }

// Degrees the finger went clockwise round the centre from `from` to `to`
// (both from the centre; y up), in (-180, 180].
float clockwiseDegrees(vz::Vec2 from, vz::Vec2 to) {
  float cross = from.x * to.y - from.y * to.x;
  float dot = from.x * to.x + from.y * to.y;
  return -std::atan2(cross, dot) * 180 / std::numbers::pi_v<float>;
}

std::string numbered(const char* id, int k) { return id + std::to_string(k); }
}  // namespace

vz::Node* Vizedavere_Level4::panel() const { return node("panelLayer"); }
vz::Node* Vizedavere_Level4::knob(int k) const { return node(numbered("panelKnob", k)); }
vz::Node* Vizedavere_Level4::knobHint(int k) const { return node(numbered("knobHint", k)); }

vz::Vec2 Vizedavere_Level4::inPanel(vz::Vec2 layerPoint) const {
  return panel()->convertToNodeSpace(convertToWorldSpace(layerPoint));
}

bool Vizedavere_Level4::ownTouchBegan(vz::Vec2 point) {
  vz::Node* p = panel();
  if (p->tag() == kPanelOpen) {
    vz::Vec2 at = inPanel(point);
    for (int k = 1; k <= kKnobs; ++k) {
      vz::Node* kn = knob(k);
      if (kn->opacity() != kKnobNotSet) continue;
      float fromCentre = (at - kn->position()).length();
      if (!kn->boundingBox().containsPoint(at) && fromCentre > kReach * radiusOf(kn)) continue;
      kn->setTag(kToolUsable);
      activeKnob = k;
      dragging = true;
      touchStart = at;
      turnFrom_ = at;
      pressedMiddle_ = fromCentre < kMiddle * radiusOf(kn);
      for (int h = 1; h <= kKnobs; ++h) knobHint(h)->setOpacity(0);
      return true;
    }
  }
  // Open or zooming, the panel keeps every other touch from the oven.
  return p->tag() == kPanelOpen || p->numberOfRunningActions() > 0;
}

bool Vizedavere_Level4::ownTouchMoved(vz::Vec2 point) {
  if (activeKnob == 0 || panel()->tag() != kPanelOpen) return false;
  turnKnob(inPanel(point));
  return true;
}

void Vizedavere_Level4::turnKnob(vz::Vec2 at) {
  vz::Node* kn = knob(activeKnob);
  if (kn->opacity() != kKnobNotSet) return;
  float r = kn->rotation();
  float turn = 0;
  // Round the centre: the angle gone clockwise since the last move that was
  // clear of the middle.
  vz::Vec2 centre = kn->position();
  float middle = kMiddle * radiusOf(kn);
  if ((at - centre).length() >= middle) {
    if ((turnFrom_ - centre).length() >= middle)
      turn = std::max(0.0f, clockwiseDegrees(turnFrom_ - centre, at - centre));
    turnFrom_ = at;
  }
  // Pressed in the middle: dragged the knob's way.
  bool itsWay =
      (touchStart.x < at.x && r < kQuarterTurn) || (touchStart.y > at.y && r >= kQuarterTurn);
  if (pressedMiddle_ && itsWay) turn = std::max(turn, kKnobStep);
  if (turn <= 0) return;
  r += turn;
  kn->setRotation(r);
  node(numbered("ovenDial", activeKnob))->setRotation(r);
  if (r + kTurnSlack >= knobTarget[activeKnob - 1]) knobSet(activeKnob);
}

void Vizedavere_Level4::knobSet(int k) {
  vz::Node* kn = knob(k);
  dragging = false;
  kn->setOpacity(kKnobSet);
  ++stepDone;
  runAction(sequence({delay(0.5f), callback([this] { DelayTask(kOtherKnobHintTask); })}));
  kn->setTag(kToolUsed);
  kn->runAction(sequence({
      delay(0.3f),
      callback([this, kn] { DelayParticle(kSparkle, kn, centreOf(kn)); }),
  }));
  if (stepDone != kKnobs) return;
  vz::Node* p = panel();
  p->setTag(kPanelClosed);
  p->runAction(sequence({delay(1.0f), scaleTo(0.5f, 0), callback([this] { ToolEntry(); })}));
}

bool Vizedavere_Level4::ownTouchEnded(vz::Vec2) {
  if (activeKnob == 0 || panel()->tag() != kPanelOpen || knob(activeKnob)->tag() != kToolUsable)
    return false;
  releaseKnob();
  return true;
}

// A knob let go before it was set keeps its rotation; the hints come back
// and it waits for another turn.
void Vizedavere_Level4::releaseKnob() {
  TouchStatus(false);
  letGo();
  if (vz::Sprite* h = hand(Hand::Pointing)) h->setVisible(false);
  DelaySound(kStopAllSounds);
  knob(activeKnob)->setTag(kToolUsed);
  TouchStatus(true);
  showHintsOfKnobsNotSet();
}

void Vizedavere_Level4::showKnobHints() {
  for (int k = 1; k <= kKnobs; ++k) {
    vz::Node* hint = knobHint(k);
    hint->setOpacity(255);
    hint->runAction(repeatForever(sequence({
        show(),
        scaleTo(0.5f, 0.9f * design.scaleMin),
        scaleTo(0.5f, design.scaleMin),
        hide(),
        delay(0.5f),
    })));
  }
}

void Vizedavere_Level4::showHintsOfKnobsNotSet() {
  for (int k = 1; k <= kKnobs; ++k)
    if (knob(k)->opacity() == kKnobNotSet) knobHint(k)->setOpacity(255);
}
