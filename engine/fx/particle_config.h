// The parameters of a particle effect, as the particle designer's plist
// files give them. Angles in degrees (0 = right, counter-clockwise), sizes
// and distances in points, times in seconds, colours 0-1.
#pragma once

#include <string>
#include <vector>

#include "engine/base/math.h"
#include "engine/fx/plist.h"

namespace vz {

class Random;

// A value and its variance: base ± var, uniformly.
struct Varying {
  float base = 0, var = 0;
  float pick(Random& r) const;
};

struct VaryingColor {
  Color4F base{0, 0, 0, 0}, var{0, 0, 0, 0};
  Color4F pick(Random& r) const;  // clamped to 0-1
};

enum class EmitterMode { Gravity = 0, Radius = 1 };
// Free: living particles stay where they were emitted. Relative and grouped:
// they move with the emitter (both are drawn in the emitter's coordinates).
enum class ParticlePositionType { Free = 0, Relative = 1, Grouped = 2 };

// The designer's "same as the start" marker for the end size and radius.
constexpr float kSameAsStart = -1;
constexpr float kForever = -1;

struct ParticleConfig {
  int maxParticles = 0;
  float duration = 0;  // kForever = emits for ever
  Varying life, angle;
  Varying startSize, endSize;  // endSize.base kSameAsStart: no change
  Varying startSpin, endSpin;
  Vec2 sourcePosition, positionVariance;
  VaryingColor startColor, endColor;
  EmitterMode mode = EmitterMode::Gravity;
  // Gravity mode.
  Vec2 gravity;
  Varying speed, radialAccel, tangentialAccel;
  bool rotationIsDir = false;
  // Radius mode.
  Varying startRadius, endRadius;  // endRadius.base kSameAsStart: no change
  Varying rotatePerSecond;
  // Drawing.
  unsigned blendSrc = 1, blendDst = 0x0303;  // GL blend factors
  std::string textureFileName;
  std::string textureImageData;  // base64 (+ gzip), used when the file is absent
  ParticlePositionType positionType = ParticlePositionType::Free;
  bool yFlipped = false;   // the designer's yCoordFlipped -1: y grows downwards
  float emissionRate = 0;  // particles per second: maxParticles / life
};

// Most particles one effect may hold (a damaged file must not ask for more).
constexpr int kMostParticles = 10000;

// Reads the designer's keys; missing keys are 0 (as the designer writes them).
// Every number is kept within a range of its own: one outside it is
// clamped, one that is no number (NaN, infinity) takes its default, and
// either adds a line to `warnings`. False with `error` set when a value
// makes the effect unusable (no count of particles, an unknown emitter type).
bool particleConfigFrom(const plist::Dict& dict, ParticleConfig& out, std::string& error,
                        std::vector<std::string>* warnings = nullptr);

}  // namespace vz
