// The particle simulation of one effect, apart from any node or drawing:
// emission at maxParticles / life per second up to maxParticles, gravity or
// radius motion, colour, size and spin over each particle's life.
//
// Each particle is simulated in the emitter's own coordinates and frozen,
// when it is born, into a frame: the emitter's transform into the space it
// lives in (the world for free particles, the emitter itself otherwise).
#pragma once

#include <vector>

#include "engine/base/math.h"
#include "engine/fx/particle_config.h"

namespace vz {

class Random;

struct Particle {
  Vec2 pos;      // relative to the emitter's origin, emitter coordinates
  Affine frame;  // emitter coordinates -> the particles' space, at birth
  Color4F color, deltaColor;
  float size = 0, deltaSize = 0;
  float rotation = 0, deltaRotation = 0;  // degrees, clockwise
  float timeToLive = 0;
  // Gravity mode.
  Vec2 dir;
  float radialAccel = 0, tangentialAccel = 0;
  // Radius mode.
  float angle = 0, radiansPerSecond = 0, radius = 0, deltaRadius = 0;
};

class ParticleEmitter {
 public:
  explicit ParticleEmitter(ParticleConfig config);

  // One step: emits the particles due in dt (born into `frame`) unless
  // `emitting` is off, then moves every particle on and drops the dead ones.
  // The duration runs either way.
  void update(float dt, const Affine& frame, Random& random, bool emitting = true);

  // Stops emitting; living particles live on.
  void stop();
  // Starts again from the beginning (elapsed 0), dropping living particles.
  void reset();
  bool isActive() const { return active_; }
  // Emitting has stopped and every particle is dead.
  bool isFinished() const { return !active_ && particles_.empty(); }
  float elapsed() const { return elapsed_; }

  const std::vector<Particle>& particles() const { return particles_; }
  size_t count() const { return particles_.size(); }
  const ParticleConfig& config() const { return config_; }
  ParticleConfig& config() { return config_; }

 private:
  void emit(const Affine& frame, Random& random);
  void step(Particle& p, float dt) const;

  ParticleConfig config_;
  std::vector<Particle> particles_;
  float emitCounter_ = 0;
  float elapsed_ = 0;
  bool active_ = true;
};

}  // namespace vz
