#include "engine/render/gl_driver.h"

#include <dlfcn.h>
#include <link.h>
#include <malloc.h>

#include <cstring>
#include <initializer_list>

namespace vz {

void keepGlDriverLoaded() {
  dl_iterate_phdr(
      [](dl_phdr_info* info, size_t, void*) {
        const char* name = info->dlpi_name;
        if (!name || !*name) return 0;
        for (const char* part : {"_dri.so", "libEGL", "libGLES", "libglapi", "libgallium"}) {
          // Loading it again with RTLD_NODELETE pins the library already there.
          if (std::strstr(name, part)) dlopen(name, RTLD_NOW | RTLD_NOLOAD | RTLD_NODELETE);
        }
        return 0;
      },
      nullptr);
}

void keepFrameMemory() {
#ifdef __GLIBC__
  // Up to 64 MiB stays at the heap's top; blocks up to 32 MiB (the most the
  // library allows) come from the heap and are reused, not mapped afresh.
  mallopt(M_TRIM_THRESHOLD, 64 << 20);
  mallopt(M_MMAP_THRESHOLD, 32 << 20);
#endif
}

}  // namespace vz
