/*
 * Runs the game's life cycle: launch settles the orientation and stored settings before the title
 * screen is built, and the background and foreground handlers stop and restart animation and
 * sound. The stored sound setting decides whether music returns.
 */
#include "game/app/game_application.h"

#include <string>

#include "engine/audio/audio.h"
#include "engine/base/log.h"
#include "engine/platform/settings.h"
#include "engine/scene/director.h"
#include "game/app/globals.h"
#include "game/app/screen_manager.h"
#include "game/app/settings_keys.h"
#include "game/app/sound.h"

namespace {
// (the tune is sfx::kMusic)
constexpr int kVideoKeyCount = 41;  // "V4VC_PlayVideo0" .. "V4VC_PlayVideo40"
}  // namespace

GameApplication::~GameApplication() { vz::audio().end(); }

vz::GLContextAttrs GameApplication::glContextAttrs() const {
  // 8 bits per channel, 24-bit depth, 8-bit stencil, no multisampling.
  return vz::GLContextAttrs{8, 8, 8, 8, 24, 8, 0};
}

bool GameApplication::applicationDidFinishLaunching() {
  auto& director = vz::Director::shared();
  director.setDisplayStats(false);
  director.setAnimationInterval(1.0 / 60.0);

  vz::Size visible = director.visibleSize();
  // The height test comes first so that a zero height never reaches the division; such a size
  // counts as portrait.
  if (visible.height > 0 && visible.width / visible.height > 1.0f) {
    deviceOrientation = 1;
    vz::log("Landscape");
  } else {
    deviceOrientation = 2;  // a square area counts as portrait
    vz::log("Portrait");
  }

  auto& settings = vz::Settings::shared();
  // The flag is true once the defaults have been written, so later launches skip this block and
  // keep the player's sound choice.
  if (!settings.getBool(settings_keys::kIsFirstTime)) {
    settings.setInt(settings_keys::kGetPosterTurnIndex, 1);
    settings.setBool(settings_keys::kIsSound, true);
    settings.setBool(settings_keys::kIsFirstTime, true);
  }
  // Clears the video marks at every launch, so one set by myCppFunction lasts no longer than the
  // current run.
  for (int n = 0; n < kVideoKeyCount; ++n) settings.setBool(settings_keys::playVideo(n), false);

  loading_Rate = 0.2f;
  ScreenManager::onSplash();
  return true;
}

void GameApplication::applicationDidEnterBackground() {
  vz::Director::shared().stopAnimation();
  vz::audio().pauseMusic();
  vz::audio().pauseAllEffects();
}

void GameApplication::applicationWillEnterForeground() {
  vz::Director::shared().startAnimation();
  auto& audio = vz::audio();
  if (vz::Settings::shared().getBool(settings_keys::kIsSound)) {
    // Music that no longer counts as playing has nothing to resume, so the tune is started anew.
    if (audio.isMusicPlaying())
      audio.resumeMusic();
    else
      sfx::startMusic();
  } else {
    audio.pauseMusic();
  }
  // Paused sound effects stay paused.
}
