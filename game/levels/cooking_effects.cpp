// Praise, particle effects and numbered sounds of the cooking levels.
#include "engine/base/random.h"
#include "engine/fx/particle_system.h"
#include "engine/scene/sprite.h"
#include "engine/ui/menu_item.h"
#include "game/app/sound.h"
#include "game/levels/cooking_level.h"

using namespace cooking;

const std::array<const char*, 9> CookingLevel::kPraises = {
    "awesome.mp3",  "fabuslous.mp3",  "fantastic.mp3",    "have_so_much_funn.mp3", "impressive.mp3",
    "nicework.mp3", "perfect-04.mp3", "thank_kindly.mp3", "woderful.mp3",
};

void CookingLevel::onFeedBackSound() { sfx::play(kPraises[vz::rng().next() % kPraises.size()]); }

void CookingLevel::DelayParticle(int kind, vz::Node* parent, vz::Vec2 position) {
  std::span<const ParticleKind> kinds = particles.empty() ? kSharedParticleKinds : particles;
  for (const ParticleKind& k : kinds) {
    if (k.kind != kind) continue;
    if (k.showsNext) {
      nextButton->setEnabled(true);
      nextButton->setVisible(true);
    }
    if (k.sound) sfx::play(k.sound);
    vz::Node* into = k.atBackgroundCentre ? background : parent;
    if (!k.plist || !into) return;
    auto effect = vz::ParticleSystem::create(k.plist);
    effect->setPosition(k.atBackgroundCentre ? centreOf(background) : position);
    if (k.onTop) effect->setGlobalZOrder(1);
    into->addChild(effect);
    if (k.tag != vz::kNoTag) effect->setTag(k.tag);
    if (k.praise) onFeedBackSound();
    return;
  }
}

void CookingLevel::runEffect(const Effect& effect) {
  if (!effect.kind || !effect.parent) return;
  vz::Node* parent = node(effect.parent);
  if (parent) DelayParticle(effect.kind, parent, centreOf(parent));
}

void CookingLevel::DelaySound(int index) {
  if (index == kStopAllSounds) {
    sfx::stopAll();
    return;
  }
  for (const SoundRow& row : sounds) {
    if (row.index != index) continue;
    sfx::play(row.file, row.loop);
    if (!row.spawn.plist) continue;
    vz::Node* parent = row.spawn.parent ? node(row.spawn.parent) : nullptr;
    if (!parent) continue;
    auto effect = vz::ParticleSystem::create(row.spawn.plist);
    effect->setPosition(centreOf(parent));
    effect->setScale(row.spawn.scaleX, row.spawn.scaleY);
    parent->addChild(effect, row.spawn.z);
  }
}
