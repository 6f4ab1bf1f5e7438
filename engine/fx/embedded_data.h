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
// The most an embedded picture may inflate to. Particle textures are a few
// kilobytes; a few kilobytes of text must not be able to claim hundreds of
// megabytes.
inline constexpr size_t kMaxInflatedBytes = 4 << 20;

// Inflates gzip or zlib data, at most `maxBytes` of it. False when the data
// is neither, is damaged, or would inflate past `maxBytes` (then nothing
// beyond that is inflated).
bool inflate(const std::vector<uint8_t>& in, std::vector<uint8_t>& out,
             size_t maxBytes = kMaxInflatedBytes);
// base64, then inflate when compressed. False with `error` set on failure.
bool decodeTextureData(const std::string& text, std::vector<uint8_t>& image, std::string& error);

}  // namespace vz::embedded
