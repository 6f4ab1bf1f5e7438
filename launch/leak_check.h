// LeakSanitizer and the GL driver. Mesa keeps memory it never frees, and SDL
// unloads it at shutdown, so a leak check at exit would blame the game for
// the driver's memory. Both pieces do nothing in builds without sanitizers.
#pragma once

namespace vz::launch {

// While one exists, new allocations (the driver's set-up) are not counted.
class UncountedDriverAllocations {
 public:
  UncountedDriverAllocations();
  ~UncountedDriverAllocations();
  UncountedDriverAllocations(const UncountedDriverAllocations&) = delete;
  UncountedDriverAllocations& operator=(const UncountedDriverAllocations&) = delete;
};

// Checks for leaks now, while the driver is loaded and its memory still
// reachable, and skips the check at exit. Call once the game is torn down.
void checkLeaksNow();

}  // namespace vz::launch
