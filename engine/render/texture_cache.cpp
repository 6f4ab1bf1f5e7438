#include "engine/render/texture_cache.h"

#include "engine/base/log.h"
#include "engine/base/trace.h"
#include "engine/platform/files.h"
#include "engine/render/image_size.h"
#include "engine/render/picture_decoder.h"

namespace vz {

TextureCache& TextureCache::shared() {
  static TextureCache cache;
  return cache;
}

Ref<Texture> TextureCache::addImage(const std::string& fileName) {
  if (auto it = textures_.find(fileName); it != textures_.end()) return it->second;
  Ref<Texture> texture;
  const std::string path = fileName.empty() ? std::string() : files::fullPathFor(fileName);
  if (!path.empty()) {
    std::vector<uint8_t> bytes;
    int width = 0, height = 0;
    if (!files::readFile(path, bytes)) {
      // missing: the placeholder below
    } else if (readImageSize(bytes.data(), bytes.size(), width, height)) {
      // Decoded on a worker; the pictures a screen asks for decode side by
      // side while it is built, and its first frame waits for them.
      texture =
          Texture::createDecoding(PictureDecoder::shared().start(std::move(bytes)), width, height,
                                  fileName, [this, fileName] { reportMissing(fileName); });
    } else {
      texture = Texture::createFromBytes(bytes, fileName);
    }
    // Assets do not change while the game runs: after a lost GL context the
    // picture is read again instead of kept in memory.
    if (texture) texture->reloadFromFile(path);
  }
  if (!texture) {
    reportMissing(fileName);
    texture = Texture::createPlaceholder(fileName);
  }
  textures_[fileName] = texture;
  return texture;
}

void TextureCache::reportMissing(const std::string& fileName) {
  // The names outlive removal from the cache, so loading a missing picture again does not report
  // it twice.
  if (!reportedMissing_.insert(fileName).second) return;
  log("texture: missing picture \"%s\", drawing a placeholder", fileName.c_str());
  trace::emit("missing_asset", {{"name", fileName}});
}

Ref<Texture> TextureCache::textureForKey(const std::string& key) const {
  auto it = textures_.find(key);
  return it == textures_.end() ? nullptr : it->second;
}

void TextureCache::addTexture(const std::string& key, const Ref<Texture>& texture) {
  // Null is ignored and keeps an existing entry; a texture replaces it.
  if (texture) textures_[key] = texture;
}

void TextureCache::removeTextureForKey(const std::string& key) { textures_.erase(key); }

void TextureCache::removeUnusedTextures() {
  // A count of 1 is the cache's own reference.
  std::erase_if(textures_, [](const auto& entry) { return entry.second.use_count() == 1; });
}

void TextureCache::removeAllTextures() { textures_.clear(); }

}  // namespace vz
