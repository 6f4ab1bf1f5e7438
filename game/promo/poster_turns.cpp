/*
 * Keeps the poster rotation entirely in the stored settings, so the turn survives a restart and
 * popups need not pass it on.
 */
#include "game/promo/poster_turns.h"

#include "engine/platform/settings.h"
#include "game/app/settings_keys.h"

namespace promo {

int currentPosterTurn() {
  int turn = vz::Settings::shared().getInt(settings_keys::kGetPosterTurnIndex);
  return turn >= 1 && turn <= kPosterTurns ? turn : 1;
}

std::string posterFileName(int turn) { return "webPoster" + std::to_string(turn) + ".png"; }

bool isPosterCached(int turn) {
  return vz::Settings::shared().getBool(settings_keys::isWebPosterLoadedInCache(turn));
}

void closePosterTurn(int turn) {
  auto& settings = vz::Settings::shared();
  // Set on closing, not on saving the picture, so code that loads a flagged poster must still
  // handle an unreadable file.
  settings.setBool(settings_keys::isWebPosterLoadedInCache(turn), true);
  settings.setInt(settings_keys::kLastPosterWas, turn);
  settings.setInt(settings_keys::kGetPosterTurnIndex, turn + 1 > kPosterTurns ? 1 : turn + 1);
}

}  // namespace promo
