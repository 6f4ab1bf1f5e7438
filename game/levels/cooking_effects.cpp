// Praise, particle effects and numbered sounds of the cooking levels.
#include "engine/fx/particle_system.h"
#include "engine/scene/sprite.h"
#include "engine/ui/menu_item.h"
#include "game/app/sound.h"
#include "game/levels/cooking_level.h"
#include "game/levels/level_basics.h"

using namespace cooking;

void CookingLevel::onFeedBackSound() { playPraise(); }

void CookingLevel::DelayParticle(int kind, vz::Node* parent, vz::Vec2 position) {
  addParticle(particleKinds(), kind, {background, nextButton}, parent, position);
}

std::span<const ParticleKind> CookingLevel::particleKinds() const {
  // A level's own table replaces the shared one whole; rows of the two are not mixed.
  return particles.empty() ? std::span<const ParticleKind>(kSharedParticleKinds) : particles;
}

void CookingLevel::runEffect(const Effect& effect) {
  // Kind 0 or an empty parent field means no effect is wanted; a parent that node does not find is
  // passed over too.
  if (!effect.kind || !effect.parent) return;
  vz::Node* parent = node(effect.parent);
  if (parent) DelayParticle(effect.kind, parent, centreOf(parent));
}

void CookingLevel::DelaySound(int index) {
  if (index == kStopAllSounds) {
    sfx::stopAll();
    return;
  }
  // There is no stop at the first match: two rows with the same index play two files. The sound
  // plays even when its particle effect has no parent to go on.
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
