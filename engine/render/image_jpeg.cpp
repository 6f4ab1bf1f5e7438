// JPEG through libjpeg(-turbo). libjpeg reports fatal errors by calling
// error_exit, which must not return: it jumps back to the setjmp below. The
// functions holding the setjmp keep their state in a struct owned by the
// caller, so nothing with a destructor is skipped by the jump.
#include <csetjmp>
#include <cstdio>
#include <cstdlib>

// jpeglib.h needs size_t and FILE declared before it.
// clang-format off
#include <jpeglib.h>
// clang-format on

#include "engine/base/log.h"
#include "engine/render/image.h"

namespace vz {
namespace {

struct JpegError {
  jpeg_error_mgr mgr;
  std::jmp_buf jump;
  char message[JMSG_LENGTH_MAX];
};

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
  err.message[0] = '\0';
}

struct DecodeState {
  jpeg_decompress_struct cinfo;
  JpegError err;
};

bool runDecode(DecodeState* s, const uint8_t* data, size_t size, Image& out) {
  s->cinfo.err = &s->err.mgr;
  installErrors(s->err);
  if (setjmp(s->err.jump)) {
    jpeg_destroy_decompress(&s->cinfo);
    return false;
  }
  jpeg_create_decompress(&s->cinfo);
  jpeg_mem_src(&s->cinfo, data, static_cast<unsigned long>(size));
  jpeg_read_header(&s->cinfo, TRUE);
  if (!imageSizeAllowed(s->cinfo.image_width, s->cinfo.image_height)) {
    std::snprintf(s->err.message, sizeof s->err.message, "%ux%u is too large", s->cinfo.image_width,
                  s->cinfo.image_height);
    jpeg_destroy_decompress(&s->cinfo);
    return false;
  }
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

bool decodeJpeg(const uint8_t* data, size_t size, Image& out) {
  DecodeState state;
  if (!runDecode(&state, data, size, out)) {
    out = Image();
    log("image: bad JPEG: %s", state.err.message);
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
