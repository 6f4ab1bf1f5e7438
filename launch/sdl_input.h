// Turns SDL's input events into the engine's queued touches and keys: the
// mouse is touch 0, each finger of a touch screen is a touch of its own
// (ids 1, 2, ...), and the synthetic mouse events SDL makes from fingers are
// ignored so that a tap is never handled twice. Escape, Backspace and the
// Android back key are the back key.
#pragma once

#include <SDL.h>

#include <map>

#include "engine/base/math.h"

namespace vz {
class EventDispatcher;
}

namespace vz::launch {

class Surface;

class SdlInput {
 public:
  SdlInput(EventDispatcher& dispatcher, const Surface& window);

  // Queues what the event means for the game; other events are ignored.
  void handle(const SDL_Event& event);
  // Ends every touch still down (the window lost the pointer, the app went
  // to the background) so no screen waits for a lift that never comes.
  void cancelAll();

 private:
  void onMouse(const SDL_Event& e);
  void onFinger(const SDL_Event& e);
  void onKey(const SDL_Event& e);
  Vec2 fingerPoint(float nx, float ny) const;

  EventDispatcher& dispatcher_;
  const Surface& window_;
  bool mouseDown_ = false;
  Vec2 lastMouse_;
  std::map<SDL_FingerID, int> fingerIds_;  // SDL finger -> touch id
  std::map<int, Vec2> fingerLast_;         // touch id -> last point
};

}  // namespace vz::launch
