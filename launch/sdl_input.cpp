/*
 * Turns SDL's mouse, finger and key events into touches and keys queued on the dispatcher. The
 * mouse acts as touch 0 and fingers take ids from 1 up. The last point of each touch that is down
 * is remembered, so cancelAll can end them all where they were.
 */
#include "launch/sdl_input.h"

#include "engine/event/event_dispatcher.h"
#include "launch/surface.h"

namespace vz::launch {
namespace {

constexpr int kMouseTouchId = 0;

struct KeyMapping {
  SDL_Keycode sdl;
  KeyCode key;
};

constexpr KeyMapping kKeys[] = {
    {SDLK_ESCAPE, KeyCode::Back}, {SDLK_BACKSPACE, KeyCode::Back},   {SDLK_AC_BACK, KeyCode::Back},
    {SDLK_MENU, KeyCode::Menu},   {SDLK_APPLICATION, KeyCode::Menu}, {SDLK_RETURN, KeyCode::Enter},
    {SDLK_SPACE, KeyCode::Space},
};

}  // namespace

SdlInput::SdlInput(EventDispatcher& dispatcher, const Surface& window)
    : dispatcher_(dispatcher), window_(window) {}

void SdlInput::handle(const SDL_Event& e) {
  switch (e.type) {
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
    case SDL_MOUSEMOTION:
      onMouse(e);
      break;
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP:
      onFinger(e);
      break;
    case SDL_KEYDOWN:
    case SDL_KEYUP:
      onKey(e);
      break;
    default:
      break;
  }
}

void SdlInput::onMouse(const SDL_Event& e) {
  if (e.type == SDL_MOUSEMOTION) {
    // SDL also makes mouse events from touches; those are dropped because the finger events
    // already report them. Motion without the button held is no touch.
    if (e.motion.which == SDL_TOUCH_MOUSEID || !mouseDown_) return;
    lastMouse_ =
        window_.sdlWindowToPoints(static_cast<float>(e.motion.x), static_cast<float>(e.motion.y));
    dispatcher_.queueTouch(TouchPhase::Moved, kMouseTouchId, lastMouse_);
    return;
  }
  if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) return;
  Vec2 p =
      window_.sdlWindowToPoints(static_cast<float>(e.button.x), static_cast<float>(e.button.y));
  // The flag pairs each Began with one end: a release that follows cancelAll finds it cleared and
  // queues nothing.
  if (e.type == SDL_MOUSEBUTTONDOWN && !mouseDown_) {
    mouseDown_ = true;
    lastMouse_ = p;
    dispatcher_.queueTouch(TouchPhase::Began, kMouseTouchId, p);
  } else if (e.type == SDL_MOUSEBUTTONUP && mouseDown_) {
    mouseDown_ = false;
    dispatcher_.queueTouch(TouchPhase::Ended, kMouseTouchId, p);
  }
}

Vec2 SdlInput::fingerPoint(float nx, float ny) const {
  // Finger positions are fractions of the window, origin top left.
  Size s = window_.drawableSize();
  // Y is flipped because the game's origin is at the bottom left: (0.25, 0.25) on an 800x600
  // surface gives (200, 450).
  return {nx * s.width, (1.0f - ny) * s.height};
}

void SdlInput::onFinger(const SDL_Event& e) {
  if (e.tfinger.touchId == SDL_MOUSE_TOUCHID) return;  // made from the mouse
  Vec2 p = fingerPoint(e.tfinger.x, e.tfinger.y);
  auto it = fingerIds_.find(e.tfinger.fingerId);
  if (e.type == SDL_FINGERDOWN) {
    if (it != fingerIds_.end()) return;
    // Takes the lowest free id: with 1 and 2 down, lifting 1 gives the next finger 1 again.
    int id = kMouseTouchId + 1;
    while (fingerLast_.count(id)) ++id;
    fingerIds_[e.tfinger.fingerId] = id;
    fingerLast_[id] = p;
    dispatcher_.queueTouch(TouchPhase::Began, id, p);
    return;
  }
  // A finger without an entry, such as one still down after cancelAll, is ignored until it touches
  // again.
  if (it == fingerIds_.end()) return;
  // Copied out because the erase below invalidates the iterator.
  int id = it->second;
  if (e.type == SDL_FINGERMOTION) {
    fingerLast_[id] = p;
    dispatcher_.queueTouch(TouchPhase::Moved, id, p);
  } else {
    fingerIds_.erase(it);
    fingerLast_.erase(id);
    dispatcher_.queueTouch(TouchPhase::Ended, id, p);
  }
}

void SdlInput::onKey(const SDL_Event& e) {
  // A held key counts as one press.
  if (e.key.repeat) return;
  for (const auto& k : kKeys) {
    if (k.sdl == e.key.keysym.sym) {
      // The second argument is true for a release.
      dispatcher_.queueKey(k.key, e.type == SDL_KEYUP);
      return;
    }
  }
}

// Clearing the maps also frees the finger ids for reuse.
void SdlInput::cancelAll() {
  if (mouseDown_) dispatcher_.queueTouch(TouchPhase::Cancelled, kMouseTouchId, lastMouse_);
  mouseDown_ = false;
  for (const auto& [id, p] : fingerLast_) dispatcher_.queueTouch(TouchPhase::Cancelled, id, p);
  fingerIds_.clear();
  fingerLast_.clear();
}

}  // namespace vz::launch
