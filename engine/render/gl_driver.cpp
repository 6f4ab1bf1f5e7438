#include "engine/render/gl_driver.h"

#include <dlfcn.h>
#include <link.h>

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

}  // namespace vz
