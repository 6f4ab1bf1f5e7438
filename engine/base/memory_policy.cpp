#include "engine/base/memory_policy.h"

#include <mutex>

#ifdef __GLIBC__
#include <malloc.h>
#endif

namespace vz {
namespace {

// Applied as the program starts, before a library (the GL driver's
// rasteriser, SDL) starts a thread: a thread that allocates before the
// policy gets a heap of its own, which every later thread may then share.
const bool appliedAtStart = (useFrameMemoryPolicy(), true);

}  // namespace

void useFrameMemoryPolicy() {
  static std::once_flag once;
  std::call_once(once, [] {
#ifdef __GLIBC__
    mallopt(M_TRIM_THRESHOLD, 16 << 20);
    mallopt(M_MMAP_THRESHOLD, 32 << 20);  // the most the library allows
    mallopt(M_ARENA_MAX, 1);
#endif
  });
}

}  // namespace vz
