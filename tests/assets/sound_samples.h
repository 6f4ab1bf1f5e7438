// Measures on decoded sound samples (mono, signed 16 bit) for the sound checks.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace vz::asset_check {

using Samples = std::vector<int16_t>;

// Level of samples [begin, end) in dB below full scale (-inf when silent).
double rmsDb(const Samples& samples, size_t begin, size_t end);
double rmsDb(const Samples& samples);
double peakDb(const Samples& samples);

// Why playing these samples over and over would click, or "" when it would
// not: the step from the last sample to the first must be no larger than the
// steps within the sound, and neither end may fall silent or much quieter
// than the sound.
std::string loopFault(const Samples& samples, int sampleRate);

}  // namespace vz::asset_check
