// How the C library's heap serves a game that allocates and frees much the
// same memory every frame, and decodes pictures on worker threads.
#pragma once

namespace vz {

// Applies the policy once, as the program starts (later calls do nothing;
// the engine's users of it call it too, so the policy comes with them):
// - Memory a frame frees is kept for the next one. A software GL driver
//   allocates megabytes of scratch every frame (its binned triangles, its
//   shaded vertices) and frees them at the end; by default the library hands
//   memory at the heap's top, and every block over 128 KiB, back to the
//   system, and each frame faulted all of it in again (with 20000 small
//   pictures a quarter of a frame's own work). Up to 16 MiB stays at the top.
// - All threads allocate from one heap. A picture decoded on a worker is
//   freed on the main thread after its upload; with a heap per thread the
//   workers each kept what their decodes had taken (20 MB more at the peak
//   of a play).
void useFrameMemoryPolicy();

}  // namespace vz
