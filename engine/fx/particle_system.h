// A particle effect node made from a particle designer plist file.
//
// The effect runs while it is in the running scene and draws all its
// particles in one batch. While it (or an ancestor) is hidden it emits
// nothing, so a stream that is shown starts at its source; its duration
// runs on and living particles finish their lives. Free particles (the designer's
// position type 0) stay where they were emitted when the emitter moves or
// turns; relative and grouped ones move with it. An effect with a finite
// duration removes itself from its parent when its last particle has died
// (auto-remove, on by default). A missing or broken plist is logged and
// gives an empty effect that removes itself at its first update.
#pragma once

#include <string>
#include <vector>

#include "engine/fx/particle_config.h"
#include "engine/fx/particle_emitter.h"
#include "engine/render/blend.h"
#include "engine/render/renderer.h"
#include "engine/render/texture.h"
#include "engine/scene/node.h"

namespace vz {

class ParticleSystem : public Node {
 public:
  explicit ParticleSystem(ParticleConfig config = {});
  // From a plist found by name through the asset search path.
  static Ref<ParticleSystem> create(const std::string& plistFile);
  // From parameters (the texture: by config.textureFileName when null).
  static Ref<ParticleSystem> createWithConfig(ParticleConfig config, Ref<Texture> texture = {});

  // False when the plist could not be read (the effect is empty).
  bool isLoaded() const { return loaded_; }
  const ParticleConfig& config() const { return emitter_.config(); }

  // Stops emitting; living particles finish their lives.
  void stopSystem() { emitter_.stop(); }
  // Starts over, without particles.
  void resetSystem() { emitter_.reset(); }
  bool isActive() const { return emitter_.isActive(); }
  size_t particleCount() const { return emitter_.count(); }
  const std::vector<Particle>& particles() const { return emitter_.particles(); }

  void setAutoRemoveOnFinish(bool on) { autoRemove_ = on; }
  bool isAutoRemoveOnFinish() const { return autoRemove_; }
  void setDuration(float seconds) { emitter_.config().duration = seconds; }
  float duration() const { return config().duration; }
  void setPositionType(ParticlePositionType type) { emitter_.config().positionType = type; }
  ParticlePositionType positionType() const { return config().positionType; }
  int totalParticles() const { return config().maxParticles; }
  void setEmissionRate(float perSecond) { emitter_.config().emissionRate = perSecond; }
  float emissionRate() const { return config().emissionRate; }

  void setTexture(const Ref<Texture>& texture) { texture_ = texture; }
  const Ref<Texture>& texture() const { return texture_; }
  // The blend as drawn (the file's, adapted to premultiplied textures).
  void setBlendFunc(BlendFunc blend) { blend_ = blend; }
  BlendFunc blendFunc() const { return blend_; }

  // The effect and all its ancestors are visible.
  bool isShown() const;
  void update(float dt) override;
  void draw(Renderer& renderer, const Affine& toWorld) override;
  void onEnter() override;
  void cleanup() override;

 private:
  ParticleEmitter emitter_;
  Ref<Texture> texture_;
  BlendFunc blend_;
  bool autoRemove_ = true;
  bool loaded_ = true;
  std::vector<Vertex> corners_;  // reused from frame to frame
};

}  // namespace vz
