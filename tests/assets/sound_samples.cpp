/*
 * Measures loudness and loop quality on plain sample arrays, with no audio device involved. Levels
 * are relative to 32768, and silence is minus infinity, which compares below every finite
 * threshold. loopFault builds on rmsDb to compare the ends of a sound with the whole.
 */
#include "sound_samples.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <sstream>

namespace vz::asset_check {

double rmsDb(const Samples& samples, size_t begin, size_t end) {
  // An end past the samples is clamped, and an empty range counts as silent instead of dividing by
  // zero.
  end = std::min(end, samples.size());
  if (begin >= end) return -std::numeric_limits<double>::infinity();
  double sum = 0;
  for (size_t i = begin; i < end; ++i) sum += double(samples[i]) * samples[i];
  double rms = std::sqrt(sum / double(end - begin)) / 32768.0;
  return rms > 0 ? 20 * std::log10(rms) : -std::numeric_limits<double>::infinity();
}

double rmsDb(const Samples& samples) { return rmsDb(samples, 0, samples.size()); }

double peakDb(const Samples& samples) {
  int peak = 0;
  // Widened to int because the absolute value of -32768 does not fit in 16 bits. A peak of 16384
  // gives about -6 dB.
  for (int16_t s : samples) peak = std::max(peak, std::abs(int(s)));
  return peak > 0 ? 20 * std::log10(peak / 32768.0) : -std::numeric_limits<double>::infinity();
}

std::string loopFault(const Samples& samples, int sampleRate) {
  // At 44100 Hz an edge is 882 samples, so anything under 3528 is too short.
  const size_t edge = size_t(sampleRate) / 50;  // 20 ms at each end
  const size_t n = samples.size();
  if (n < 4 * edge) return "too short to loop";
  // A seam that steps further than the sound ever steps between neighbours
  // stands out as a click; one within that range is part of the sound.
  int largestStep = 0;
  for (size_t i = 1; i < n; ++i)
    largestStep = std::max(largestStep, std::abs(samples[i] - samples[i - 1]));
  int seamStep = std::abs(samples[0] - samples[n - 1]);
  std::ostringstream fault;
  if (seamStep > largestStep) {
    fault << "the seam jumps by " << seamStep << ", more than any step within the sound ("
          << largestStep << ")";
    return fault.str();
  }
  double whole = rmsDb(samples);
  double head = rmsDb(samples, 0, edge);
  double tail = rmsDb(samples, n - edge, n);
  // With the whole sound at -20 dB, an end below -44 dB is a fault.
  if (std::min(head, tail) < whole - 24) {
    fault << "an end falls quiet (first 20 ms at " << head << " dB, last 20 ms at " << tail
          << " dB, whole sound at " << whole << " dB): the loop would stutter";
    return fault.str();
  }
  return "";
}

}  // namespace vz::asset_check
