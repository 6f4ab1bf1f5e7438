// Level 2's two gestures, whose progress goes by time while the finger keeps
// moving: stirring the pan (steps 8 and 10) and rubbing the cheese on the
// grater (step 9). Each move of the finger may bring a tick, at most one per
// wait on the background, and the sound, at most one per wait on the pan's
// front rim; a still finger brings nothing, as only moves are heard.
#include <algorithm>

#include "engine/action/actions.h"
#include "engine/scene/grid_effects.h"
#include "engine/scene/sprite.h"
#include "game/levels/idle_timer.h"
#include "game/levels/vizedavere_level2.h"

using namespace vz::act;
using namespace cooking;

namespace {

// The tag of the background while a stirring touch goes on, and after it.
constexpr int kStirring = 10, kNotStirring = 9;

// The held stirrer follows the finger only while the finger is inside this
// box; elsewhere it stays where it was.
constexpr DesignPoint kStirBoxLow = XM(176, 599), kStirBoxHigh = XM(350, 686);
constexpr float kStirSoundEvery = 1.56f;
float tickEvery(int step) { return step == 8 ? 2.0f : 3.0f; }

// Each tick starts one more wave effect on the sauce; they run until the
// finger lifts or the stirring ends.
constexpr float kWaveCycle = 10;
constexpr vz::GridSize kWaveGrid{20, 7};
constexpr unsigned kWaves = 7;
constexpr float kWaveAmplitude = 7;

// What each tick of the stirring does, by the stage it leaves.
struct MixStageRow {
  int before;
  const char* picture;     // panMix shows it from this tick on; null: no change
  bool layersGo;           // the ingredient layers hide, panMix shows instead
  bool cheeseMelts;        // the grated cheese fades into the sauce
  bool firstStirringDone;  // the background's tag goes back to 9
  bool ends;               // the stirring of this step is done
};
// clang-format off
constexpr MixStageRow kMixStages[] = {
  // before  panMix shows                     layers go  cheese melts  first done  ends
  {0,        "screen2_pan_mix_ani_1.png",     true,      false,        false,      false},
  {1,        "screen2_pan_mix_ani_2.png",     false,     false,        false,      false},
  {2,        "screen2_pan_mix_ani_3.png",     false,     false,        false,      false},
  {3,        "screen2_pan_mix_ani_4.png",     false,     false,        true,       true},
  {4,        nullptr,                         false,     false,        false,      false},
  {5,        "screen2_pan_cheese_ani_1.png",  false,     true,         false,      false},
  {6,        "screen2_pan_cheese_ani_2.png",  false,     false,        false,      true},
};
// clang-format on
constexpr const char* kIngredientLayers[] = {"panButter", "panMilk", "panFlour",
                                             "panPepper", "panSalt", "panMustard"};

// Grating: the block slides along the grater with the finger, between these
// heights in the grater's pixels; every tick counts, and at some counts the
// heap in the pan grows while the block shrinks.
constexpr float kGrateLow = 49, kGrateHigh = 131;
constexpr float kScrubSoundEvery = 0.76f;
constexpr float kGrateTick = 0.1f;
struct GrateStageRow {
  int ticks;
  int heapTag;  // the heap's tag before (after: one more), so a row applies once
  float heapScale, blockScale;
};
constexpr GrateStageRow kGrateStages[] = {
    // ticks  heap's tag  heap in the pan  block on the grater
    {20, 0, 0.25f, 0.7f},
    {40, 1, 0.5f, 0.6f},
    {60, 2, 0.75f, 0.4f},
    {80, 3, 1.0f, 0},
};
constexpr int kGrateTicks = 80;

}  // namespace

void Vizedavere_Level2::onHeldToolMoved(const StepRow& row, vz::Vec2 point) {
  if (row.step == 9)
    grate(point);
  else
    stir(point);
}

void Vizedavere_Level2::stir(vz::Vec2 point) {
  vz::Sprite* stirrer = pic("stirrer");
  vz::Vec2 low = place(kStirBoxLow), high = place(kStirBoxHigh);
  if (point.x >= low.x && point.x <= high.x && point.y >= low.y && point.y <= high.y)
    stirrer->setPosition(point);
  if (stirrer->tag() != kToolUsable) return;
  if (!stirrer->boundingBox().intersectsRect(pic("panTarget")->boundingBox())) return;
  if (background->tag() != kStirring) {
    background->setTag(kStirring);
    stirrer->setTexture("screen2_stair.png");
  }
  if (takeIfIdle(node("panFront"), kStirSoundEvery)) DelaySound(kStirSound);
  if (takeIfIdle(background, tickEvery(taskStep))) stirTick();
}

void Vizedavere_Level2::stirTick() {
  node("mixGrid")->runAction(repeatForever(waves3D(kWaveCycle, kWaveGrid, kWaves, kWaveAmplitude)));
  auto row = std::find_if(std::begin(kMixStages), std::end(kMixStages),
                          [&](const MixStageRow& r) { return r.before == mixStage; });
  if (row == std::end(kMixStages)) return;
  ++mixStage;
  vz::Sprite* mix = pic("panMix");
  if (row->layersGo) {
    for (const char* id : kIngredientLayers) node(id)->setVisible(false);
    mix->setVisible(true);
  }
  if (row->picture) mix->setTexture(row->picture);
  if (row->cheeseMelts) pic("panCheese")->runAction(sequence({fadeTo(0.2f, 0), hide()}));
  if (row->firstStirringDone) background->setTag(kNotStirring);
  if (row->ends) endStirring();
}

// The stirrer is lifted out: the waves settle, it goes back to the middle
// of the pan with a sparkle, then leaves, and the next step begins.
void Vizedavere_Level2::endStirring() {
  endGesture();
  DelaySound(kStopAllSounds);
  node("mixGrid")->stopAllActions();
  vz::Sprite* stirrer = pic("stirrer");
  stirrer->setTexture("screen2_stair_1.png");
  vz::Node* rim = node("panFront");
  stirrer->runAction(sequence({
      moveTo(0.5f, place(XM(265, 649))),
      callback([this, rim] { DelayParticle(kSparkle, rim, centreOf(rim)); }),
      delay(0.5f),
      moveTo(0.5f, place(XY(1033, 649))),
      callback([this] { ToolEntry(); }),
  }));
}

void Vizedavere_Level2::onReleased(const StepRow& row) {
  if (row.step != 8 && row.step != 10) return;
  background->setTag(kNotStirring);
  node("mixGrid")->stopAllActions();
  node("panMix")->stopAllActions();
}

void Vizedavere_Level2::grate(vz::Vec2 point) {
  vz::Node* grater = node("grater");
  vz::Sprite* block = pic("graterCheese");
  vz::Vec2 p = grater->convertToNodeSpace(convertToWorldSpace(point));
  block->setPositionY(std::clamp(p.y, kGrateLow, kGrateHigh));
  if (takeIfIdle(node("panFront"), kScrubSoundEvery)) DelaySound(kScrubSound);
  if (takeIfIdle(background, kGrateTick)) ++stepDone;
  vz::Sprite* heap = pic("panCheese");
  for (const GrateStageRow& row : kGrateStages) {
    if (stepDone != row.ticks || heap->tag() != row.heapTag) continue;
    heap->setTag(row.heapTag + 1);
    heap->setScale(row.heapScale);
    block->setScale(row.blockScale);
    if (row.ticks == kGrateTicks) endGrating();
  }
}

// The cheese is used up: a sparkle on the heap, the grater and the plate
// leave, and the next step begins.
void Vizedavere_Level2::endGrating() {
  endGesture();
  vz::Node* heap = node("panCheese");
  node("grater")->runAction(sequence({
      callback([this, heap] { DelayParticle(kSparkle, heap, centreOf(heap)); }),
      moveTo(0.7f, place(XM(1013, 607))),
      callback([this] { ToolEntry(); }),
  }));
  node("butterPlate")->runAction(moveTo(0.7f, place(XM(1368, 499))));
}
