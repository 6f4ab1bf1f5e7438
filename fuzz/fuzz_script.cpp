// The runner's script reader on any text: what it takes is in time order
// with finite coordinates; what it refuses is said in printable words.
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "fuzz/fuzz_check.h"
#include "runner/script.h"

using namespace vz;
using fuzz::require;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  std::vector<runner::ScriptEvent> events;
  std::string error;
  if (runner::parseScript(text, events, error)) {
    double previous = 0;
    for (const auto& e : events) {
      require(std::isfinite(e.time) && e.time >= previous, "times are finite and in order");
      require(std::isfinite(e.position.x) && std::isfinite(e.position.y), "finite coordinates");
      previous = e.time;
    }
  } else {
    require(events.empty(), "a refused script gives no events");
    require(error.size() < 200, "the error is short");
    for (unsigned char c : error) require(c >= 0x20 && c < 0x7f, "the error is printable");
  }
  return 0;
}
