#include "game/promo/ring_alert_more_game.h"

#include "game/app/globals.h"
#include "game/app/layer_factory.h"

// Placeholder until the promotion client lands: closes at once through the
// popup handshake, so a screen that opens it resumes.
vz::Ref<RingAlert_MoreGame> RingAlert_MoreGame::create() {
  return createLayer<RingAlert_MoreGame>();
}

bool RingAlert_MoreGame::init() {
  if (!vz::Layer::init()) return false;
  scheduleOnce(
      [this](float) {
        AlertIndex_MoreGame = 0;
        RingIndex = 20;
        removeFromParent();
      },
      0, "close");
  return true;
}
