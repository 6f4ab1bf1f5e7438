#include "engine/fx/particle_texture.h"

#include "engine/base/log.h"
#include "engine/fx/embedded_data.h"
#include "engine/platform/files.h"
#include "engine/render/texture_cache.h"

namespace vz {

Ref<Texture> particleTexture(const ParticleConfig& config, const std::string& plistFile) {
  TextureCache& cache = TextureCache::shared();
  const std::string& name = config.textureFileName;
  if (!name.empty() && !files::fullPathFor(name).empty()) return cache.addImage(name);
  if (!config.textureImageData.empty()) {
    const std::string key = name.empty() ? plistFile + ":textureImageData" : name;
    if (Ref<Texture> cached = cache.textureForKey(key)) return cached;
    std::vector<uint8_t> bytes;
    std::string error;
    if (embedded::decodeTextureData(config.textureImageData, bytes, error)) {
      // Held to the limits of pictures from outside: a particle texture is small.
      if (Ref<Texture> t = Texture::createFromBytes(bytes, key, kOutsidePictureLimits)) {
        cache.addTexture(key, t);
        return t;
      }
      error = "the embedded picture does not decode";
    }
    log("particles: %s: %s", plistFile.c_str(), error.c_str());
  }
  // Logged, traced and drawn as a placeholder by the cache.
  return cache.addImage(name.empty() ? plistFile + ":texture" : name);
}

}  // namespace vz
