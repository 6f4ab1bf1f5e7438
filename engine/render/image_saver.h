// Saves pictures in the background, so the frame that takes a picture does
// not wait for its encoding and the disk: a worker thread of the saver's own
// encodes each picture and writes it atomically (files::writeFileAtomic's
// way), one after the other in the order asked.
//
// What became of a save is reported on the main thread in the frame after
// the one that asked for it (or earlier, by finish()), in every run the same,
// waiting for the worker there if it is not done yet: the `file` trace
// event, or the failure in the log. The worker itself logs and traces
// nothing.
//
//   ImageSaver::shared().save(std::move(pixels), path, ImageFormat::Jpeg);
//   ...
//   ImageSaver::shared().finish();  // before the file is read or handed on
#pragma once

#include <cstddef>
#include <memory>
#include <string>

#include "engine/render/image.h"

namespace vz {

class ImageSaver {
 public:
  ImageSaver();
  // Finishes every save asked for, then stops the worker.
  ~ImageSaver();
  ImageSaver(const ImageSaver&) = delete;
  ImageSaver& operator=(const ImageSaver&) = delete;

  static ImageSaver& shared();

  // Queues `image` to be encoded as `format` and written at `path`. Main
  // thread; the worker starts with the first save.
  void save(Image image, std::string path, ImageFormat format, int jpegQuality = 90);
  // Saves asked for and not reported yet. Main thread.
  size_t pending() const;
  // Blocks until every save asked for is written (or has failed) and
  // reports them. Main thread.
  void finish();
  // Whether the last save of `path` reported is on disk: false when it
  // failed (or could not be made), or none was asked for. Main thread.
  bool savedLast(const std::string& path) const;
  // A save that could not even be asked for (no pixels): `path` counts as
  // not saved until a save of it works. Main thread.
  void noteNotSaved(const std::string& path);

 private:
  struct Impl;
  std::shared_ptr<Impl> impl_;  // the reports hold it weakly
};

}  // namespace vz
