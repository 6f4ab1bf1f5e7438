// Which class builds which screen. One table, filled in screen_registry.cpp.
#pragma once

#include "game/app/screen_manager.h"

// The scene factory of a screen, or an empty function if none exists yet.
ScreenManager::SceneFactory sceneFactoryFor(ScreenId id);
