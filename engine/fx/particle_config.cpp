#include "engine/fx/particle_config.h"

#include <algorithm>
#include <cmath>

#include "engine/base/random.h"

namespace vz {
namespace {

float num(const plist::Dict& d, const std::string& key, double fallback = 0) {
  return static_cast<float>(plist::number(d, key, fallback));
}

Varying varying(const plist::Dict& d, const std::string& base, const std::string& var) {
  return {num(d, base), num(d, var)};
}

Color4F color(const plist::Dict& d, const std::string& prefix) {
  return {num(d, prefix + "Red"), num(d, prefix + "Green"), num(d, prefix + "Blue"),
          num(d, prefix + "Alpha")};
}

}  // namespace

float Varying::pick(Random& r) const { return var == 0 ? base : base + var * r.minus1To1(); }

Color4F VaryingColor::pick(Random& r) const {
  auto one = [&r](float b, float v) { return std::clamp(b + v * r.minus1To1(), 0.0f, 1.0f); };
  return {one(base.r, var.r), one(base.g, var.g), one(base.b, var.b), one(base.a, var.a)};
}

bool particleConfigFrom(const plist::Dict& d, ParticleConfig& c, std::string& error) {
  c = ParticleConfig{};
  double maxParticles = plist::number(d, "maxParticles");
  if (!std::isfinite(maxParticles) || maxParticles < 0) {
    error = "maxParticles is not a count";
    return false;
  }
  c.maxParticles = static_cast<int>(std::min<double>(maxParticles, kMostParticles));
  c.duration = num(d, "duration");
  c.life = varying(d, "particleLifespan", "particleLifespanVariance");
  c.angle = varying(d, "angle", "angleVariance");
  c.startSize = varying(d, "startParticleSize", "startParticleSizeVariance");
  c.endSize = varying(d, "finishParticleSize", "finishParticleSizeVariance");
  c.startSpin = varying(d, "rotationStart", "rotationStartVariance");
  c.endSpin = varying(d, "rotationEnd", "rotationEndVariance");
  c.sourcePosition = {num(d, "sourcePositionx"), num(d, "sourcePositiony")};
  c.positionVariance = {num(d, "sourcePositionVariancex"), num(d, "sourcePositionVariancey")};
  c.startColor = {color(d, "startColor"), color(d, "startColorVariance")};
  c.endColor = {color(d, "finishColor"), color(d, "finishColorVariance")};
  int mode = static_cast<int>(plist::number(d, "emitterType"));
  if (mode != 0 && mode != 1) {
    error = "emitterType " + std::to_string(mode) + " is neither gravity (0) nor radius (1)";
    return false;
  }
  c.mode = static_cast<EmitterMode>(mode);
  c.gravity = {num(d, "gravityx"), num(d, "gravityy")};
  c.speed = varying(d, "speed", "speedVariance");
  c.radialAccel = varying(d, "radialAcceleration", "radialAccelVariance");
  c.tangentialAccel = varying(d, "tangentialAcceleration", "tangentialAccelVariance");
  c.rotationIsDir = plist::number(d, "rotationIsDir") != 0;
  c.startRadius = varying(d, "maxRadius", "maxRadiusVariance");
  c.endRadius = varying(d, "minRadius", "minRadiusVariance");
  c.rotatePerSecond = varying(d, "rotatePerSecond", "rotatePerSecondVariance");
  c.blendSrc = static_cast<unsigned>(plist::number(d, "blendFuncSource", 1));
  c.blendDst = static_cast<unsigned>(plist::number(d, "blendFuncDestination", 0x0303));
  c.textureFileName = plist::text(d, "textureFileName");
  c.textureImageData = plist::text(d, "textureImageData");
  int type = static_cast<int>(plist::number(d, "positionType", 0));
  c.positionType =
      type >= 0 && type <= 2 ? static_cast<ParticlePositionType>(type) : ParticlePositionType::Free;
  c.yFlipped = plist::number(d, "yCoordFlipped", 1) < 0;
  c.emissionRate = c.life.base > 0 ? static_cast<float>(c.maxParticles) / c.life.base : 0;
  return true;
}

}  // namespace vz
