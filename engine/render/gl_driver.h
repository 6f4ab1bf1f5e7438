// Internal to the renderer: keeps the GL driver's libraries mapped until the
// process ends. EGL terminates its displays from an exit handler and so
// unloads Mesa's driver before the leak checker of a sanitizer build looks;
// whatever the driver still held would then be reported as leaked.
#pragma once

namespace vz {

void keepGlDriverLoaded();

}  // namespace vz
