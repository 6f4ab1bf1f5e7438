/*
 * Builds the wall and table, adds particle effects from a table of kinds, and runs the timed
 * reveal of the Next button. The reveal goes through addParticle twice, so the kinds table decides
 * which effects, sounds and praise come with it.
 */
#include "game/levels/level_basics.h"

#include "engine/action/actions.h"
#include "engine/base/random.h"
#include "engine/fx/particle_system.h"
#include "engine/scene/sprite.h"
#include "engine/ui/menu_item.h"
#include "game/app/sound.h"

namespace cooking {

namespace {
constexpr float kSparkleAfter = 0.5f;
constexpr float kButtonAfter = 1.0f;
}  // namespace

Kitchen addKitchen(vz::Node& layer, const DesignScale& design) {
  auto bg = vz::Sprite::create("bg.png");
  bg->setPosition(design.at(384, 512));
  bg->setScale(design.scaleX, design.scaleY);
  layer.addChild(bg, 0);

  // Both pictures have z 0, so the table must be added after the wall to be drawn over it.
  auto top = vz::Sprite::create("table.png");
  top->setPosition(design.atMin(384, 319));
  top->setScale(design.scaleMin);
  layer.addChild(top, 0);
  return {bg.get(), top.get()};
}

// A random 20 gives 20 % 9 = 2, which plays "fantastic.mp3".
void playPraise() { sfx::play(kPraises[vz::rng().next() % kPraises.size()]); }

void addParticle(std::span<const ParticleKind> kinds, int kind, const ParticleStage& stage,
                 vz::Node* parent, vz::Vec2 position) {
  for (const ParticleKind& k : kinds) {
    if (k.kind != kind) continue;
    // The button and the sound are handled before the plist test below, so a kind without an
    // effect can still show the button or play its sound.
    if (k.showsNext && stage.nextButton) {
      stage.nextButton->setEnabled(true);
      stage.nextButton->setVisible(true);
    }
    if (k.sound) sfx::play(k.sound);
    vz::Node* into = k.atBackgroundCentre ? stage.background : parent;
    if (!k.plist || !into) return;
    auto effect = vz::ParticleSystem::create(k.plist);
    effect->setPosition(k.atBackgroundCentre ? centreOf(stage.background) : position);
    if (k.onTop) effect->setGlobalZOrder(1);
    into->addChild(effect);
    if (k.tag != vz::kNoTag) effect->setTag(k.tag);
    if (k.praise) playPraise();
    return;
  }
}

void revealNext(std::span<const ParticleKind> kinds, const ParticleStage& stage,
                std::function<void()> then) {
  using namespace vz::act;
  vz::MenuItemImage* next = stage.nextButton;
  next->setEnabled(true);
  // The whole sequence runs on the button, so stopping the button's actions cancels what is left
  // of it. The callbacks keep only a span, so the kinds table must outlive them.
  next->runAction(sequence({
      delay(kSparkleAfter),
      callback([kinds, stage] {
        addParticle(kinds, kFullScreenSparkle, stage, stage.background, {0, 0});
      }),
      delay(kButtonAfter),
      show(),
      callback([kinds, stage] {
        addParticle(kinds, kStars, stage, stage.nextButton, centreOf(stage.nextButton));
      }),
      callback(std::move(then)),
  }));
}

vz::Vec2 centreOf(const vz::Node* node) {
  vz::Size s = node->contentSize();
  return {s.width / 2, s.height / 2};
}

}  // namespace cooking
