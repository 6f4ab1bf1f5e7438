// Level 4's control panel: while it is open only its two knobs take
// touches. A knob turns 8 degrees for each move of the finger that goes the
// knob's way (right of where the touch began in the first quarter turn,
// below it after that) and is set at half a turn; the oven's dial follows
// it. When both are set the panel zooms out and the next step begins.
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
      if (kn->opacity() != kKnobNotSet || !kn->boundingBox().containsPoint(at)) continue;
      kn->setTag(kToolUsable);
      activeKnob = k;
      dragging = true;
      touchStart = at;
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
  float r = kn->rotation();
  bool itsWay =
      (touchStart.x < at.x && r < kQuarterTurn) || (touchStart.y > at.y && r >= kQuarterTurn);
  if (!itsWay || kn->opacity() != kKnobNotSet) return;
  r += kKnobStep;
  kn->setRotation(r);
  node(numbered("ovenDial", activeKnob))->setRotation(r);
  if (r >= knobTarget[activeKnob - 1]) knobSet(activeKnob);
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
