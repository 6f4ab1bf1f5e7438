#include "engine/render/texture_cache.h"

#include "engine/base/log.h"
#include "engine/base/trace.h"
#include "engine/platform/files.h"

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
    if (files::readFile(path, bytes)) texture = Texture::createFromBytes(bytes, fileName);
  }
  if (!texture) {
    if (reportedMissing_.insert(fileName).second) {
      log("texture: missing picture \"%s\", drawing a placeholder", fileName.c_str());
      trace::emit("missing_asset", {{"name", fileName}});
    }
    texture = Texture::createPlaceholder(fileName);
  }
  textures_[fileName] = texture;
  return texture;
}

Ref<Texture> TextureCache::textureForKey(const std::string& key) const {
  auto it = textures_.find(key);
  return it == textures_.end() ? nullptr : it->second;
}

void TextureCache::addTexture(const std::string& key, const Ref<Texture>& texture) {
  if (texture) textures_[key] = texture;
}

void TextureCache::removeTextureForKey(const std::string& key) { textures_.erase(key); }

void TextureCache::removeUnusedTextures() {
  std::erase_if(textures_, [](const auto& entry) { return entry.second.use_count() == 1; });
}

void TextureCache::removeAllTextures() { textures_.clear(); }

}  // namespace vz
