// The texture an effect draws with: the file named by textureFileName when
// the asset exists, else the picture embedded in the plist (decoded once
// and kept in the texture cache under the file's name), else the renderer's
// placeholder for a missing picture.
#pragma once

#include <string>

#include "engine/base/ref.h"
#include "engine/fx/particle_config.h"
#include "engine/render/texture.h"

namespace vz {

Ref<Texture> particleTexture(const ParticleConfig& config, const std::string& plistFile);

}  // namespace vz
