// Pictures from outside (downloads, files in the writable directory) are
// decoded here, on a worker thread of their own, so that one that is slow or
// hostile never stalls the frame loop; each decode runs within its limits
// (kOutsidePictureLimits unless told otherwise), so a picture bomb is refused
// quickly instead of occupying the worker.
//
// The answer comes back on the main thread from the frame loop, as
// main-thread tasks do: the texture, or null when the bytes are no picture
// or break a limit (the reason is logged), unless `stillWanted` says the
// owner is gone by then.
//
// The promotion's pictures and the poster cache go through it; so should
// the dish photo ("RenderedImage.jpg") when the last screen loads it back
// from the writable directory.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/base/ref.h"
#include "engine/render/image.h"
#include "engine/render/texture.h"

namespace vz {

class PictureDecoder {
 public:
  using Done = std::function<void(Ref<Texture>)>;
  using StillWanted = std::function<bool()>;

  PictureDecoder();
  // Shuts down (see shutdown()).
  ~PictureDecoder();
  PictureDecoder(const PictureDecoder&) = delete;
  PictureDecoder& operator=(const PictureDecoder&) = delete;

  // The game's decoder, made on first use.
  static PictureDecoder& shared();

  // Queues `bytes` for decoding. Main thread. `name` is for logs and the
  // texture. Pictures are decoded one at a time, in the order queued.
  void decode(std::vector<uint8_t> bytes, std::string name, Done done, StillWanted stillWanted = {},
              const DecodeLimits& limits = kOutsidePictureLimits);

  // Decodes queued, running, or done but not yet answered.
  size_t pending() const;

  // Stops the worker (after the decode it is running, which its limits keep
  // short) and drops every answer not yet given; later decode() calls are
  // logged and dropped. Idempotent.
  void shutdown();

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace vz
