/*
 * Passes each call straight to the engine's shared audio object and keeps no state here.
 */
#include "game/app/sound.h"

#include "engine/audio/audio.h"

namespace sfx {

unsigned play(const std::string& file, bool loop) {
  return vz::audio().playEffect(file, loop, 1.0f, 0.0f, 1.0f);
}

void stopAll() { vz::audio().stopAllEffects(); }

void startMusic() { vz::audio().playMusic(kMusic, true); }

}  // namespace sfx
