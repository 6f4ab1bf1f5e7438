// What every cooking level is built with besides the step machine, one copy
// for the step-machine levels and for Level 5 (which has no steps): the
// kitchen they stand in, how a DelayParticle kind is added (the shared
// kinds are kSharedParticleKinds), the praise, and the reveal of the Next
// button at the end of a level.
#pragma once

#include <array>
#include <functional>
#include <span>

#include "engine/base/math.h"
#include "game/app/design_scale.h"
#include "game/levels/tool_actions.h"

namespace vz {
class Node;
class Sprite;
class MenuItemImage;
}  // namespace vz

namespace cooking {

// The kitchen wall (full screen) and the table every level stands on.
struct Kitchen {
  vz::Sprite* background = nullptr;
  vz::Sprite* table = nullptr;
};
Kitchen addKitchen(vz::Node& layer, const DesignScale& design);

// The nine praises; onFeedBackSound plays one by random % 9.
inline constexpr std::array<const char*, 9> kPraises = {
    "awesome.mp3",  "fabuslous.mp3",  "fantastic.mp3",    "have_so_much_funn.mp3", "impressive.mp3",
    "nicework.mp3", "perfect-04.mp3", "thank_kindly.mp3", "woderful.mp3",
};
void playPraise();

// The level's nodes a kind may use instead of the parent it is given: the
// wall (kinds over the whole background) and the Next button (kinds that
// show it).
struct ParticleStage {
  vz::Node* background = nullptr;
  vz::MenuItemImage* nextButton = nullptr;
};

// DelayParticle: adds kind `kind` of `kinds` at `position` in `parent`,
// with its sound (and its praise, where the kind has one).
void addParticle(std::span<const ParticleKind> kinds, int kind, const ParticleStage& stage,
                 vz::Node* parent, vz::Vec2 position);

// The end of a level: the Next button is enabled at once; 0.5 s later the
// full-screen sparkle, 1.0 s after that the button shows with its stars,
// then `then` runs (touches back on, a praise, as the level says).
void revealNext(std::span<const ParticleKind> kinds, const ParticleStage& stage,
                std::function<void()> then);

// The centre of a node's content, in its own pixels.
vz::Vec2 centreOf(const vz::Node* node);

}  // namespace cooking
