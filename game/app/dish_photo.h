// The dish photo, "RenderedImage.jpg" in the writable directory: Level 5
// saves the served dish into it, the last screen shows it on its poster and
// overwrites it with a picture of the poster before the host shares it (the
// host takes the picture from this file).
#pragma once

#include <string>

#include "engine/base/ref.h"

namespace vz {
class RenderTexture;
class Texture;
}  // namespace vz

namespace dish_photo {

inline constexpr const char* kFileName = "RenderedImage.jpg";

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
// The photo read back, once saved, as a texture of its own (never from the
// picture cache, so a photo saved since is always the one read); null,
// logged, when the file is missing or is not a picture.
vz::Ref<vz::Texture> read();

}  // namespace dish_photo
