/*
 * Runs a particle simulation as a scene node: it builds the effect from a plist or from
 * parameters, steps the emitter while scheduled, and turns the living particles into one batch of
 * textured quads. Both factories share the set-up in createWithConfig(), which takes position,
 * blend and texture from the config. update() gives the emitter the frame that new particles are
 * born into, and draw() then picks that stored frame or the node's own transform by the same
 * position type, so the two choices must stay matched.
 */
#include "engine/fx/particle_system.h"

#include <algorithm>
#include <cmath>

#include "engine/base/log.h"
#include "engine/base/random.h"
#include "engine/base/trace.h"
#include "engine/fx/particle_texture.h"
#include "engine/fx/plist.h"
#include "engine/platform/files.h"
#include "engine/scene/sprite.h"

namespace vz {
namespace {

// The file's blend, read from OpenGL enum numbers; the default for numbers
// that are not blend factors.
BlendFunc blendOf(const ParticleConfig& c, const std::string& plistFile) {
  BlendFunc f;
  BlendFactor src, dst;
  // Both numbers must be known: one unknown factor discards the pair, so a factor from the file is
  // not mixed with a default one.
  if (blendFactorFromGl(static_cast<int>(c.blendSrc), src) &&
      blendFactorFromGl(static_cast<int>(c.blendDst), dst)) {
    f = {src, dst};
  } else {
    log("particles: %s: unknown blend factors %u, %u", plistFile.c_str(), c.blendSrc, c.blendDst);
  }
  return forPremultipliedTexture(f);
}

// Reads the plist; false (and `error`) when it is missing or unusable.
bool loadConfig(const std::string& plistFile, ParticleConfig& config, std::string& error) {
  std::string path = files::fullPathFor(plistFile);
  if (path.empty()) {
    error = "not found";
    trace::emit("missing_asset", {{"name", plistFile}});
    return false;
  }
  std::string xml;
  if (!files::readText(path, xml)) {
    error = "cannot be read";
    return false;
  }
  plist::Dict dict;
  std::vector<std::string> warnings;
  // The && stops at the first failing step, so `error` tells of that step; warnings alone do not
  // fail the load.
  if (!plist::parse(xml, dict, error) || !particleConfigFrom(dict, config, error, &warnings))
    return false;
  for (const auto& w : warnings) log("particles: %s: %s", plistFile.c_str(), w.c_str());
  return true;
}

// Clamps before scaling, so 1.2 gives 255 instead of overflowing the byte, and rounds to nearest:
// 0.5 becomes 127.5 + 0.5 = 128.
uint8_t unit(float v) { return static_cast<uint8_t>(std::clamp(v, 0.0f, 1.0f) * 255 + 0.5f); }

}  // namespace

ParticleSystem::ParticleSystem(ParticleConfig config) : emitter_(std::move(config)) {}

Ref<ParticleSystem> ParticleSystem::createWithConfig(ParticleConfig config, Ref<Texture> texture) {
  // The designer's source position is where the effect stands.
  const Vec2 at = config.sourcePosition;
  // Cleared because the node takes over this offset; left in the config, it would be held in two
  // places.
  config.sourcePosition = {};
  auto effect = make<ParticleSystem>(std::move(config));
  effect->setPosition(at);
  effect->blend_ = blendOf(effect->config(), "effect");
  effect->texture_ = texture ? texture : particleTexture(effect->config(), "effect");
  return effect;
}

Ref<ParticleSystem> ParticleSystem::create(const std::string& plistFile) {
  ParticleConfig config;
  std::string error;
  if (!loadConfig(plistFile, config, error)) {
    log("particles: %s: %s; the effect stays empty", plistFile.c_str(), error.c_str());
    // An empty node instead of null lets callers add and place the result without a check.
    auto empty = make<ParticleSystem>(ParticleConfig{});
    empty->loaded_ = false;
    return empty;
  }
  // Looked up before the config is moved away, and under the plist's name, because that name forms
  // the cache key of an embedded picture that has no file name.
  Ref<Texture> texture = particleTexture(config, plistFile);
  auto effect = createWithConfig(std::move(config), texture);
  // The same choice as in createWithConfig(), made again so that a log line about bad factors
  // names the plist.
  effect->blend_ = blendOf(effect->config(), plistFile);
  return effect;
}

void ParticleSystem::onEnter() {
  Node::onEnter();
  scheduleUpdate();
}

void ParticleSystem::cleanup() {
  unscheduleUpdate();
  Node::cleanup();
}

bool ParticleSystem::isShown() const {
  // Visibility is a flag on each node, so the walk starts at the effect itself and goes up to the
  // root.
  for (const Node* n = this; n; n = n->parent())
    if (!n->isVisible()) return false;
  return true;
}

void ParticleSystem::update(float dt) {
  const bool free = config().positionType == ParticlePositionType::Free;
  // A hidden stream emits nothing, so it starts at its source when shown
  // (not with drops left along the way its holder moved).
  emitter_.update(dt, free ? nodeToWorldTransform() : Affine::identity(), rng(), isShown());
  // Removal may release the last reference to this effect, so it comes last and no member may be
  // touched after it.
  if (autoRemove_ && emitter_.isFinished() && parent()) {
    unscheduleUpdate();
    removeFromParent();
  }
}

void ParticleSystem::draw(Renderer& renderer, const Affine& toWorld) {
  const auto& ps = emitter_.particles();
  if (ps.empty() || opacity() == 0) return;
  const bool free = config().positionType == ParticlePositionType::Free;
  const bool premultiply = blend_.sourceIsPremultiplied();
  const Color3B tint = color();
  const float nodeAlpha = opacity() / 255.0f;
  // Without a texture the full 0..1 range is used; v starts at 1 because the first two corners are
  // those with the lower y.
  float u0 = 0, v0 = 1, u1 = 1, v1 = 0;
  if (texture_) textureCoordsOf(*texture_, Rect({0, 0}, texture_->size()), u0, v0, u1, v1);
  const float us[4] = {u0, u1, u0, u1}, vs[4] = {v0, v0, v1, v1};
  // Sized before the pointer is taken, since a later resize could move the vertices; the capacity
  // is kept for the next frame.
  corners_.resize(ps.size() * 4);
  Vertex* v = corners_.data();
  for (const Particle& p : ps) {
    // Free particles carry their world frame; the others live in the node.
    const Affine& m = free ? p.frame : toWorld;
    const float h = p.size / 2;
    const float rad = degToRad(p.rotation);
    // The half size is folded into both factors. With size 10 and rotation 90, cs is 0 and sn is
    // 5, so the first corner goes from (-5, -5) to (-5, 5), a clockwise turn with y up.
    const float cs = std::cos(rad) * h, sn = std::sin(rad) * h;
    // Corner offsets turned clockwise by the particle's rotation.
    const Vec2 offsets[4] = {
        {-cs - sn, sn - cs}, {cs - sn, -sn - cs}, {-cs + sn, sn + cs}, {cs + sn, -sn + cs}};
    const float a = std::clamp(p.color.a, 0.0f, 1.0f) * nodeAlpha;
    // Premultiplied sources need the colour scaled by the final alpha. With particle alpha 0.5 and
    // opacity 102, a is 0.2: white is written as 51 in all four channels, otherwise as 255, 255,
    // 255, 51.
    const float k = premultiply ? a : 1;
    const Color4B c = {unit(p.color.r * tint.r / 255 * k), unit(p.color.g * tint.g / 255 * k),
                       unit(p.color.b * tint.b / 255 * k), unit(a)};
    for (int i = 0; i < 4; ++i) {
      // The offset is added before the transform, so the frame's scale and rotation act on the
      // quad too.
      const Vec2 w = m.apply(p.pos + offsets[i]);
      *v++ = {w.x, w.y, us[i], vs[i], c};
    }
  }
  renderer.submitQuads(texture_.get(), blend_, corners_.data(), ps.size(), globalZOrder());
}

}  // namespace vz
