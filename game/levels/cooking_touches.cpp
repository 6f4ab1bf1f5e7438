// The touch pattern of the cooking levels, read from the step table: began
// tests the current step's tool and picks it up (or taps it); moved drags
// the held tool and its detector and drops it when the detector meets the
// target, or hands the move to the level's gesture; ended before the drop
// sends the tool back and shows the hint again. A hold whose finger goes
// away unheard (the touch cancelled, or lifted while a popup had the
// touches) ends the same way, so no tool is left hanging where it was.
#include "engine/action/actions.h"
#include "engine/scene/sprite.h"
#include "game/levels/cooking_level.h"

using namespace vz::act;
using namespace cooking;

bool CookingLevel::hitTool(const vz::Node* tool, vz::Vec2 layerPoint, int tag) const {
  if (!tool || tool->tag() != tag) return false;
  vz::Vec2 p = layerPoint;
  if (tool->parent() && tool->parent() != this)
    p = tool->parent()->convertToNodeSpace(convertToWorldSpace(layerPoint));
  return tool->boundingBox().containsPoint(p);
}

bool CookingLevel::inGrabArea(const StepRow& row, vz::Vec2 layerPoint) const {
  const vz::Node* tool = node(row.tool);
  const vz::Node* area = row.use.grab ? node(row.use.grab) : nullptr;
  return tool && area && tool->tag() == row.toolTag && hitTool(area, layerPoint, area->tag());
}

void CookingLevel::onTouchesBegan(const vz::Touches& touches) {
  // A second finger while a tool is held picks nothing up: picking the held
  // tool up again would make the point it was dragged to its home.
  if (touches.empty() || dragging) return;
  touchPoint = firstTouchInLayer(touches);
  if (ownTouchBegan(touchPoint)) return;
  const StepRow* row = currentRow();
  if (!row || !row->tool) return;
  vz::Node* tool = node(row->tool);
  if (!hitTool(tool, touchPoint, row->toolTag) && !inGrabArea(*row, touchPoint)) return;
  if (row->use.use == Use::Tap)
    tap(*row);
  else if (row->use.use != Use::None)
    pickUp(*row, dynamic_cast<vz::Sprite*>(tool));
}

void CookingLevel::pickUp(const StepRow& row, vz::Sprite* tool) {
  held_ = &row;
  ToolTapCommon();
  dragHome = node(row.tool)->position();
  if (row.use.held && tool) tool->setTexture(row.use.held);
}

void CookingLevel::onTouchesMoved(const vz::Touches& touches) {
  if (touches.empty() || !dragging) return;
  touchPoint = firstTouchInLayer(touches);
  if (ownTouchMoved(touchPoint)) return;
  const StepRow* row = held_;
  if (!row) return;
  if (row->use.use == Use::Gesture) {
    onHeldToolMoved(*row, touchPoint);
    return;
  }
  vz::Node* tool = node(row->tool);
  tool->setPosition(touchPoint);
  vz::Node* detector = row->use.detector ? node(row->use.detector) : tool;
  if (row->use.detector) detector->setPosition(touchPoint);
  vz::Node* target = row->use.target ? node(row->use.target) : nullptr;
  if (!target || tool->tag() != row->toolTag) return;
  if (!detector->boundingBox().intersectsRect(target->boundingBox())) return;
  drop(*row);
}

void CookingLevel::drop(const StepRow& row) {
  node(row.tool)->setTag(kToolUsed);
  TouchStatus(false);
  letGo();
  if (vz::Sprite* h = hand(Hand::Pointing)) h->setVisible(false);
  const PourRow* pour = row.use.does == Does::Pour ? rowOfStep(pours) : nullptr;
  if (pour)
    runPour(*pour);
  else
    onToolDropped(row);
}

void CookingLevel::tap(const StepRow& row) {
  const ControlRow* control = row.use.does == Does::Control ? rowOfStep(controls) : nullptr;
  if (control)
    runControl(*control);
  else
    onControlTapped(row);
}

void CookingLevel::onTouchesEnded(const vz::Touches& touches) {
  if (touches.empty() || !dragging) return;
  touchPoint = firstTouchInLayer(touches);
  if (ownTouchEnded(touchPoint)) return;
  releaseHeldTool();
}

void CookingLevel::letGo() {
  dragging = false;
  held_ = nullptr;
}

void CookingLevel::endGesture() {
  if (held_)
    if (vz::Node* tool = node(held_->tool)) tool->setTag(kToolUsed);
  TouchStatus(false);
  letGo();
  if (vz::Sprite* h = hand(Hand::Pointing)) h->setVisible(false);
}

void CookingLevel::releaseHeldTool() {
  const StepRow* row = held_;
  letGo();
  TouchStatus(false);
  if (vz::Sprite* h = hand(Hand::Pointing)) h->setVisible(false);
  if (!row) return;
  if (row->release.stopsSounds) DelaySound(kStopAllSounds);
  onReleased(*row);
  returnTool(*row);
}

void CookingLevel::returnTool(const StepRow& row) {
  const Release& r = row.release;
  vz::Sprite* tool = pic(row.tool);
  if (!tool) return;
  if (r.picture) tool->setTexture(r.picture);
  if (r.seconds < 0) {
    HandIndication();
    return;
  }
  std::vector<Finite> way{moveTo(r.seconds, r.toRest ? place(r.rest) : dragHome)};
  if (r.task) way.push_back(callback([this, task = r.task] { DelayTask(task); }));
  way.push_back(callback([this] { HandIndication(); }));
  tool->runAction(sequence(std::move(way)));
}
