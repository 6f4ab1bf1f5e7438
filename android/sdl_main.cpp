// The library's entry point on Android: SDL's activity loads the library
// and runs SDL_main on its own thread once the screen's surface exists.
// Only the outermost platform calls are Android's own (the files folder,
// the system log); a desktop build of the same entry takes them from its
// arguments and opens a window (offscreen with SDL_VIDEODRIVER=offscreen),
// so the path a device takes runs on the desktop too:
//   SDL_main --files DIR [--size WxH] [--assets DIR]   (default 1080x2340,
//   the assets read by bare name from the working directory)
#include <SDL.h>
#include <SDL_main.h>

#include <cstdio>
#include <string>

#include "android/device_main.h"
#include "engine/base/log.h"

#ifdef __ANDROID__
#include <android/log.h>

namespace {
void systemLog(const char* line) { __android_log_write(ANDROID_LOG_INFO, "Vizedavere", line); }
}  // namespace

extern "C" int SDL_main(int, char*[]) {
  vz::setLogSink(systemLog);
  vz::android::DeviceStart start;
  const char* files = SDL_AndroidGetInternalStoragePath();
  start.filesDir = files ? files : "";
  return vz::android::runOnDevice(start);
}

#else

extern "C" int SDL_main(int argc, char* argv[]) {
  vz::android::DeviceStart start;
  start.surface = {1080, 2340, vz::launch::SurfaceKind::Window};  // a tall phone's screen
  for (int i = 1; i < argc; i += 2) {
    std::string flag = argv[i], value = i + 1 < argc ? argv[i + 1] : "";
    auto& s = start.surface;
    if (flag == "--files") {
      start.filesDir = value;
    } else if (flag == "--assets") {
      start.assetDir = value;
    } else if (flag != "--size" || std::sscanf(value.c_str(), "%dx%d", &s.width, &s.height) != 2) {
      std::fprintf(stderr, "SDL_main: bad argument %s %s\n", flag.c_str(), value.c_str());
      return 2;
    }
  }
  if (start.filesDir.empty()) {
    std::fprintf(stderr, "SDL_main: --files DIR is what a device's files folder would be\n");
    return 2;
  }
  return vz::android::runOnDevice(start);
}

#endif
