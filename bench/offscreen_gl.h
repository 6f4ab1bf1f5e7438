// A hidden window (768x1024 unless told) with a GL ES 2 context (SDL's offscreen driver,
// Mesa's software GL) for the benchmarks that draw.
//
// Drawn frames end with waitForGpu(): the software rasteriser works behind
// the API, so without it a frame's figure would leave out most of its
// drawing (and queued frames would pile up).
#pragma once

#include <GLES2/gl2.h>
#include <SDL.h>
#include <benchmark/benchmark.h>

#include <cstdlib>

#include "engine/render/renderer.h"

struct OffscreenGl {
  SDL_Window* window = nullptr;
  SDL_GLContext context = nullptr;
  explicit OffscreenGl(int width = 768, int height = 1024) {
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return;
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 2);
    window = SDL_CreateWindow("bench", 0, 0, width, height, SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
    if (window) context = SDL_GL_CreateContext(window);
  }
};

// Blocks until the frame's drawing is done; nothing to wait for when the
// frame was logic only.
inline void waitForGpu(const void* renderer) {
  if (renderer) glFinish();
}

// Runs `body` with a 768x1024 renderer on the offscreen context, or skips
// the benchmark when there is no GL.
template <class Body>
void withRenderer(benchmark::State& state, Body body) {
  static OffscreenGl gl;
  if (!gl.context) {
    state.SkipWithError("no GL context");
    return;
  }
  vz::Renderer renderer;
  renderer.setFramebufferSize(768, 1024);
  body(renderer);
}
