// Which GL context the GL names of the renderer's objects belong to.
//
// A phone may lose the GL context while the app is in the background; the
// platform then makes a new one, and every texture, buffer, shader program
// and framebuffer of the old one is gone. Each object that owns a GL name
// keeps it as a GlName, which remembers the context it was made in: a name
// from an older context is never used nor deleted (in the new context the
// same number may name another object), and its owner makes it again, from
// its source, where it is next needed. Renderer::recreateGlObjects moves to
// the new context. Main thread only, like all GL work.
#pragma once

#include <atomic>
#include <cstdint>

namespace vz {

namespace gl_context_detail {
// Atomic only so that a texture that never reached GL may be released on
// another thread while the context is replaced; GL work is the main thread's.
inline std::atomic<uint32_t> current{1};
}  // namespace gl_context_detail

// A number for the current GL context: 1 for the first, one more for each
// context that replaced a lost one. Read for every batch drawn, so inline.
inline uint32_t currentGlContext() {
  return gl_context_detail::current.load(std::memory_order_relaxed);
}
// A new context replaced a lost one (Renderer::recreateGlObjects calls it).
inline void glContextReplaced() {
  gl_context_detail::current.fetch_add(1, std::memory_order_relaxed);
}

struct GlName {
  unsigned name = 0;
  uint32_t context = 0;

  // A name made in the current context.
  bool live() const { return name != 0 && context == currentGlContext(); }
  // A name made in a context that is gone: to be made again, not deleted.
  bool lost() const { return name != 0 && context != currentGlContext(); }
  void set(unsigned made) {
    name = made;
    context = currentGlContext();
  }
  void forget() { *this = {}; }
};

}  // namespace vz
