// Compiled with only the engine's include root: a game header must not be
// found from there.
#include "engine/base/math.h"
#include "game/app/globals.h"
