// Internal to the renderer: how the process accommodates the GL driver.
#pragma once

namespace vz {

// Keeps the GL driver's libraries mapped until the process ends. EGL
// terminates its displays from an exit handler and so unloads Mesa's driver
// before the leak checker of a sanitizer build looks; whatever the driver
// still held would then be reported as leaked.
void keepGlDriverLoaded();

}  // namespace vz
