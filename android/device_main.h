// The game on a device: what SDL's Android activity hands the library's
// SDL_main (the app's files folder, the screen), turned into the shared
// start-up path's configuration. The assets are the APK's own, the writable
// directory is the files folder, links go to the host activity, the back key
// is the game's, and the screen stays portrait.
#pragma once

#include <string>

#include "launch/surface.h"

namespace vz::android {

struct DeviceStart {
  std::string filesDir;  // the app's files folder (the writable directory)
  std::string assetDir;  // "" = the APK's assets (a desktop build may give a folder)
  // A device's screen takes its own size; a desktop build opens a window.
  launch::SurfaceSpec surface{0, 0, launch::SurfaceKind::FullScreen};
};

// Runs the game until it ends or the activity goes; 0 on a clean end, 1 if
// it could not start (logged).
int runOnDevice(const DeviceStart& start);

}  // namespace vz::android
