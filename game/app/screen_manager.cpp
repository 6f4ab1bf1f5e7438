#include "game/app/screen_manager.h"

#include "engine/render/texture_cache.h"
#include "engine/scene/director.h"
#include "engine/scene/scene.h"
#include "game/app/globals.h"
#include "game/app/screen_registry.h"

namespace {

constexpr float kFade = 0.5f;

void purgeUnusedPictures() { vz::TextureCache::shared().removeUnusedTextures(); }

void goToLevel(ScreenId id, int number) {
  indexScene = 1;
  LevelNumber = number;
  purgeUnusedPictures();
  auto scene = ScreenManager::buildScene(id);
  if (!scene) return;  // the screen failed to build: stay where we are
  vz::Director::shared().replaceSceneWithFade(scene, kFade);
}

}  // namespace

vz::Ref<vz::Scene> ScreenManager::buildScene(ScreenId id) {
  auto factory = sceneFactoryFor(id);
  if (!factory && id != ScreenId::Title) factory = sceneFactoryFor(ScreenId::Title);
  return factory ? factory() : nullptr;
}

void ScreenManager::onSplash() { goToScene(buildScene(ScreenId::Title)); }

void ScreenManager::goToScene(const vz::Ref<vz::Scene>& scene) {
  purgeUnusedPictures();
  if (!scene) return;
  auto& director = vz::Director::shared();
  if (director.runningScene())
    director.replaceScene(scene);
  else
    director.runWithScene(scene);
}

void ScreenManager::onVizedavere_Level1() { goToLevel(ScreenId::Level1, 1); }
void ScreenManager::onVizedavere_Level2() { goToLevel(ScreenId::Level2, 2); }
void ScreenManager::onVizedavere_Level3() { goToLevel(ScreenId::Level3, 3); }
void ScreenManager::onVizedavere_Level4() { goToLevel(ScreenId::Level4, 4); }
void ScreenManager::onVizedavere_Level5() { goToLevel(ScreenId::Level5, 5); }

void ScreenManager::onLastScreen() {
  auto scene = buildScene(ScreenId::Last);
  if (scene) vz::Director::shared().replaceSceneWithFade(scene, kFade);
}
