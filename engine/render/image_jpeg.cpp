// JPEG through libjpeg(-turbo). libjpeg reports fatal errors by calling
// error_exit, which must not return: it jumps back to the setjmp below. The
// functions holding the setjmp keep their state in a struct owned by the
// caller, so nothing with a destructor is skipped by the jump.
//
// Decoding runs within its limits: the size and the memory a progressive
// file needs (its whole picture of coefficients) are checked once the header
// is read, and libjpeg's progress monitor, called for every row of blocks,
// stops a file with too many scans or one that takes too long.
#include <csetjmp>
#include <cstdio>
#include <cstdlib>

// jpeglib.h needs size_t and FILE declared before it.
// clang-format off
#include <jpeglib.h>
#include <jerror.h>
// clang-format on

#include "engine/base/log.h"
#include "engine/render/decode_budget.h"
#include "engine/render/image.h"

namespace vz {
namespace {

struct JpegError {
  jpeg_error_mgr mgr;
  std::jmp_buf jump;
  char message[JMSG_LENGTH_MAX];
  int damage = 0;  // the first warning that says the data is damaged; 0 = none
};

// Warnings that mean bytes are missing or wrong: libjpeg fills what it could
// not decode with grey and carries on.
constexpr int kDamageWarnings[] = {
    JWRN_JPEG_EOF,       JWRN_HIT_MARKER,    JWRN_EXTRANEOUS_DATA,   JWRN_MUST_RESYNC,
    JWRN_NOT_SEQUENTIAL, JWRN_HUFF_BAD_CODE, JWRN_BOGUS_PROGRESSION,
};

void onMessage(j_common_ptr cinfo, int level) {
  auto* err = reinterpret_cast<JpegError*>(cinfo->err);
  if (level >= 0) return;  // trace messages
  ++err->mgr.num_warnings;
  if (err->damage) return;
  for (int code : kDamageWarnings)
    if (err->mgr.msg_code == code) {
      err->damage = code;
      (*cinfo->err->format_message)(cinfo, err->message);
    }
}

void onFatal(j_common_ptr cinfo) {
  auto* err = reinterpret_cast<JpegError*>(cinfo->err);
  (*cinfo->err->format_message)(cinfo, err->message);
  std::longjmp(err->jump, 1);
}

void onWarning(j_common_ptr /*cinfo*/) {}  // corrupt-data warnings: the picture still decodes

void installErrors(JpegError& err) {
  jpeg_std_error(&err.mgr);
  err.mgr.error_exit = onFatal;
  err.mgr.output_message = onWarning;
  err.mgr.emit_message = onMessage;
  err.message[0] = '\0';
}

struct DecodeState {
  jpeg_decompress_struct cinfo;
  JpegError err;
  jpeg_progress_mgr progress;
  const DecodeBudget* budget;
};

// Stops a decode that reaches its scan limit or its time (by libjpeg's error
// exit, which jumps back to runDecode).
void onProgress(j_common_ptr common) {
  auto* cinfo = reinterpret_cast<j_decompress_ptr>(common);
  auto* s = static_cast<DecodeState*>(cinfo->client_data);
  const DecodeLimits& limits = s->budget->limits();
  if (limits.maxScans > 0 && cinfo->input_scan_number > limits.maxScans) {
    std::snprintf(s->err.message, sizeof s->err.message, "more than %d scans", limits.maxScans);
    std::longjmp(s->err.jump, 1);
  }
  if (s->budget->outOfTime()) {
    std::snprintf(s->err.message, sizeof s->err.message, "decoding took longer than %g s",
                  limits.maxSeconds);
    std::longjmp(s->err.jump, 1);
  }
}

// The memory a decode needs beyond libjpeg's small buffers: the output
// pixels and, for a progressive file, a coefficient block (64 two-byte
// values) for every 8 x 8 block of every component.
unsigned long long memoryNeeded(const jpeg_decompress_struct& cinfo) {
  unsigned long long bytes = 4ull * cinfo.image_width * cinfo.image_height;
  if (cinfo.progressive_mode) {
    for (int c = 0; c < cinfo.num_components; ++c) {
      const jpeg_component_info& comp = cinfo.comp_info[c];
      bytes += 1ull * comp.width_in_blocks * comp.height_in_blocks * DCTSIZE2 * sizeof(JCOEF);
    }
  }
  return bytes;
}

bool runDecode(DecodeState* s, const uint8_t* data, size_t size, Image& out) {
  s->cinfo.err = &s->err.mgr;
  installErrors(s->err);
  if (setjmp(s->err.jump)) {
    jpeg_destroy_decompress(&s->cinfo);
    return false;
  }
  jpeg_create_decompress(&s->cinfo);
  s->cinfo.client_data = s;
  s->progress.progress_monitor = onProgress;
  s->cinfo.progress = &s->progress;
  jpeg_mem_src(&s->cinfo, data, static_cast<unsigned long>(size));
  jpeg_read_header(&s->cinfo, TRUE);
  const DecodeLimits& limits = s->budget->limits();
  if (!limits.sizeAllowed(s->cinfo.image_width, s->cinfo.image_height)) {
    std::snprintf(s->err.message, sizeof s->err.message, "%ux%u is too large", s->cinfo.image_width,
                  s->cinfo.image_height);
    jpeg_destroy_decompress(&s->cinfo);
    return false;
  }
  const unsigned long long needed = memoryNeeded(s->cinfo);
  if (!s->budget->memoryAllowed(needed)) {
    std::snprintf(s->err.message, sizeof s->err.message, "%ux%u needs %llu MiB, more than allowed",
                  s->cinfo.image_width, s->cinfo.image_height, needed >> 20);
    jpeg_destroy_decompress(&s->cinfo);
    return false;
  }
  // libjpeg's own buffers count against what the pixels leave.
  if (limits.maxMemoryBytes > 0)
    s->cinfo.mem->max_memory_to_use = static_cast<long>(
        limits.maxMemoryBytes - 4ull * s->cinfo.image_width * s->cinfo.image_height);
  s->cinfo.out_color_space = JCS_EXT_RGBA;
  jpeg_start_decompress(&s->cinfo);
  out = Image(static_cast<int>(s->cinfo.output_width), static_cast<int>(s->cinfo.output_height));
  const size_t stride = static_cast<size_t>(out.width()) * 4;
  while (s->cinfo.output_scanline < s->cinfo.output_height) {
    JSAMPROW row = out.pixels().data() + stride * s->cinfo.output_scanline;
    jpeg_read_scanlines(&s->cinfo, &row, 1);
  }
  jpeg_finish_decompress(&s->cinfo);
  jpeg_destroy_decompress(&s->cinfo);
  if (limits.refuseDamaged && s->err.damage) {
    out = Image();
    return false;
  }
  return true;
}

struct EncodeState {
  jpeg_compress_struct cinfo;
  JpegError err;
  unsigned char* mem = nullptr;
  unsigned long memSize = 0;
};

bool runEncode(EncodeState* s, const Image& image, int quality) {
  s->cinfo.err = &s->err.mgr;
  installErrors(s->err);
  if (setjmp(s->err.jump)) {
    jpeg_destroy_compress(&s->cinfo);
    return false;
  }
  jpeg_create_compress(&s->cinfo);
  jpeg_mem_dest(&s->cinfo, &s->mem, &s->memSize);
  s->cinfo.image_width = static_cast<JDIMENSION>(image.width());
  s->cinfo.image_height = static_cast<JDIMENSION>(image.height());
  // libjpeg-turbo reads the RGBA rows as they are and drops the alpha.
  s->cinfo.input_components = 4;
  s->cinfo.in_color_space = JCS_EXT_RGBA;
  jpeg_set_defaults(&s->cinfo);
  jpeg_set_quality(&s->cinfo, quality < 1 ? 1 : quality > 100 ? 100 : quality, TRUE);
  jpeg_start_compress(&s->cinfo, TRUE);
  auto* src = const_cast<uint8_t*>(image.pixels().data());
  const size_t stride = static_cast<size_t>(image.width()) * 4;
  while (s->cinfo.next_scanline < s->cinfo.image_height) {
    JSAMPROW row = src + stride * s->cinfo.next_scanline;
    jpeg_write_scanlines(&s->cinfo, &row, 1);
  }
  jpeg_finish_compress(&s->cinfo);
  jpeg_destroy_compress(&s->cinfo);
  return true;
}

}  // namespace

bool decodeJpeg(const uint8_t* data, size_t size, const DecodeLimits& limits, Image& out,
                std::string& error) {
  DecodeBudget budget(limits);
  DecodeState state;
  state.budget = &budget;
  if (!runDecode(&state, data, size, out)) {
    out = Image();
    error = state.err.message[0] ? state.err.message : "cannot be read";
    if (state.err.damage) error = "damaged: " + error;
    return false;
  }
  return true;
}

bool encodeJpeg(const Image& image, int quality, std::vector<uint8_t>& out) {
  EncodeState state;
  const bool ok = runEncode(&state, image, quality);
  if (ok) {
    out.assign(state.mem, state.mem + state.memSize);
  } else {
    out.clear();
    log("image: JPEG encoding failed: %s", state.err.message);
  }
  std::free(state.mem);
  return ok;
}

}  // namespace vz
