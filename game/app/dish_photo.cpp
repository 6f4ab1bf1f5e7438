#include "game/app/dish_photo.h"

#include <vector>

#include "engine/base/log.h"
#include "engine/platform/files.h"
#include "engine/render/image.h"
#include "engine/render/image_saver.h"
#include "engine/render/texture.h"
#include "engine/scene/render_texture.h"

namespace dish_photo {

std::string path() { return vz::files::writablePath(kFileName); }

void save(vz::RenderTexture& surface) {
  surface.saveToFileInBackground(kFileName, vz::ImageFormat::Jpeg);
}

void finishSaving() { vz::ImageSaver::shared().finish(); }

vz::Ref<vz::Texture> read() {
  finishSaving();
  std::vector<uint8_t> bytes;
  if (!vz::files::readFile(path(), bytes)) {
    vz::log("dish photo: %s cannot be read", path().c_str());
    return nullptr;
  }
  vz::Image image;
  if (!image.decode(bytes)) {
    vz::log("dish photo: %s is not a picture (%zu bytes)", path().c_str(), bytes.size());
    return nullptr;
  }
  return vz::Texture::createWithImage(std::move(image), kFileName);
}

}  // namespace dish_photo
