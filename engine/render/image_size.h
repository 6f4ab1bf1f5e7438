// The size a PNG or JPEG says it has, read from its header without decoding
// it (so a picture can be sized before its pixels are there).
#pragma once

#include <cstddef>
#include <cstdint>

#include "engine/render/image.h"

namespace vz {

// False when the bytes are neither, their header is cut short or bad, or
// the size it gives is beyond `limits`.
bool readImageSize(const uint8_t* data, size_t size, int& width, int& height,
                   const DecodeLimits& limits = kOwnPictureLimits);

}  // namespace vz
