/*
 * Turns a pass's batches into draw pieces with flush marks, and decides whether to cut at all.
 * flushPolicyFor() takes the distance between flushes from the override text, or failing that from
 * the renderer name; planDraws() applies such a distance to index counts. FlushChooser compares
 * timed frames with and without cuts.
 */
#include "engine/render/flush_plan.h"

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>

namespace vz {
namespace {

// Doubled to triangles this is 2^25, and three indices each still fit 32 bits in planDraws().
constexpr unsigned long kMaxFlushQuads = 1ul << 24;

}  // namespace

void planDraws(const uint32_t* indexCounts, size_t batchCount, uint32_t flushTriangles,
               std::vector<DrawPiece>& out) {
  out.clear();
  uint32_t sinceFlush = 0;  // triangles issued since the last flush
  for (size_t i = 0; i < batchCount; ++i) {
    const uint32_t count = indexCounts[i];
    const auto batch = static_cast<uint32_t>(i);
    uint32_t offset = 0;
    while (offset < count) {
      const uint32_t left = count - offset;
      // When flushing is off this subtraction may wrap, but the zero test below comes first.
      const uint32_t room = flushTriangles - sinceFlush;  // >= 1 while flushing
      if (flushTriangles == 0 || left / 3 < room) {
        out.push_back({batch, offset, left, false});
        sinceFlush += left / 3;
        break;
      }
      // The chunk fills the room; stray indices right after it join it.
      uint32_t take = room * 3;
      // With a flush every 2 triangles, 14 indices become pieces of 6 and 8: the last 2 are no
      // triangle.
      if (left - take < 3) take = left;
      out.push_back({batch, offset, take, true});
      offset += take;
      sinceFlush = 0;
    }
  }
}

bool isSoftwareRasteriser(const char* rendererName) {
  if (!rendererName) return false;
  for (const char* name : {"llvmpipe", "softpipe", "SwiftShader"}) {
    if (std::strstr(rendererName, name)) return true;
  }
  return false;
}

FlushPolicy flushPolicyFor(const char* rendererName, const char* envValue, bool* invalid) {
  if (invalid) *invalid = false;
  if (envValue && *envValue) {
    char* end = nullptr;
    errno = 0;
    // strtoul also takes leading blanks and signs, hence the check of the first character.
    const unsigned long quads = std::strtoul(envValue, &end, 10);
    // Digits only, and a count whose triangles fit the counter.
    if (*end == '\0' && envValue[0] >= '0' && envValue[0] <= '9' && errno == 0 &&
        quads <= kMaxFlushQuads) {
      return {static_cast<uint32_t>(quads) * 2, false};
    }
    if (invalid) *invalid = true;
  }
  if (!isSoftwareRasteriser(rendererName)) return {};
  return {kSoftwareFlushQuads * 2, true, true};
}

void FlushChooser::frameTook(double seconds) {
  if (!trial_) {
    if (++held_ >= kHoldFrames) {
      trial_ = true;
      trialFrame_ = 0;
    }
    return;
  }
  // Even frames fill row 0, odd ones row 1: frame 7 lands in times_[1][3].
  times_[trialFrame_ % 2][trialFrame_ / 2] = seconds;
  if (++trialFrame_ < 2 * kTrialFrames) return;
  auto median = [](double* t) {
    std::nth_element(t, t + kTrialFrames / 2, t + kTrialFrames);
    return t[kTrialFrames / 2];
  };
  // A tie counts against the cuts.
  holdCut_ = median(times_[0]) < median(times_[1]);
  ++(holdCut_ ? won_ : lost_);
  trial_ = false;
  held_ = 0;
}

}  // namespace vz
