/*
 * Empties SDL's event queue in one call and passes each event to the sink that acts on it; window
 * events go through a helper of their own. A request to quit only sets a flag, so events queued
 * behind it are still delivered before the caller learns of it.
 */
#include "launch/sdl_events.h"

#include <SDL.h>

#include "engine/base/log.h"
#include "engine/render/texture_cache.h"
#include "launch/app_lifecycle.h"
#include "launch/sdl_input.h"

namespace vz::launch {
namespace {

void onWindowEvent(const SDL_WindowEvent& e, EventSinks& sinks, bool& quit) {
  switch (e.event) {
    case SDL_WINDOWEVENT_CLOSE:
      quit = true;
      break;
    case SDL_WINDOWEVENT_MINIMIZED:
      sinks.life.minimised();
      break;
    case SDL_WINDOWEVENT_RESTORED:
      sinks.life.restored();
      break;
    case SDL_WINDOWEVENT_SIZE_CHANGED:
      // Calling an empty std::function throws, so a sink without this callback just lets the
      // resize pass.
      if (sinks.resized) sinks.resized();
      break;
    default:
      break;
  }
}

}  // namespace

bool pumpEvents(EventSinks& sinks) {
  // An offscreen run may go on without SDL video; false then keeps the frame loop running.
  if (!SDL_WasInit(SDL_INIT_VIDEO)) return false;
  bool quit = false;
  SDL_Event e;
  while (SDL_PollEvent(&e)) {
    switch (e.type) {
      case SDL_QUIT:
      case SDL_APP_TERMINATING:
        quit = true;
        break;
      // One switch can bring both the will and the did event, so the lifecycle must ignore the
      // second call.
      case SDL_APP_WILLENTERBACKGROUND:
      case SDL_APP_DIDENTERBACKGROUND:
        sinks.life.minimised();
        break;
      case SDL_APP_WILLENTERFOREGROUND:
      case SDL_APP_DIDENTERFOREGROUND:
        sinks.life.restored();
        break;
      case SDL_APP_LOWMEMORY:
        log("launch: low memory; dropping the pictures no node uses");
        TextureCache::shared().removeUnusedTextures();
        break;
      case SDL_WINDOWEVENT:
        onWindowEvent(e.window, sinks, quit);
        break;
      case SDL_RENDER_DEVICE_RESET:
        // Every GL object of the old context is gone; nothing may draw
        // before they are made again, so this comes before the frame.
        log("launch: the GL context was lost and made anew");
        if (sinks.newGlContext) sinks.newGlContext();
        break;
      default:
        sinks.input.handle(e);
    }
  }
  return quit;
}

}  // namespace vz::launch
