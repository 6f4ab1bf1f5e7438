#include "runner/memory_use.h"

#include <cstdio>
#include <cstring>

namespace vz::runner::memory {
namespace {

// The value of a "Key:   1234 kB" line of /proc/self/status, in MiB.
double statusMb(const char* key) {
  std::FILE* f = std::fopen("/proc/self/status", "r");
  if (!f) return 0;
  char line[256];
  double mb = 0;
  size_t keyLength = std::strlen(key);
  while (std::fgets(line, sizeof line, f)) {
    if (std::strncmp(line, key, keyLength) != 0 || line[keyLength] != ':') continue;
    unsigned long long kb = 0;
    if (std::sscanf(line + keyLength + 1, "%llu", &kb) == 1) mb = kb / 1024.0;
    break;
  }
  std::fclose(f);
  return mb;
}

}  // namespace

double residentMb() { return statusMb("VmRSS"); }
double peakResidentMb() { return statusMb("VmHWM"); }
double anonymousMb() { return statusMb("RssAnon"); }

bool resetPeak() {
  // "5" resets the peak resident size to the current one.
  std::FILE* f = std::fopen("/proc/self/clear_refs", "w");
  if (!f) return false;
  bool ok = std::fputs("5", f) >= 0;
  return std::fclose(f) == 0 && ok;
}

}  // namespace vz::runner::memory
