// The size a PNG or JPEG says it has, read from its header without decoding
// it (so a picture can be sized before its pixels are there).
#pragma once

#include <cstddef>
#include <cstdint>

namespace vz {

// False when the bytes are neither, or their header is cut short or bad.
bool readImageSize(const uint8_t* data, size_t size, int& width, int& height);

}  // namespace vz
