// The dish photo, "RenderedImage.jpg" in the writable directory: Level 5
// saves the served dish into it, the last screen shows it on its poster and
// overwrites it with a picture of the poster before the host shares it (the
// host takes the picture from this file).
#pragma once

#include <functional>
#include <string>

#include "engine/base/ref.h"
#include "engine/render/image.h"

namespace vz {
class RenderTexture;
class Texture;
}  // namespace vz

namespace dish_photo {

inline constexpr const char* kFileName = "RenderedImage.jpg";

// The photo is read back as a picture from outside: the file may have been
// left cut short or replaced, so a damaged JPEG is refused.
inline constexpr vz::DecodeLimits kPhotoLimits = [] {
  vz::DecodeLimits limits = vz::kOutsidePictureLimits;
  limits.refuseDamaged = true;
  return limits;
}();

// The photo's full path.
std::string path();
// Saves what the surface holds as the photo: JPEG without alpha, the
// surface's size, upright, written atomically. The pixels are read at once;
// the encoding and the write run in the background (vz::ImageSaver), so the
// frame that takes the photo does not wait for them.
void save(vz::RenderTexture& surface);
// Waits until every photo asked for is on disk (or has failed, logged):
// before the file is read or handed to the host.
void finishSaving();
// After finishSaving: whether the last photo asked for is on disk.
bool lastSaved();
// The photo read back, once saved, as a texture of its own (never from the
// picture cache, so a photo saved since is always the one read): read and
// decoded off the main thread within kPhotoLimits, answered on the main
// thread in a later frame. Null, logged, when the file is missing, refused
// or not a whole picture. `stillWanted` false drops the answer.
void read(std::function<void(vz::Ref<vz::Texture>)> done, std::function<bool()> stillWanted = {});

}  // namespace dish_photo
