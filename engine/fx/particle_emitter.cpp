/*
 * Simulates the particles of one effect. Each update first emits what the elapsed time calls for,
 * then advances the effect's clock, and last ages the particles, moving the living ones through
 * step and dropping the dead. emit draws a particle's random values once and turns start and end
 * values into rates per second, so step needs only the time passed. The emitter mode decides
 * whether a particle flies under accelerations or is placed by angle and radius.
 */
#include "engine/fx/particle_emitter.h"

#include <algorithm>
#include <cmath>

#include "engine/base/random.h"

namespace vz {
namespace {

Color4F operator-(Color4F a, Color4F b) { return {a.r - b.r, a.g - b.g, a.b - b.b, a.a - b.a}; }
Color4F operator*(Color4F a, float s) { return {a.r * s, a.g * s, a.b * s, a.a * s}; }
Color4F& operator+=(Color4F& a, Color4F b) {
  a.r += b.r;
  a.g += b.g;
  a.b += b.b;
  a.a += b.a;
  return a;
}

}  // namespace

ParticleEmitter::ParticleEmitter(ParticleConfig config) : config_(std::move(config)) {
  particles_.reserve(static_cast<size_t>(std::max(0, config_.maxParticles)));
  active_ = config_.maxParticles > 0;
}

// Ends emission only: particles already alive are kept, and update goes on moving them until their
// time runs out.
void ParticleEmitter::stop() {
  active_ = false;
  elapsed_ = config_.duration;
  emitCounter_ = 0;
}

void ParticleEmitter::reset() {
  active_ = config_.maxParticles > 0;
  elapsed_ = 0;
  emitCounter_ = 0;
  particles_.clear();
}

void ParticleEmitter::update(float dt, const Affine& frame, Random& random, bool emitting) {
  if (dt < 0) dt = 0;
  const size_t most = static_cast<size_t>(std::max(0, config_.maxParticles));
  if (active_ && emitting && config_.emissionRate > 0) {
    const float interval = 1.0f / config_.emissionRate;
    if (particles_.size() < most) emitCounter_ += dt;
    // At 50 particles a second the interval is 0.02 s; a dt of 0.05 emits two and leaves 0.01 in
    // the counter for the next update.
    while (particles_.size() < most && emitCounter_ >= interval) {
      emit(frame, random);
      emitCounter_ -= interval;
    }
    // A full effect does not save up particles for later.
    if (particles_.size() >= most) emitCounter_ = std::min(emitCounter_, interval);
  }
  if (active_) {
    elapsed_ += dt;
    if (config_.duration != kForever && elapsed_ > config_.duration) stop();
  }
  for (size_t i = 0; i < particles_.size();) {
    Particle& p = particles_[i];
    p.timeToLive -= dt;
    if (p.timeToLive > 0) {
      step(p, dt);
      ++i;
    } else {
      // Order does not matter within one batch: swap the last one in.
      p = particles_.back();
      // i stays where it is, so the particle moved into this slot gets its own turn.
      particles_.pop_back();
    }
  }
}

void ParticleEmitter::emit(const Affine& frame, Random& r) {
  const ParticleConfig& c = config_;
  Particle& p = particles_.emplace_back();
  p.frame = frame;
  p.timeToLive = std::max(0.0f, c.life.pick(r));
  // A particle emitted as its life ends would divide by zero below.
  const float life = std::max(p.timeToLive, 1e-6f);
  p.pos = {c.sourcePosition.x + c.positionVariance.x * r.minus1To1(),
           c.sourcePosition.y + c.positionVariance.y * r.minus1To1()};
  p.color = c.startColor.pick(r);
  p.deltaColor = (c.endColor.pick(r) - p.color) * (1 / life);
  p.size = std::max(0.0f, c.startSize.pick(r));
  if (c.endSize.base != kSameAsStart)
    p.deltaSize = (std::max(0.0f, c.endSize.pick(r)) - p.size) / life;
  p.rotation = c.startSpin.pick(r);
  p.deltaRotation = (c.endSpin.pick(r) - p.rotation) / life;
  const float a = degToRad(c.angle.pick(r));
  if (c.mode == EmitterMode::Gravity) {
    p.dir = Vec2(std::cos(a), std::sin(a)) * c.speed.pick(r);
    if (c.yFlipped) p.dir.y = -p.dir.y;
    p.radialAccel = c.radialAccel.pick(r);
    p.tangentialAccel = c.tangentialAccel.pick(r);
    // Counter-clockwise direction, clockwise rotation.
    if (c.rotationIsDir) p.rotation = -std::atan2(p.dir.y, p.dir.x) * 180 / kPi;
  } else {
    const float start = c.startRadius.pick(r);
    // Reuses the start value already picked; a second pick could differ by the variance and make
    // the radius drift.
    const float end = c.endRadius.base == kSameAsStart ? start : c.endRadius.pick(r);
    p.radius = start;
    p.deltaRadius = (end - start) / life;
    p.angle = a;
    p.radiansPerSecond = degToRad(c.rotatePerSecond.pick(r));
    p.pos = {-std::cos(a) * start, -std::sin(a) * start};
    if (c.yFlipped) p.pos.y = -p.pos.y;
  }
}

void ParticleEmitter::step(Particle& p, float dt) const {
  const ParticleConfig& c = config_;
  if (c.mode == EmitterMode::Gravity) {
    Vec2 radial;
    // A particle exactly at the origin has no outward direction, and dividing by its length would
    // give NaN.
    float len = p.pos.length();
    if (len > 0) radial = p.pos / len;
    // A quarter turn counter-clockwise from the radial: (1, 0) gives (0, 1).
    Vec2 tangential(-radial.y, radial.x);
    Vec2 gravity = c.gravity;
    if (c.yFlipped) gravity.y = -gravity.y;
    Vec2 accel = radial * p.radialAccel + tangential * p.tangentialAccel + gravity;
    // Velocity changes before position, so this step already moves at the new velocity.
    p.dir += accel * dt;
    p.pos += p.dir * dt;
  } else {
    p.angle += p.radiansPerSecond * dt;
    p.radius += p.deltaRadius * dt;
    // Rebuilt from angle and radius, on the side opposite the angle: angle 0 and radius 10 give
    // (-10, 0).
    p.pos = {-std::cos(p.angle) * p.radius, -std::sin(p.angle) * p.radius};
    if (c.yFlipped) p.pos.y = -p.pos.y;
  }
  p.color += p.deltaColor * dt;
  p.size = std::max(0.0f, p.size + p.deltaSize * dt);
  p.rotation += p.deltaRotation * dt;
}

}  // namespace vz
