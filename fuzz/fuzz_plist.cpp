// A particle designer's plist: parsed, turned into an effect's parameters
// and run for a few seconds of frames (every particle must stay finite), and
// its embedded texture inflated and decoded.
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/base/random.h"
#include "engine/fx/embedded_data.h"
#include "engine/fx/particle_config.h"
#include "engine/fx/particle_emitter.h"
#include "engine/fx/plist.h"
#include "engine/render/image.h"
#include "fuzz/fuzz_check.h"

using namespace vz;
using fuzz::require;

// Each stage gets just what the one before accepted; input refused by the parser or by
// particleConfigFrom is a normal outcome and ends the run without a finding.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string xml(reinterpret_cast<const char*>(data), size);
  plist::Dict dict;
  std::string error;
  if (!plist::parse(xml, dict, error)) return 0;
  ParticleConfig config;
  std::vector<std::string> warnings;
  if (!particleConfigFrom(dict, config, error, &warnings)) return 0;
  // Checked before the emitter is built from this config.
  require(config.maxParticles >= 0 && config.maxParticles <= kMostParticles, "a bounded count");

  ParticleEmitter emitter(config);
  // A fixed seed makes a failing input fail the same way when replayed.
  Random random(1);
  // Eight steps of 0.5 s simulate 4 s, with coarse steps that let large speeds build up quickly.
  for (int frame = 0; frame < 8; ++frame) emitter.update(0.5f, Affine::identity(), random);
  for (const Particle& p : emitter.particles()) {
    require(std::isfinite(p.pos.x) && std::isfinite(p.pos.y), "particles stay on the map");
    require(std::isfinite(p.size) && std::isfinite(p.rotation), "sizes and spins stay finite");
  }

  if (!config.textureImageData.empty()) {
    std::vector<uint8_t> picture;
    if (embedded::decodeTextureData(config.textureImageData, picture, error)) {
      // The allowance is the inflate cap plus the length of the embedded text itself.
      require(picture.size() <= embedded::kMaxInflatedBytes + config.textureImageData.size(),
              "an embedded picture stays under its cap");
      Image image;
      // The outcome is not checked: refusing the picture is as good as decoding it.
      image.decode(picture, kOutsidePictureLimits);
    }
  }
  return 0;
}
