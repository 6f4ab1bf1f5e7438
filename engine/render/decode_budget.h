// The budget one decode runs against, for the codecs: the limits and the
// clock that started with the decode.
#pragma once

#include <chrono>

#include "engine/render/image.h"

namespace vz {

class DecodeBudget {
 public:
  explicit DecodeBudget(const DecodeLimits& limits)
      : limits_(limits), start_(std::chrono::steady_clock::now()) {}

  const DecodeLimits& limits() const { return limits_; }
  bool memoryAllowed(unsigned long long bytes) const {
    return limits_.maxMemoryBytes == 0 || bytes <= limits_.maxMemoryBytes;
  }
  // Asked often (every few rows): a clock read, nothing more.
  bool outOfTime() const {
    if (limits_.maxSeconds <= 0) return false;
    std::chrono::duration<double> spent = std::chrono::steady_clock::now() - start_;
    return spent.count() > limits_.maxSeconds;
  }

 private:
  DecodeLimits limits_;
  std::chrono::steady_clock::time_point start_;
};

}  // namespace vz
