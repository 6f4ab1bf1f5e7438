// A hidden 768x1024 window with a GL ES 2 context (SDL's offscreen driver,
// Mesa's software GL) for the benchmarks that draw.
#pragma once

#include <SDL.h>

#include <cstdlib>

struct OffscreenGl {
  SDL_Window* window = nullptr;
  SDL_GLContext context = nullptr;
  OffscreenGl() {
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return;
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 2);
    window = SDL_CreateWindow("bench", 0, 0, 768, 1024, SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
    if (window) context = SDL_GL_CreateContext(window);
  }
};
