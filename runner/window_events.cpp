/*
 * Empties SDL's queue in one call and sorts it three ways: quit requests, lifecycle changes, and
 * the rest for input.
 */
#include "runner/window_events.h"

#include <SDL.h>

#include "runner/app_lifecycle.h"
#include "runner/desktop_input.h"

namespace vz::runner {

bool pumpWindowEvents(DesktopInput& input, AppLifecycle& life) {
  // Without SDL video there is no window to poll for, so nothing quits.
  if (!SDL_WasInit(SDL_INIT_VIDEO)) return false;
  bool quit = false;
  SDL_Event e;
  while (SDL_PollEvent(&e)) {
    switch (e.type) {
      case SDL_QUIT:
        // Only noted: the events queued behind it are still delivered.
        quit = true;
        break;
      case SDL_APP_DIDENTERBACKGROUND:
        life.minimised();
        break;
      case SDL_APP_WILLENTERFOREGROUND:
        life.restored();
        break;
      case SDL_WINDOWEVENT:
        if (e.window.event == SDL_WINDOWEVENT_CLOSE) quit = true;
        if (e.window.event == SDL_WINDOWEVENT_MINIMIZED) life.minimised();
        if (e.window.event == SDL_WINDOWEVENT_RESTORED) life.restored();
        break;
      default:
        input.handle(e);
    }
  }
  return quit;
}

}  // namespace vz::runner
