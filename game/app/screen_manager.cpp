#include "game/app/screen_manager.h"

#include "engine/base/log.h"
#include "engine/base/trace.h"
#include "engine/render/texture_cache.h"
#include "engine/scene/director.h"
#include "engine/scene/scene.h"
#include "game/app/globals.h"

namespace {

// The screen registry's table, handed over at start-up.
ScreenManager::SceneFactories gSceneFactories = nullptr;

constexpr float kFade = 0.5f;
// After the fade (or the frame of a switch without one), by when the screen
// before has been released.
constexpr float kAfterSwitch = 0.1f;

// Drops the pictures no screen holds any more; traced with how many went.
void purgeUnusedPictures(const char* when) {
  auto& cache = vz::TextureCache::shared();
  size_t before = cache.size();
  cache.removeUnusedTextures();
  vz::trace::emit("textures", {{"op", "purge"},
                               {"when", when},
                               {"dropped", static_cast<long long>(before - cache.size())},
                               {"kept", static_cast<long long>(cache.size())}});
}

// The purge before a switch keeps what the screen going away still shows
// (it draws through the fade); once it has gone, its own pictures go too.
void purgeOnceTheScreenBeforeHasGone(vz::Scene& scene, float switchTime) {
  scene.scheduleOnce([](float) { purgeUnusedPictures("after"); }, switchTime + kAfterSwitch,
                     "purge_pictures");
}

void switchWithFade(const vz::Ref<vz::Scene>& scene) {
  if (!scene) return;  // the screen failed to build: stay where we are
  purgeOnceTheScreenBeforeHasGone(*scene, kFade);
  vz::Director::shared().replaceSceneWithFade(scene, kFade);
}

void goToLevel(ScreenId id, int number) {
  indexScene = 1;
  LevelNumber = number;
  purgeUnusedPictures("before");
  switchWithFade(ScreenManager::buildScene(id));
}

}  // namespace

void ScreenManager::setSceneFactories(SceneFactories factories) { gSceneFactories = factories; }

vz::Ref<vz::Scene> ScreenManager::buildScene(ScreenId id) {
  if (!gSceneFactories) {
    static bool told = false;
    if (!told) vz::log("screens: no screen registry was handed over; no screen is built");
    told = true;
    return nullptr;
  }
  auto factory = gSceneFactories(id);
  if (!factory && id != ScreenId::Title) factory = gSceneFactories(ScreenId::Title);
  return factory ? factory() : nullptr;
}

void ScreenManager::onSplash() { goToScene(buildScene(ScreenId::Title)); }

void ScreenManager::goToScene(const vz::Ref<vz::Scene>& scene) {
  purgeUnusedPictures("before");
  if (!scene) return;
  auto& director = vz::Director::shared();
  if (director.runningScene()) {
    purgeOnceTheScreenBeforeHasGone(*scene, 0);
    director.replaceScene(scene);
  } else {
    director.runWithScene(scene);
  }
}

void ScreenManager::onVizedavere_Level1() { goToLevel(ScreenId::Level1, 1); }
void ScreenManager::onVizedavere_Level2() { goToLevel(ScreenId::Level2, 2); }
void ScreenManager::onVizedavere_Level3() { goToLevel(ScreenId::Level3, 3); }
void ScreenManager::onVizedavere_Level4() { goToLevel(ScreenId::Level4, 4); }
void ScreenManager::onVizedavere_Level5() { goToLevel(ScreenId::Level5, 5); }

void ScreenManager::onLastScreen() {
  purgeUnusedPictures("before");
  switchWithFade(buildScene(ScreenId::Last));
}
