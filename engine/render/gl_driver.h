// Internal to the renderer: how the process accommodates the GL driver.
#pragma once

namespace vz {

// Keeps the GL driver's libraries mapped until the process ends. EGL
// terminates its displays from an exit handler and so unloads Mesa's driver
// before the leak checker of a sanitizer build looks; whatever the driver
// still held would then be reported as leaked.
void keepGlDriverLoaded();

// Keeps the memory a frame frees for the next one. A software driver
// allocates megabytes of scratch (its binned triangles, shaded vertices)
// every frame and frees it at the end; by default the C library hands
// freed memory at the top of the heap, and every block over 128 KiB, back
// to the system, so each frame faulted all of it in again (a quarter of a
// frame's own work with 20000 small pictures).
void keepFrameMemory();

}  // namespace vz
