/*
 * Gives the promotion popups one shared teardown, closing animation and store-link tap; each popup
 * passes its own mode global by reference.
 */
#include "game/promo/popup_end.h"

#include "engine/base/log.h"
#include "engine/scene/director.h"
#include "engine/scene/node.h"
#include "game/app/admob_helper.h"
#include "game/app/globals.h"
#include "game/app/sound.h"
#include "game/gate/parents_gate.h"

namespace promo {

void endPopup(vz::Node& popup, int& modeGlobal) {
  RingIndex = kPopupClosed;
  popup.unscheduleAllCallbacks();
  modeGlobal = 0;
  vz::Director::shared().resume();
  // Comes last, because the parent may hold the last reference to the popup.
  popup.removeFromParent();
}

void endPopupWhenAdded(vz::Node& popup, int& modeGlobal) {
  // The callback keeps modeGlobal by reference past this call, so callers must pass a global, not
  // a local.
  popup.scheduleOnce([&popup, &modeGlobal](float) { endPopup(popup, modeGlobal); }, 0, "endPopup");
}

vz::act::Finite shrinkAway(float scaleMin, std::function<void()> then) {
  using namespace vz::act;
  return sequence({scaleTo(0.3f, scaleMin), scaleTo(0.3f, 0), callback(std::move(then))});
}

void openGameLink(const std::string& link) {
  sfx::play(sfx::kButton);
  ParentsGate::ask(link, [link] {
    AdmobHelper::showMoreApps(link);
    vz::log("Request to: %s", link.c_str());
  });
}

}  // namespace promo
