// The one seedable random source of the engine (PCG32). Everything random in
// the game draws from `vz::rng()`, so a run can be replayed from its seed.
#pragma once

#include <cstdint>

namespace vz {

class Random {
 public:
  explicit Random(uint64_t seed = 1) { seed_(seed); }
  void seed(uint64_t s) { seed_(s); }
  // Uniform over all 32-bit values.
  uint32_t next();
  // Uniform integer in [lo, hi] inclusive (no modulo bias).
  int uniformInt(int lo, int hi);
  // Uniform in [0, 1).
  double uniform01();
  // Uniform in [-1, 1).
  float minus1To1() { return static_cast<float>(uniform01() * 2.0 - 1.0); }

 private:
  void seed_(uint64_t s);
  uint64_t state_ = 0;
  uint64_t inc_ = 0;
};

Random& rng();

}  // namespace vz
