// The runner's drawing surface: an SDL2 window with an OpenGL ES 2 class
// context, or, headless, SDL's offscreen video driver (EGL, no display). If no
// GL context can be made headless, the runner goes on logic-only (no drawing).
#pragma once

#include <string>

#include "engine/base/math.h"
#include "engine/platform/application.h"

struct SDL_Window;

namespace vz::runner {

class DesktopWindow {
 public:
  DesktopWindow() = default;
  ~DesktopWindow();
  DesktopWindow(const DesktopWindow&) = delete;
  DesktopWindow& operator=(const DesktopWindow&) = delete;

  // Opens a width x height window (hidden and offscreen when headless).
  // False, with `error`, only when a window was asked for and none can be
  // shown; headless never fails (it falls back to logic-only).
  bool open(int width, int height, bool headless, const GLContextAttrs& attrs, std::string& error);
  void close();

  bool hasGL() const { return context_ != nullptr; }
  bool headless() const { return headless_; }
  SDL_Window* sdlWindow() const { return window_; }

  // The drawable size in pixels, which is the game's visible size in points.
  Size drawableSize() const;
  // Window pixels (origin bottom left, y up) to points of the visible size.
  Vec2 windowToPoints(Vec2 windowPixels) const;
  // Window pixels as SDL reports them (origin top left, y down) to points.
  Vec2 sdlWindowToPoints(float x, float y) const;

  // Shows the frame: clears first when nothing draws, then swaps (headless:
  // waits for the GL work to finish instead of a display).
  void present(bool somethingDrew);

 private:
  bool createContext(const GLContextAttrs& attrs);

  SDL_Window* window_ = nullptr;
  void* context_ = nullptr;  // SDL_GLContext
  bool headless_ = false;
  bool videoInitialised_ = false;
  int windowWidth_ = 0, windowHeight_ = 0;
  int drawableWidth_ = 0, drawableHeight_ = 0;
};

}  // namespace vz::runner
