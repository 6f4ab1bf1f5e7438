/*
 * Uses a plain delay action as the timer, so any other action on the holder also blocks it.
 */
#include "game/levels/idle_timer.h"

#include "engine/action/actions.h"
#include "engine/scene/node.h"

namespace cooking {

bool takeIfIdle(vz::Node* holder, float seconds) {
  if (!holder || holder->numberOfRunningActions() > 0) return false;
  holder->runAction(vz::act::delay(seconds));
  return true;
}

}  // namespace cooking
