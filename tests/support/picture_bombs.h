// Small files that claim huge pictures: what a hostile server could send as
// a poster or an icon. Made here from their recipe rather than kept as
// files, so a test can choose the size and the number of passes.
#pragma once

#include <cstdint>
#include <vector>

namespace testing_support {

// A progressive JPEG of width x height with `scans` DC scans of almost no
// data each: a few bytes a scan, yet every scan is a pass over the whole
// picture's blocks. `components` is 1 (grey) or 3 (colour, no subsampling).
inline std::vector<uint8_t> progressiveJpegBomb(unsigned width, unsigned height, int scans,
                                                int components = 1) {
  std::vector<uint8_t> j = {0xFF, 0xD8};
  auto u16 = [&j](unsigned v) {
    j.push_back(static_cast<uint8_t>(v >> 8));
    j.push_back(static_cast<uint8_t>(v));
  };
  // One quantisation table of ones.
  j.insert(j.end(), {0xFF, 0xDB, 0x00, 0x43, 0x00});
  j.insert(j.end(), 64, 0x01);
  // Progressive frame header.
  j.insert(j.end(), {0xFF, 0xC2});
  u16(8 + 3 * components);
  j.push_back(8);
  u16(height);
  u16(width);
  j.push_back(static_cast<uint8_t>(components));
  for (int c = 0; c < components; ++c) j.insert(j.end(), {static_cast<uint8_t>(c + 1), 0x11, 0x00});
  // A DC table with one code of one bit: "no change".
  j.insert(j.end(), {0xFF, 0xC4, 0x00, 0x14, 0x00, 0x01});
  j.insert(j.end(), 15, 0x00);
  j.push_back(0x00);
  for (int s = 0; s < scans; ++s) {
    j.insert(j.end(), {0xFF, 0xDA});
    u16(6 + 2 * components);
    j.push_back(static_cast<uint8_t>(components));
    for (int c = 0; c < components; ++c) j.insert(j.end(), {static_cast<uint8_t>(c + 1), 0x00});
    j.insert(j.end(), {0x00, 0x00, 0x00, 0x00});  // DC only, first pass; then one byte of data
  }
  j.insert(j.end(), {0xFF, 0xD9});
  return j;
}

}  // namespace testing_support
