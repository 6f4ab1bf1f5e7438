/*
 * Turns the text of an embedded texture into image bytes. decodeTextureData decodes the base64
 * into a temporary buffer, checks its first two bytes for a gzip or zlib header, and then either
 * inflates the buffer or hands it over as it is. Each helper clears its output before filling it
 * and reports failure by returning false; only decodeTextureData puts an error into words.
 */
#include "engine/fx/embedded_data.h"

#include <zlib.h>

namespace vz::embedded {
namespace {

int base64Digit(unsigned char c) {
  if (c >= 'A' && c <= 'Z') return c - 'A';
  if (c >= 'a' && c <= 'z') return c - 'a' + 26;
  if (c >= '0' && c <= '9') return c - '0' + 52;
  if (c == '+') return 62;
  if (c == '/') return 63;
  return -1;
}

bool looksCompressed(const std::vector<uint8_t>& b) {
  if (b.size() < 2) return false;
  bool gzip = b[0] == 0x1f && b[1] == 0x8b;
  // A zlib header has 8 (deflate) in the low four bits of its first byte, and its two bytes read
  // as one big-endian number divide by 31: 0x78 0x9c is 30876 = 31 * 996.
  bool zlib = (b[0] & 0x0f) == 8 && ((b[0] << 8) | b[1]) % 31 == 0;
  return gzip || zlib;
}

}  // namespace

bool base64Decode(const std::string& text, std::vector<uint8_t>& out) {
  out.clear();
  out.reserve(text.size() * 3 / 4);
  uint32_t bits = 0;
  int count = 0, padding = 0;
  for (unsigned char c : text) {
    if (c == ' ' || c == '\n' || c == '\r' || c == '\t') continue;
    if (c == '=') {
      ++padding;
      continue;
    }
    int d = base64Digit(c);
    if (d < 0 || padding > 0) return false;
    bits = (bits << 6) | static_cast<uint32_t>(d);
    if (++count == 4) {
      out.push_back(static_cast<uint8_t>(bits >> 16));
      out.push_back(static_cast<uint8_t>(bits >> 8));
      out.push_back(static_cast<uint8_t>(bits));
      bits = 0;
      count = 0;
    }
  }
  if (count == 1) return false;
  // Two digits hold 12 bits, of which the top 8 are the byte: "TQ==" gives 19 and 16, so bits is
  // 1232, and 1232 >> 4 is 77, 'M'.
  if (count == 2) out.push_back(static_cast<uint8_t>(bits >> 4));
  if (count == 3) {
    out.push_back(static_cast<uint8_t>(bits >> 10));
    out.push_back(static_cast<uint8_t>(bits >> 2));
  }
  return true;
}

bool inflate(const std::vector<uint8_t>& in, std::vector<uint8_t>& out, size_t maxBytes) {
  out.clear();
  z_stream zs{};
  if (inflateInit2(&zs, 15 + 32) != Z_OK) return false;  // +32: gzip or zlib header
  zs.next_in = const_cast<Bytef*>(in.data());
  zs.avail_in = static_cast<uInt>(in.size());
  uint8_t chunk[16384];
  int rc = Z_OK;
  while (rc == Z_OK) {
    zs.next_out = chunk;
    zs.avail_out = sizeof chunk;
    rc = ::inflate(&zs, Z_NO_FLUSH);
    if (rc != Z_OK && rc != Z_STREAM_END) break;
    const size_t produced = sizeof chunk - zs.avail_out;
    // out never grows past maxBytes, so this subtraction cannot wrap around.
    if (produced > maxBytes - out.size()) {
      rc = Z_BUF_ERROR;  // past the cap: stop before holding any more
      break;
    }
    out.insert(out.end(), chunk, chunk + produced);
    // A full chunk may mean that more output is pending even with no input left, so only a
    // part-filled one ends the loop here.
    if (rc == Z_OK && zs.avail_in == 0 && zs.avail_out != 0) break;  // truncated input
  }
  inflateEnd(&zs);
  if (rc != Z_STREAM_END) std::vector<uint8_t>().swap(out);
  return rc == Z_STREAM_END;
}

bool decodeTextureData(const std::string& text, std::vector<uint8_t>& image, std::string& error) {
  std::vector<uint8_t> raw;
  if (!base64Decode(text, raw) || raw.empty()) {
    error = "textureImageData is not base64";
    return false;
  }
  if (!looksCompressed(raw)) {
    image = std::move(raw);
    return true;
  }
  if (!inflate(raw, image)) {
    error = "textureImageData does not inflate to a picture of at most " +
            std::to_string(kMaxInflatedBytes >> 20) + " MiB";
    return false;
  }
  return true;
}

}  // namespace vz::embedded
