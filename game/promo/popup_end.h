// How a promotion popup ends: the screen under it resumes (RingIndex kPopupClosed),
// the popup's mode global goes idle, its timers stop, the scene resumes and
// the popup leaves its parent.
#pragma once

#include <functional>
#include <string>

#include "engine/action/actions.h"

namespace vz {
class Node;
}

namespace promo {

void endPopup(vz::Node& popup, int& modeGlobal);
// The same, one frame later: for a popup that decides while it is being
// built, before it has a parent.
void endPopupWhenAdded(vz::Node& popup, int& modeGlobal);

// The close of a popup frame: to `scaleMin` in 0.3 s, to 0 in 0.3 s, then `then`.
vz::act::Finite shrinkAway(float scaleMin, std::function<void()> then);

// A tap on a game: the click, then, past the parents' gate, the host opens
// the store link (and a log line).
void openGameLink(const std::string& link);

}  // namespace promo
