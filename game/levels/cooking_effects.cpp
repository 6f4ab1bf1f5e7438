// Praise, particle effects and numbered sounds of the cooking levels.
#include "engine/base/random.h"
#include "engine/fx/particle_system.h"
#include "engine/scene/sprite.h"
#include "game/app/sound.h"
#include "game/levels/cooking_level.h"

namespace {
// The kinds Levels 1 to 3 share; a level with differences overrides
// particleKinds().
constexpr ParticleKind kSharedKinds[] = {
    {1, "particle.mp3", "success.plist", true, false, vz::kNoTag, false},
    {2, "particle.mp3", "winnerstars.plist", false, false, vz::kNoTag, false},
    {3, "particle.mp3", "successSparkle_fullScreen.plist", true, true, vz::kNoTag, false},
    {4, nullptr, "kouqi.plist", false, false, 1, false},
};
}  // namespace

const std::array<const char*, 9> CookingLevel::kPraises = {
    "awesome.mp3",  "fabuslous.mp3",  "fantastic.mp3",    "have_so_much_funn.mp3", "impressive.mp3",
    "nicework.mp3", "perfect-04.mp3", "thank_kindly.mp3", "woderful.mp3",
};

void CookingLevel::onFeedBackSound() { sfx::play(kPraises[vz::rng().next() % kPraises.size()]); }

std::span<const ParticleKind> CookingLevel::particleKinds() const { return kSharedKinds; }

void CookingLevel::DelayParticle(int kind, vz::Node* parent, vz::Vec2 position) {
  for (const ParticleKind& k : particleKinds()) {
    if (k.kind != kind) continue;
    if (k.sound) sfx::play(k.sound);
    vz::Node* into = k.atBackgroundCentre ? background : parent;
    if (!into) return;
    auto effect = vz::ParticleSystem::create(k.plist);
    effect->setPosition(k.atBackgroundCentre ? centreOf(background) : position);
    if (k.onTop) effect->setGlobalZOrder(1);
    into->addChild(effect);
    if (k.tag != vz::kNoTag) effect->setTag(k.tag);
    if (k.praise) onFeedBackSound();
    return;
  }
}

void CookingLevel::DelaySound(int index) {
  if (index == kStopAllSounds) {
    sfx::stopAll();
    return;
  }
  for (const SoundRow& row : sounds) {
    if (row.index == index) sfx::play(row.file, row.loop);
  }
}
