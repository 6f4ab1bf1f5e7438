// Linked into every target: the game's log stays quiet (its lines would
// drown the fuzzer's own), then the target's own set-up, where it has one.
#include "fuzz/fuzz_check.h"

namespace vz::fuzz {
__attribute__((weak)) void setUp() {}
}  // namespace vz::fuzz

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  vz::setLogToStderr(false);
  vz::fuzz::setUp();
  return 0;
}
