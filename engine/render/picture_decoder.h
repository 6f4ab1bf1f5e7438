// Pictures are decoded here, on a few worker threads, so that neither a
// screen's own pictures nor one from outside hold up the frame loop. Every
// decode runs within its limits, so a picture bomb is refused quickly
// instead of occupying a worker. Two kinds of decode share the workers:
//
// - Pictures from outside (downloads, files in the writable directory):
//   decode() within kOutsidePictureLimits unless told otherwise, one at a
//   time in the order queued (so at most one such decode's memory at once).
//   The answer comes back on the main thread from the frame loop, as
//   main-thread tasks do: the texture, or null when the bytes are no picture
//   or break a limit (the reason is logged), unless `stillWanted` says the
//   owner is gone by then. The promotion's pictures and the poster cache go
//   through it; so should the dish photo ("RenderedImage.jpg") when the last
//   screen loads it back from the writable directory.
// - The texture cache's own pictures: start() decodes side by side with the
//   others, and the pixels are waited for where they are first needed
//   (PendingPicture::take), so a screen's pictures decode while the screen is
//   built and its first frame waits for what is not done yet.
#pragma once

#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "engine/base/ref.h"
#include "engine/render/image.h"
#include "engine/render/texture.h"

namespace vz {

struct AnsweredJob;

// One decode started with PictureDecoder::start().
class PendingPicture {
 public:
  PendingPicture(std::vector<uint8_t> bytes, const DecodeLimits& limits);
  PendingPicture(const PendingPicture&) = delete;
  PendingPicture& operator=(const PendingPicture&) = delete;

  // The premultiplied pixels, waiting for the decode; a decode no worker has
  // begun yet runs here instead. False, with the reason in `whyNot`, when
  // the bytes do not decode within the limits. Once only.
  bool take(Image& out, std::string& whyNot);

 private:
  friend class PictureDecoder;
  enum class State { Queued, Running, Done };
  // Whoever claims a queued decode runs it.
  bool claim();
  void run();

  std::mutex mutex_;
  std::condition_variable finished_;
  State state_ = State::Queued;
  std::vector<uint8_t> bytes_;
  DecodeLimits limits_;
  bool ok_ = false;
  Image image_;
  std::string whyNot_;
};

class PictureDecoder {
 public:
  using Done = std::function<void(Ref<Texture>)>;
  using StillWanted = std::function<bool()>;

  // Up to `threads` workers (at least one), started as the work needs them.
  explicit PictureDecoder(unsigned threads = 1);
  // Shuts down (see shutdown()).
  ~PictureDecoder();
  PictureDecoder(const PictureDecoder&) = delete;
  PictureDecoder& operator=(const PictureDecoder&) = delete;

  // The game's decoder, made on first use: a worker a core but one (for
  // the main thread), at most eight.
  static PictureDecoder& shared();

  // Queues `bytes` from outside for decoding. Main thread. `name` is for
  // logs and the texture.
  void decode(std::vector<uint8_t> bytes, std::string name, Done done, StillWanted stillWanted = {},
              const DecodeLimits& limits = kOutsidePictureLimits);

  // The same for a file from outside: read on the worker (files'
  // readFileSilently, at most `maxBytes`), so a big or slow file never holds
  // up the frame; a file refused or missing answers null, logged once.
  void decodeFile(std::string path, size_t maxBytes, std::string name, Done done,
                  StillWanted stillWanted = {}, const DecodeLimits& limits = kOutsidePictureLimits);

  // Starts decoding `bytes` of our own beside the other decodes.
  std::shared_ptr<PendingPicture> start(std::vector<uint8_t> bytes,
                                        const DecodeLimits& limits = kOwnPictureLimits);

  // Decodes from outside queued, running, or done but not yet answered.
  size_t pending() const;

  // Stops the workers (after the decodes they are running, which their
  // limits keep short) and drops every answer not yet given; later decode()
  // calls are logged and dropped. A started picture not yet decoded is
  // decoded where it is taken. Idempotent.
  void shutdown();

 private:
  void queue(AnsweredJob job);
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace vz
