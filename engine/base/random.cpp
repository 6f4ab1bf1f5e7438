/*
 * Steps a 64-bit state and scrambles it into 32-bit values, from which the integer and fractional
 * draws are made.
 */
#include "engine/base/random.h"

namespace vz {

void Random::seed_(uint64_t s) {
  state_ = 0;
  // The increment must be odd for the generator to reach its full period.
  inc_ = (s << 1u) | 1u;
  next();
  state_ += s ^ 0x853c49e6748fea9bULL;
  next();
}

uint32_t Random::next() {
  uint64_t old = state_;
  state_ = old * 6364136223846793005ULL + inc_;
  auto xorshifted = static_cast<uint32_t>(((old >> 18u) ^ old) >> 27u);
  auto rot = static_cast<uint32_t>(old >> 59u);
  return (xorshifted >> rot) | (xorshifted << ((-rot) & 31u));
}

int Random::uniformInt(int lo, int hi) {
  if (hi <= lo) return lo;
  uint64_t range = static_cast<uint64_t>(static_cast<int64_t>(hi) - lo) + 1;
  // Rejects the uneven tail: for a range of 3 the limit is 4294967295, so one value is redrawn.
  uint64_t limit = (uint64_t{1} << 32) - ((uint64_t{1} << 32) % range);
  uint64_t v;
  do {
    v = next();
  } while (v >= limit);
  return static_cast<int>(lo + static_cast<int64_t>(v % range));
}

double Random::uniform01() { return next() / 4294967296.0; }

Random& rng() {
  static Random r(1);
  return r;
}

}  // namespace vz
