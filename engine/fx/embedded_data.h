// The particle designer's embedded texture: base64 text of gzip- or
// zlib-compressed image bytes (or of the bytes themselves).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace vz::embedded {

// Decodes base64, skipping whitespace. False on a character outside the
// alphabet or a truncated group.
bool base64Decode(const std::string& text, std::vector<uint8_t>& out);
// Inflates gzip or zlib data. False when the data is neither or is damaged.
bool inflate(const std::vector<uint8_t>& in, std::vector<uint8_t>& out);
// base64, then inflate when compressed. False with `error` set on failure.
bool decodeTextureData(const std::string& text, std::vector<uint8_t>& image, std::string& error);

}  // namespace vz::embedded
