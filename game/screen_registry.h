// Which class builds which screen: one table, above every screen. The
// start-up hook hands it to the screen manager, which sits below the screens
// it switches between.
#pragma once

#include "game/app/screen_manager.h"

// The scene factory of a screen, or an empty function if none exists yet.
ScreenManager::SceneFactory sceneFactoryFor(ScreenId id);

// Hands the table to the screen manager.
inline void installScreenRegistry() { ScreenManager::setSceneFactories(&sceneFactoryFor); }
