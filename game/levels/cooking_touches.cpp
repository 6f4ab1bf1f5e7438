// The touch pattern of the cooking levels: began tests the tools in table
// order and takes the first hit; moved drags the held tool and its detector
// and drops it when the detector meets the target; ended before the drop
// sends the tool home and shows the hint again. A hold whose finger goes
// away unheard (the touch cancelled, or lifted while a popup had the
// touches) ends the same way, so no tool is left hanging where it was.
#include "engine/action/actions.h"
#include "engine/scene/sprite.h"
#include "game/levels/cooking_level.h"

using namespace vz::act;

namespace {
constexpr float kHomeTime = 0.5f;
}  // namespace

bool CookingLevel::hitTool(const vz::Node* tool, vz::Vec2 layerPoint) const {
  if (!tool || tool->tag() != kToolUsable) return false;
  vz::Vec2 p = layerPoint;
  if (tool->parent() && tool->parent() != this)
    p = tool->parent()->convertToNodeSpace(convertToWorldSpace(layerPoint));
  return tool->boundingBox().containsPoint(p);
}

const ToolRow* CookingLevel::heldTool() const {
  if (held_ < 0 || held_ >= static_cast<int>(tools.size())) return nullptr;
  return &tools[held_];
}

void CookingLevel::onTouchesBegan(const vz::Touches& touches) {
  // A second finger while a tool is held picks nothing up: picking the held
  // tool up again would make the point it was dragged to its home.
  if (touches.empty() || dragging == 1) return;
  touchPoint = firstTouchInLayer(touches);
  for (size_t i = 0; i < tools.size(); ++i) {
    const ToolRow& row = tools[i];
    if (!hitTool(row.tool, touchPoint)) continue;
    if (row.use == Use::Drag) {
      held_ = static_cast<int>(i);
      ToolTapCommon();
      dragHome = row.tool->position();
      if (row.heldPicture) row.tool->setTexture(row.heldPicture);
    } else {
      onControlTapped(row);
    }
    return;
  }
}

void CookingLevel::onTouchesMoved(const vz::Touches& touches) {
  if (touches.empty() || dragging != 1) return;
  touchPoint = firstTouchInLayer(touches);
  const ToolRow* row = heldTool();
  if (!row) return;
  row->tool->setPosition(touchPoint);
  vz::Node* detector = row->detector ? row->detector : row->tool;
  if (row->detector) row->detector->setPosition(touchPoint);
  if (!row->target || row->tool->tag() != kToolUsable) return;
  if (!detector->boundingBox().intersectsRect(row->target->boundingBox())) return;
  row->tool->setTag(kToolUsed);
  TouchStatus(false);
  dragging = 0;
  if (vz::Sprite* h = hand(kDragHand)) h->setVisible(false);
  onToolDropped(*row);
}

void CookingLevel::onTouchesEnded(const vz::Touches& touches) {
  if (touches.empty() || dragging != 1) return;
  touchPoint = firstTouchInLayer(touches);
  releaseHeldTool();
}

void CookingLevel::releaseHeldTool() {
  dragging = 0;
  TouchStatus(false);
  if (vz::Sprite* h = hand(kDragHand)) h->setVisible(false);
  if (const ToolRow* row = heldTool()) returnHome(*row);
}

void CookingLevel::returnHome(const ToolRow& row) {
  if (row.restPicture) row.tool->setTexture(row.restPicture);
  std::vector<Finite> steps{moveTo(kHomeTime, dragHome)};
  if (row.restTask) steps.push_back(callback([this, task = row.restTask] { DelayTask(task); }));
  steps.push_back(callback([this] { HandIndication(); }));
  row.tool->runAction(sequence(std::move(steps)));
}
