#include "engine/fx/particle_config.h"

#include <algorithm>
#include <cmath>

#include "engine/base/random.h"

namespace vz {
namespace {

// How far each kind of number may go. Well past anything an effect uses,
// yet small enough that a particle's arithmetic stays finite in floats
// over its whole life (speed x life, acceleration x life squared).
constexpr double kDistance = 1e5;       // points: positions, sizes, radii
constexpr double kSpeed = 1e6;          // points a second, and a second squared
constexpr double kDegrees = 1e6;        // angles, spins, turns a second
constexpr double kSeconds = 1e4;        // lifespans
constexpr double kLongestEffect = 1e6;  // seconds an effect emits (or kForever)

// The range of each number the designer writes (the count of particles and
// the kinds, which are whole numbers, are read on their own). A value outside
// its range is clamped to it; one that is no number (NaN, infinity) takes
// the default. Either is reported as a warning.
struct NumberRange {
  const char* key;
  double lowest, highest;
  double fallback = 0;  // when the key is missing or no number
};

constexpr NumberRange kRanges[] = {
    {"duration", kForever, kLongestEffect},
    {"particleLifespan", 0, kSeconds},
    {"particleLifespanVariance", -kSeconds, kSeconds},
    {"angle", -kDegrees, kDegrees},
    {"angleVariance", -kDegrees, kDegrees},
    {"startParticleSize", -kDistance, kDistance},
    {"startParticleSizeVariance", -kDistance, kDistance},
    {"finishParticleSize", -kDistance, kDistance},
    {"finishParticleSizeVariance", -kDistance, kDistance},
    {"rotationStart", -kDegrees, kDegrees},
    {"rotationStartVariance", -kDegrees, kDegrees},
    {"rotationEnd", -kDegrees, kDegrees},
    {"rotationEndVariance", -kDegrees, kDegrees},
    {"sourcePositionx", -kDistance, kDistance},
    {"sourcePositiony", -kDistance, kDistance},
    {"sourcePositionVariancex", -kDistance, kDistance},
    {"sourcePositionVariancey", -kDistance, kDistance},
    {"gravityx", -kSpeed, kSpeed},
    {"gravityy", -kSpeed, kSpeed},
    {"speed", -kSpeed, kSpeed},
    {"speedVariance", -kSpeed, kSpeed},
    {"radialAcceleration", -kSpeed, kSpeed},
    {"radialAccelVariance", -kSpeed, kSpeed},
    {"tangentialAcceleration", -kSpeed, kSpeed},
    {"tangentialAccelVariance", -kSpeed, kSpeed},
    {"rotationIsDir", -1, 1},
    {"maxRadius", -kDistance, kDistance},
    {"maxRadiusVariance", -kDistance, kDistance},
    {"minRadius", -kDistance, kDistance},
    {"minRadiusVariance", -kDistance, kDistance},
    {"rotatePerSecond", -kDegrees, kDegrees},
    {"rotatePerSecondVariance", -kDegrees, kDegrees},
    {"yCoordFlipped", -1, 1, 1},
};

constexpr const char* kColorParts[] = {"Red", "Green", "Blue", "Alpha"};

// Reads numbers by key, keeping each within its range.
class Numbers {
 public:
  Numbers(const plist::Dict& d, std::vector<std::string>* warnings) : d_(d), warnings_(warnings) {}

  double get(const std::string& key, double lowest, double highest, double fallback = 0) {
    const double v = plist::number(d_, key, fallback);
    if (!std::isfinite(v)) {
      warn(key + " is no number; " + std::to_string(fallback) + " is used");
      return fallback;
    }
    if (v < lowest || v > highest) {
      const double clamped = std::clamp(v, lowest, highest);
      warn(key + " = " + plist::text(d_, key) + " is out of range; " + std::to_string(clamped) +
           " is used");
      return clamped;
    }
    return v;
  }
  float get(const std::string& key) {
    for (const auto& r : kRanges)
      if (key == r.key) return static_cast<float>(get(key, r.lowest, r.highest, r.fallback));
    return 0;  // every key read is in the table
  }
  Varying varying(const std::string& base, const std::string& var) { return {get(base), get(var)}; }
  Color4F color(const std::string& prefix, bool variance) {
    float c[4];
    for (int i = 0; i < 4; ++i)
      c[i] = static_cast<float>(get(prefix + kColorParts[i], variance ? -1 : 0, 1));
    return {c[0], c[1], c[2], c[3]};
  }
  // A whole number from `lowest` to `highest`, or nothing (missing keys read
  // as `fallback`).
  bool whole(const std::string& key, int lowest, int highest, int fallback, int& out) {
    const double v = plist::number(d_, key, fallback);
    if (!std::isfinite(v) || v < lowest || v >= highest + 1.0) return false;
    out = static_cast<int>(v);
    return true;
  }
  void warn(const std::string& text) {
    if (warnings_) warnings_->push_back(text);
  }

 private:
  const plist::Dict& d_;
  std::vector<std::string>* warnings_;
};

}  // namespace

float Varying::pick(Random& r) const { return var == 0 ? base : base + var * r.minus1To1(); }

Color4F VaryingColor::pick(Random& r) const {
  auto one = [&r](float b, float v) { return std::clamp(b + v * r.minus1To1(), 0.0f, 1.0f); };
  return {one(base.r, var.r), one(base.g, var.g), one(base.b, var.b), one(base.a, var.a)};
}

bool particleConfigFrom(const plist::Dict& d, ParticleConfig& c, std::string& error,
                        std::vector<std::string>* warnings) {
  c = ParticleConfig{};
  Numbers n(d, warnings);
  const double maxParticles = plist::number(d, "maxParticles");
  if (!std::isfinite(maxParticles) || maxParticles < 0) {
    error = "maxParticles is not a count";
    return false;
  }
  c.maxParticles = static_cast<int>(std::min<double>(maxParticles, kMostParticles));
  c.duration = n.get("duration");
  c.life = n.varying("particleLifespan", "particleLifespanVariance");
  c.angle = n.varying("angle", "angleVariance");
  c.startSize = n.varying("startParticleSize", "startParticleSizeVariance");
  c.endSize = n.varying("finishParticleSize", "finishParticleSizeVariance");
  c.startSpin = n.varying("rotationStart", "rotationStartVariance");
  c.endSpin = n.varying("rotationEnd", "rotationEndVariance");
  c.sourcePosition = {n.get("sourcePositionx"), n.get("sourcePositiony")};
  c.positionVariance = {n.get("sourcePositionVariancex"), n.get("sourcePositionVariancey")};
  c.startColor = {n.color("startColor", false), n.color("startColorVariance", true)};
  c.endColor = {n.color("finishColor", false), n.color("finishColorVariance", true)};
  int mode = 0;
  if (!n.whole("emitterType", 0, 1, 0, mode)) {
    error =
        "emitterType " + plist::text(d, "emitterType") + " is neither gravity (0) nor radius (1)";
    return false;
  }
  c.mode = static_cast<EmitterMode>(mode);
  c.gravity = {n.get("gravityx"), n.get("gravityy")};
  c.speed = n.varying("speed", "speedVariance");
  c.radialAccel = n.varying("radialAcceleration", "radialAccelVariance");
  c.tangentialAccel = n.varying("tangentialAcceleration", "tangentialAccelVariance");
  c.rotationIsDir = n.get("rotationIsDir") != 0;
  c.startRadius = n.varying("maxRadius", "maxRadiusVariance");
  c.endRadius = n.varying("minRadius", "minRadiusVariance");
  c.rotatePerSecond = n.varying("rotatePerSecond", "rotatePerSecondVariance");
  // Blend factors are OpenGL enum numbers; one that is no such number at all
  // takes the default (the renderer checks which numbers are factors).
  int src = 0, dst = 0;
  const ParticleConfig defaults;
  constexpr int kMostGlEnum = 0xFFFF;
  if (!n.whole("blendFuncSource", 0, kMostGlEnum, static_cast<int>(defaults.blendSrc), src)) {
    n.warn("blendFuncSource " + plist::text(d, "blendFuncSource") + " is not a blend factor");
    src = static_cast<int>(defaults.blendSrc);
  }
  if (!n.whole("blendFuncDestination", 0, kMostGlEnum, static_cast<int>(defaults.blendDst), dst)) {
    n.warn("blendFuncDestination " + plist::text(d, "blendFuncDestination") +
           " is not a blend factor");
    dst = static_cast<int>(defaults.blendDst);
  }
  c.blendSrc = static_cast<unsigned>(src);
  c.blendDst = static_cast<unsigned>(dst);
  c.textureFileName = plist::text(d, "textureFileName");
  c.textureImageData = plist::text(d, "textureImageData");
  int type = 0;
  if (!n.whole("positionType", 0, 2, 0, type)) {
    n.warn("positionType " + plist::text(d, "positionType") + " is unknown; free is used");
    type = 0;
  }
  c.positionType = static_cast<ParticlePositionType>(type);
  c.yFlipped = n.get("yCoordFlipped") < 0;
  c.emissionRate = c.life.base > 0 ? static_cast<float>(c.maxParticles) / c.life.base : 0;
  return true;
}

}  // namespace vz
