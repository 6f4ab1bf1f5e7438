// PNG through libpng, read row by row so that a decode can be stopped: the
// size and memory are checked against the limits once the header is read
// (before libpng allocates anything for the pixels),
// and the clock after every row. Ancillary chunks that carry no pixels
// (texts, profiles, unknown chunks) are skipped unread, so a file cannot
// make the decoder inflate megabytes of them.
#include <png.h>

#include <csetjmp>
#include <cstdio>
#include <cstring>

#include "engine/base/log.h"
#include "engine/render/decode_budget.h"
#include "engine/render/image.h"

namespace vz {
namespace {

// Chunks read only for their pixels' sake; everything else is skipped.
constexpr png_byte kSkippedChunks[] =
    "tEXt\0zTXt\0iTXt\0iCCP\0sPLT\0eXIf\0tIME\0hIST\0pCAL\0sCAL\0";
constexpr int kSkippedChunkCount = sizeof kSkippedChunks / 5;
// Ancillary chunks kept at the most, and the largest one read.
constexpr png_uint_32 kMostChunks = 64;
constexpr png_alloc_size_t kLargestChunk = 1 << 20;

// What the read callbacks need; reached through libpng's io pointer. Only
// plain data here: libpng's errors jump back over the reading function.
struct Source {
  const uint8_t* data;
  size_t size;
  size_t at;
  const DecodeBudget* budget;
  char message[200];
};

Source& sourceOf(png_structp png) { return *static_cast<Source*>(png_get_io_ptr(png)); }

void onError(png_structp png, png_const_charp message) {
  auto* source = static_cast<Source*>(png_get_error_ptr(png));
  if (source->message[0] == '\0')
    std::snprintf(source->message, sizeof source->message, "%s", message);
  png_longjmp(png, 1);
}

void onWarning(png_structp, png_const_charp) {}  // damaged ancillary data: the pixels still decode

void readBytes(png_structp png, png_bytep out, png_size_t count) {
  Source& s = sourceOf(png);
  if (count > s.size - s.at) png_error(png, "the file ends early");
  std::memcpy(out, s.data + s.at, count);
  s.at += count;
}

void afterRow(png_structp png, png_uint_32, int) {
  Source& s = sourceOf(png);
  if (s.budget->outOfTime()) {
    std::snprintf(s.message, sizeof s.message, "decoding took longer than %g s",
                  s.budget->limits().maxSeconds);
    png_error(png, s.message);
  }
}

// Asks libpng for 8-bit RGBA whatever the file holds.
void toRgba8(png_structp png, png_infop info) {
  const int colorType = png_get_color_type(png, info);
  const int depth = png_get_bit_depth(png, info);
  if (colorType == PNG_COLOR_TYPE_PALETTE) png_set_palette_to_rgb(png);
  if (colorType == PNG_COLOR_TYPE_GRAY && depth < 8) png_set_expand_gray_1_2_4_to_8(png);
  if (png_get_valid(png, info, PNG_INFO_tRNS)) png_set_tRNS_to_alpha(png);
  if (depth == 16) png_set_scale_16(png);
  if (colorType == PNG_COLOR_TYPE_GRAY || colorType == PNG_COLOR_TYPE_GRAY_ALPHA)
    png_set_gray_to_rgb(png);
  if (!(colorType & PNG_COLOR_MASK_ALPHA) && !png_get_valid(png, info, PNG_INFO_tRNS))
    png_set_filler(png, 0xff, PNG_FILLER_AFTER);
  png_set_interlace_handling(png);
}

// The decode itself; false with source.message set. Holds nothing with a
// destructor across libpng's jumps: `rows` and `out` are the caller's.
bool readPng(png_structp png, png_infop info, Source& source, Image& out,
             std::vector<png_bytep>& rows) {
  if (setjmp(png_jmpbuf(png))) return false;
  const DecodeLimits& limits = source.budget->limits();
  png_set_chunk_cache_max(png, kMostChunks);
  png_set_chunk_malloc_max(png, kLargestChunk);
  png_set_keep_unknown_chunks(png, PNG_HANDLE_CHUNK_NEVER, nullptr, 0);
  png_set_keep_unknown_chunks(png, PNG_HANDLE_CHUNK_NEVER, kSkippedChunks, kSkippedChunkCount);
  png_set_read_fn(png, &source, readBytes);
  png_set_read_status_fn(png, afterRow);
  png_read_info(png, info);
  const png_uint_32 width = png_get_image_width(png, info);
  const png_uint_32 height = png_get_image_height(png, info);
  if (!limits.sizeAllowed(width, height)) {
    std::snprintf(source.message, sizeof source.message, "%ux%u is too large", width, height);
    return false;
  }
  if (!source.budget->memoryAllowed(4ull * width * height)) {
    std::snprintf(source.message, sizeof source.message, "%ux%u needs more memory than allowed",
                  width, height);
    return false;
  }
  toRgba8(png, info);
  png_read_update_info(png, info);
  if (png_get_rowbytes(png, info) != 4ull * width) {
    std::snprintf(source.message, sizeof source.message, "unexpected row layout");
    return false;
  }
  out = Image(static_cast<int>(width), static_cast<int>(height));
  rows.resize(height);
  for (png_uint_32 y = 0; y < height; ++y) rows[y] = out.pixels().data() + 4ull * width * y;
  png_read_image(png, rows.data());
  return true;
}

}  // namespace

bool decodePng(const uint8_t* data, size_t size, const DecodeLimits& limits, Image& out,
               std::string& error) {
  DecodeBudget budget(limits);
  Source source{data, size, 0, &budget, {}};
  png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, &source, onError, onWarning);
  png_infop info = png ? png_create_info_struct(png) : nullptr;
  if (!png || !info) {
    png_destroy_read_struct(&png, nullptr, nullptr);
    error = "out of memory";
    return false;
  }
  Image decoded;
  std::vector<png_bytep> rows;
  const bool ok = readPng(png, info, source, decoded, rows);
  png_destroy_read_struct(&png, &info, nullptr);
  if (!ok) {
    error = source.message[0] ? source.message : "cannot be read";
    return false;
  }
  out = std::move(decoded);
  return true;
}

bool encodePng(const Image& image, std::vector<uint8_t>& out) {
  png_image png;
  std::memset(&png, 0, sizeof png);
  png.version = PNG_IMAGE_VERSION;
  png.width = static_cast<png_uint_32>(image.width());
  png.height = static_cast<png_uint_32>(image.height());
  png.format = PNG_FORMAT_RGBA;
  png_alloc_size_t size = 0;
  if (!png_image_write_to_memory(&png, nullptr, &size, 0, image.pixels().data(), 0, nullptr)) {
    log("image: PNG encoding failed: %s", png.message);
    return false;
  }
  out.resize(size);
  if (!png_image_write_to_memory(&png, out.data(), &size, 0, image.pixels().data(), 0, nullptr)) {
    log("image: PNG encoding failed: %s", png.message);
    out.clear();
    return false;
  }
  out.resize(size);
  return true;
}

}  // namespace vz
