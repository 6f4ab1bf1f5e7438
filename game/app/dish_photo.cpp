/*
 * Moves the dish photo between a drawing surface, the JPEG in the writable directory and a
 * texture. Saving goes through the shared background saver, and reading waits for that saver
 * before it decodes.
 */
#include "game/app/dish_photo.h"

#include <vector>

#include "engine/base/log.h"
#include "engine/platform/files.h"
#include "engine/render/image.h"
#include "engine/render/image_saver.h"
#include "engine/render/picture_decoder.h"
#include "engine/render/texture.h"
#include "engine/scene/render_texture.h"

namespace dish_photo {

std::string path() { return vz::files::writablePath(kFileName); }

void save(vz::RenderTexture& surface) {
  // A save that cannot start is noted under the same path that lastSaved asks about.
  if (!surface.saveToFileInBackground(kFileName, vz::ImageFormat::Jpeg))
    vz::ImageSaver::shared().noteNotSaved(path());
}

void finishSaving() { vz::ImageSaver::shared().finish(); }

bool lastSaved() { return vz::ImageSaver::shared().savedLast(path()); }

void read(std::function<void(vz::Ref<vz::Texture>)> done, std::function<bool()> stillWanted) {
  // Without this wait the decoder could open the file before a pending save has replaced it.
  finishSaving();
  vz::PictureDecoder::shared().decodeFile(
      path(), vz::files::kMaxPictureBytes, kFileName,
      [done = std::move(done)](vz::Ref<vz::Texture> photo) {
        if (!photo) vz::log("dish photo: %s cannot be shown", kFileName);
        if (done) done(std::move(photo));
      },
      std::move(stillWanted), kPhotoLimits);
}

}  // namespace dish_photo
