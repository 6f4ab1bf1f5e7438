// Drains SDL's event queue once a frame: input goes to the desktop input,
// minimise/restore to the app's lifecycle, in the order they happened.
#pragma once

namespace vz::runner {

class AppLifecycle;
class DesktopInput;

// Returns true when the window was closed (or the process asked to quit).
bool pumpWindowEvents(DesktopInput& input, AppLifecycle& life);

}  // namespace vz::runner
