/*
 * Wraps LeakSanitizer's calls, or compiles them to nothing, so callers need no conditions of their
 * own.
 */
#include "launch/leak_check.h"

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/lsan_interface.h>
#define VZ_LSAN 1
#endif

namespace vz::launch {

#if VZ_LSAN
// LeakSanitizer counts these calls per thread, so instances may nest.
UncountedDriverAllocations::UncountedDriverAllocations() { __lsan_disable(); }
UncountedDriverAllocations::~UncountedDriverAllocations() { __lsan_enable(); }
void checkLeaksNow() { __lsan_do_leak_check(); }
#else
UncountedDriverAllocations::UncountedDriverAllocations() = default;
UncountedDriverAllocations::~UncountedDriverAllocations() = default;
void checkLeaksNow() {}
#endif

}  // namespace vz::launch
