// Drains SDL's event queue once a frame, in the order things happened:
// input goes to the SDL input, minimise/restore and the app's background
// and foreground events to the app's lifecycle, a resize to `resized`, and
// low memory drops the pictures no node uses, and a new GL context (SDL's
// device reset: a phone that lost its context in the background) goes to
// `newGlContext`. On a device the same events come from SDL's Android
// activity (touches, keys, pause and resume, the context made anew).
#pragma once

#include <functional>

namespace vz::launch {

class AppLifecycle;
class SdlInput;

struct EventSinks {
  SdlInput& input;
  AppLifecycle& life;
  std::function<void()> resized;
  std::function<void()> newGlContext;
};

// Returns true when the window was closed or the app asked to quit
// (SDL_QUIT, or the system is terminating it).
bool pumpEvents(EventSinks& sinks);

}  // namespace vz::launch
