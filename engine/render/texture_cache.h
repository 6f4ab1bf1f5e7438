// The shared textures of pictures loaded by file name. Nodes hold their
// texture; the cache holds one more reference, so a texture no node uses is
// the one only the cache still holds.
#pragma once

#include <string>
#include <unordered_map>
#include <unordered_set>

#include "engine/base/ref.h"
#include "engine/render/texture.h"

namespace vz {

class TextureCache {
 public:
  static TextureCache& shared();

  // The texture of an asset (found through files::fullPathFor). A picture
  // that cannot be found or decoded gives a placeholder texture of
  // kPlaceholderSize, logged and traced as `missing_asset` once per name.
  Ref<Texture> addImage(const std::string& fileName);
  // The cached texture under `key`, or null (never loads).
  Ref<Texture> textureForKey(const std::string& key) const;
  // Keeps a texture made elsewhere (downloaded bytes) under `key`.
  void addTexture(const std::string& key, const Ref<Texture>& texture);
  void removeTextureForKey(const std::string& key);
  // Drops every texture that no node uses any more.
  void removeUnusedTextures();
  void removeAllTextures();
  size_t size() const { return textures_.size(); }
  // The bytes the held textures take as stored for drawing (four a pixel).
  size_t bytes() const;

 private:
  // Logs and traces a picture that is missing or does not decode, once a name.
  void reportMissing(const std::string& fileName);

  std::unordered_map<std::string, Ref<Texture>> textures_;
  std::unordered_set<std::string> reportedMissing_;
};

}  // namespace vz
