// The game's drawing surface: an SDL2 window with an OpenGL ES 2 class
// context. Three kinds: a desktop window, a device's full screen (SDL's
// Android activity gives the window its surface), or, headless, SDL's
// offscreen video driver (EGL, no display). If no GL context can be made
// headless, the game goes on logic-only (no drawing).
#pragma once

#include <string>

#include "engine/base/math.h"
#include "engine/platform/application.h"

struct SDL_Window;

namespace vz::launch {

enum class SurfaceKind { Window, FullScreen, Offscreen };

struct SurfaceSpec {
  int width = 768, height = 1024;  // pixels; a full screen takes the display's size
  SurfaceKind kind = SurfaceKind::Window;
};

class Surface {
 public:
  Surface() = default;
  ~Surface();
  Surface(const Surface&) = delete;
  Surface& operator=(const Surface&) = delete;

  // False, with `error`, only when a window or screen was asked for and none
  // can be shown; offscreen never fails (it falls back to logic-only).
  bool open(const SurfaceSpec& spec, const GLContextAttrs& attrs, std::string& error);
  void close();

  bool hasGL() const { return context_ != nullptr; }
  bool headless() const { return kind_ == SurfaceKind::Offscreen; }
  SDL_Window* sdlWindow() const { return window_; }

  // The drawable size in pixels, which is the game's visible size in points.
  Size drawableSize() const;
  // Reads the window and drawable sizes again (after SDL reported a resize);
  // true if the drawable size changed.
  bool refreshSize();
  // Window pixels (origin bottom left, y up) to points of the visible size.
  Vec2 windowToPoints(Vec2 windowPixels) const;
  // Window pixels as SDL reports them (origin top left, y down) to points.
  Vec2 sdlWindowToPoints(float x, float y) const;

  // Destroys the GL context and makes a new one, as a phone may when the
  // app comes back from the background, and posts SDL's device reset, which
  // the next look at the events hands on. False, logged, when there is no
  // context or no new one can be made (then nothing more is drawn).
  bool replaceGlContext();
  // Vsync for a window, none headless; again after the context was made
  // anew (the setting belongs to the context).
  void applySwapInterval();

  // Shows the frame: clears first when nothing draws, then swaps (headless:
  // waits for the GL work to finish instead of a display).
  void present(bool somethingDrew);

 private:
  bool createContext(const GLContextAttrs& attrs);

  SDL_Window* window_ = nullptr;
  void* context_ = nullptr;  // SDL_GLContext
  SurfaceKind kind_ = SurfaceKind::Window;
  bool videoInitialised_ = false;
  int windowWidth_ = 0, windowHeight_ = 0;
  int drawableWidth_ = 0, drawableHeight_ = 0;
};

}  // namespace vz::launch
