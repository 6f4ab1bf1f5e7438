// Which class builds which screen: one table, in game/screen_registry.cpp
// (above every screen, which this header in app/ cannot include).
#pragma once

#include "game/app/screen_manager.h"

// The scene factory of a screen, or an empty function if none exists yet.
ScreenManager::SceneFactory sceneFactoryFor(ScreenId id);
