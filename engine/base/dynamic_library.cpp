/*
 * Opens the first loadable library from a list of names and looks up its functions by name.
 */
#include "engine/base/dynamic_library.h"

#include <dlfcn.h>

namespace vz {

DynamicLibrary DynamicLibrary::open(std::initializer_list<const char*> fileNames) {
  DynamicLibrary library;
  for (const char* name : fileNames) {
    // RTLD_NOW resolves undefined symbols here, so a missing one fails the open.
    if ((library.handle_ = dlopen(name, RTLD_NOW | RTLD_LOCAL))) return library;
    const char* why = dlerror();
    library.error_ = why ? why : name;
  }
  return library;
}

void* DynamicLibrary::symbol(const char* name) const {
  return handle_ ? dlsym(handle_, name) : nullptr;
}

}  // namespace vz
