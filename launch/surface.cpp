/*
 * Opens SDL video, a window and an OpenGL ES 2.0 context, then presents frames and converts window
 * coordinates to drawable pixels. An offscreen surface may lack any of the three and still count
 * as open, so later methods test the context before they touch GL. The window and drawable sizes
 * are shared state: opening fills them from the spec, a refresh replaces them with SDL's values,
 * and the conversions divide one by the other.
 */
#include "launch/surface.h"

#include <GLES2/gl2.h>
#include <SDL.h>

#include "engine/base/log.h"
#include "launch/leak_check.h"

namespace vz::launch {
namespace {

// SDL reads these when it creates the window and the context, so they must be set before both.
void setBufferAttributes(const GLContextAttrs& a) {
  SDL_GL_SetAttribute(SDL_GL_RED_SIZE, a.red);
  SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, a.green);
  SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, a.blue);
  SDL_GL_SetAttribute(SDL_GL_ALPHA_SIZE, a.alpha);
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, a.depth);
  SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, a.stencil);
  SDL_GL_SetAttribute(SDL_GL_MULTISAMPLEBUFFERS, a.multisample > 0 ? 1 : 0);
  SDL_GL_SetAttribute(SDL_GL_MULTISAMPLESAMPLES, a.multisample);
  SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
}

// glGetString gives null on an error, which must not reach a %s in the log.
const char* glText(GLenum name) {
  auto text = reinterpret_cast<const char*>(glGetString(name));
  return text ? text : "?";
}

}  // namespace

Surface::~Surface() { close(); }

bool Surface::open(const SurfaceSpec& spec, const GLContextAttrs& attrs, std::string& error) {
  kind_ = spec.kind;
  const bool offscreen = headless();
  // The requested size stands in until a refresh, and for good in a run without a window or
  // context.
  windowWidth_ = drawableWidth_ = spec.width;
  windowHeight_ = drawableHeight_ = spec.height;
  // The offscreen driver makes an EGL context without any display.
  if (offscreen) SDL_setenv("SDL_VIDEODRIVER", "offscreen", 1);
  // Lives until open returns, so it covers the window and context creation below too.
  UncountedDriverAllocations driverSetUp;
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
    if (!offscreen) {
      error = std::string("cannot start SDL video: ") + SDL_GetError();
      return false;
    }
    log("launch: no SDL video (%s); running logic-only, nothing is drawn", SDL_GetError());
    return true;
  }
  // Set only after SDL video has started, so that close() undoes exactly one start.
  videoInitialised_ = true;
  SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "1");  // reported, and ignored by the input
  SDL_GL_ResetAttributes();
  setBufferAttributes(attrs);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 2);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);

  Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_ALLOW_HIGHDPI;
  flags |= offscreen ? SDL_WINDOW_HIDDEN : SDL_WINDOW_SHOWN;
  if (spec.kind == SurfaceKind::FullScreen) flags |= SDL_WINDOW_FULLSCREEN;
  window_ = SDL_CreateWindow("Vizedavere", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                             spec.width, spec.height, flags);
  if (!window_) {
    if (!offscreen) {
      error = std::string("cannot open a window: ") + SDL_GetError() + " (try --headless)";
      return false;
    }
    log("launch: no offscreen window (%s); running logic-only, nothing is drawn", SDL_GetError());
    return true;
  }
  if (!createContext(attrs)) {
    if (!offscreen) {
      error = std::string("cannot make a GL context for the window: ") + SDL_GetError();
      return false;
    }
    log("launch: no GL context (%s); running logic-only, nothing is drawn", SDL_GetError());
    return true;
  }
  refreshSize();
  applySwapInterval();
  // Indexed by the enum's value, so the order must match SurfaceKind.
  static constexpr const char* kKindNames[] = {"window", "full screen", "offscreen"};
  log("launch: %s %dx%d, GL %s (%s)", kKindNames[static_cast<int>(kind_)], drawableWidth_,
      drawableHeight_, glText(GL_VERSION), glText(GL_RENDERER));
  return true;
}

// True only if the drawable size changed, which lets the caller skip needless resizing. Without a
// context the sizes stay as they are.
bool Surface::refreshSize() {
  if (!window_ || !context_) return false;
  int oldWidth = drawableWidth_, oldHeight = drawableHeight_;
  SDL_GetWindowSize(window_, &windowWidth_, &windowHeight_);
  SDL_GL_GetDrawableSize(window_, &drawableWidth_, &drawableHeight_);
  if (drawableWidth_ <= 0 || drawableHeight_ <= 0) {
    drawableWidth_ = windowWidth_;
    drawableHeight_ = windowHeight_;
  }
  return drawableWidth_ != oldWidth || drawableHeight_ != oldHeight;
}

bool Surface::createContext(const GLContextAttrs& attrs) {
  context_ = SDL_GL_CreateContext(window_);
  if (!context_) {
    // Fall back to whatever context SDL can give on this machine.
    log("launch: no OpenGL ES 2.0 context (%s); trying SDL's default", SDL_GetError());
    // The reset drops the ES profile and version requested in open, and the buffer sizes with
    // them, so those are set again.
    SDL_GL_ResetAttributes();
    setBufferAttributes(attrs);
    context_ = SDL_GL_CreateContext(window_);
  }
  if (!context_) return false;
  SDL_GL_MakeCurrent(window_, context_);
  return true;
}

// The interval belongs to the current context, so each new context needs this call again.
void Surface::applySwapInterval() {
  if (!context_) return;
  // Vsync paces a window; headless runs as fast as it can.
  if (headless()) {
    SDL_GL_SetSwapInterval(0);
  } else if (SDL_GL_SetSwapInterval(1) != 0) {
    log("launch: no vsync (%s); frames are paced by sleeping", SDL_GetError());
  }
}

// The pushed event makes the event pump call newGlContext, where the renderer rebuilds its
// objects. On failure context_ stays null and present() does nothing from then on.
bool Surface::replaceGlContext() {
  if (!context_) return false;
  UncountedDriverAllocations driverSetUp;
  SDL_GL_MakeCurrent(window_, nullptr);
  SDL_GL_DeleteContext(context_);
  // The attributes SDL holds are those the lost context was made with.
  context_ = SDL_GL_CreateContext(window_);
  if (!context_) {
    log("launch: no new GL context (%s); nothing more is drawn", SDL_GetError());
    return false;
  }
  SDL_GL_MakeCurrent(window_, context_);
  applySwapInterval();
  SDL_Event reset{};
  reset.type = SDL_RENDER_DEVICE_RESET;
  SDL_PushEvent(&reset);
  return true;
}

// Goes in reverse order of creation. Clearing each member makes a repeated call do nothing, as
// when the destructor runs after an explicit close.
void Surface::close() {
  if (context_) SDL_GL_DeleteContext(context_);
  context_ = nullptr;
  if (window_) SDL_DestroyWindow(window_);
  window_ = nullptr;
  if (videoInitialised_) SDL_QuitSubSystem(SDL_INIT_VIDEO);
  videoInitialised_ = false;
}

Size Surface::drawableSize() const {
  return {static_cast<float>(drawableWidth_), static_cast<float>(drawableHeight_)};
}

// With a window 400 wide and a drawable 800 wide, x = 100 becomes 200. A window size of zero gives
// scale 1 instead of a division by zero.
Vec2 Surface::windowToPoints(Vec2 p) const {
  float sx = windowWidth_ > 0 ? static_cast<float>(drawableWidth_) / windowWidth_ : 1;
  float sy = windowHeight_ > 0 ? static_cast<float>(drawableHeight_) / windowHeight_ : 1;
  return {p.x * sx, p.y * sy};
}

// SDL counts y from the top, the points from the bottom: in a window 300 high, y = 50 becomes 250
// before scaling.
Vec2 Surface::sdlWindowToPoints(float x, float y) const {
  return windowToPoints({x, static_cast<float>(windowHeight_) - y});
}

void Surface::present(bool somethingDrew) {
  if (!context_) return;
  // With no renderer the back buffer's content is undefined, so it is cleared to black before the
  // swap.
  if (!somethingDrew) {
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT);
  }
  SDL_GL_SwapWindow(window_);
  // An offscreen swap shows nothing and waits for nothing; finishing the GL
  // work here keeps each frame's measured time honest and the frames from
  // piling up unrendered (without it the driver's memory grows every frame).
  if (headless()) glFinish();
}

}  // namespace vz::launch
