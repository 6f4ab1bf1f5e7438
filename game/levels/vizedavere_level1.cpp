#include "game/levels/vizedavere_level1.h"

#include "engine/action/actions.h"
#include "engine/fx/particle_system.h"
#include "engine/scene/progress_bar.h"
#include "engine/scene/scene.h"
#include "engine/scene/sprite.h"
#include "game/app/layer_factory.h"
#include "game/app/screen_manager.h"
#include "game/app/sound.h"
#include "game/levels/picture_table.h"

using namespace vz::act;
using levels::PictureRow;

namespace {

enum Picture {
  kJugDetector,
  kPotTarget,
  kPacketDetector,
  kStove,
  kStoveKnob,
  kMixerWire,
  kFlame,
  kStoveTop,
  kPan,
  kMacaroni,
  kWater,
  kPanFront,
  kJug,
  kPacket,
  kProgressFrame,
};

// Positions on the layer are design units; children of a picture are in
// its own pixels (By::One).
constexpr PictureRow kPictures[] = {
    {.id = kJugDetector,
     .file = "detectDiff.png",
     .x = 899,
     .y = 118,
     .scaleX = 2,
     .scaleY = 2,
     .scaleByX = By::X,
     .scaleByY = By::Y,
     .z = 11,
     .visible = false,
     .opacity = 50},
    {.id = kPotTarget,
     .file = "detect_hotizontal.png",
     .x = 255,
     .y = 695,
     .byY = By::M,
     .scaleX = 1,
     .scaleY = 1.5f,
     .scaleByX = By::X,
     .scaleByY = By::Y,
     .z = 11,
     .visible = false,
     .opacity = 50},
    {.id = kPacketDetector,
     .file = "detectSpr_img.png",
     .x = 502,
     .y = 394,
     .scaleByX = By::X,
     .scaleByY = By::Y,
     .z = 11,
     .visible = false,
     .opacity = 50},
    {.id = kStove, .file = "screen1_stove.png", .x = 242, .y = 421, .byY = By::M},
    {.id = kStoveKnob,
     .file = "screen1_stove_3.png",
     .parent = kStove,
     .x = 212,
     .y = 88,
     .byX = By::One,
     .byY = By::One,
     .scaleByX = By::One,
     .scaleByY = By::One,
     .rotation = -90},
    {.id = kMixerWire,
     .file = "mixer_wire.png",
     .parent = kStove,
     .x = 54,
     .y = 261,
     .byX = By::One,
     .byY = By::One,
     .scaleByX = By::One,
     .scaleByY = By::One,
     .z = -1,
     .anchor = {1, 0.5f}},
    {.id = kFlame,
     .file = "screen1_stove_1.png",
     .parent = kStove,
     .atParentCentre = true,
     .scaleByX = By::One,
     .scaleByY = By::One,
     .opacity = 0},
    {.id = kStoveTop,
     .file = "screen1_stove_2.png",
     .parent = kStove,
     .atParentCentre = true,
     .scaleByX = By::One,
     .scaleByY = By::One},
    {.id = kPan,
     .file = "screen1_pan_back.png",
     .parent = kStove,
     .x = -400,
     .y = 312,
     .byX = By::One,
     .byY = By::One,
     .scaleByX = By::One,
     .scaleByY = By::One},
    {.id = kMacaroni,
     .file = "screen1_vuzezadod.png",
     .parent = kPan,
     .x = 177,
     .y = 110,
     .byX = By::One,
     .byY = By::One,
     .scaleX = 0,
     .scaleY = 0},
    {.id = kWater,
     .file = "screen1_water.png",
     .parent = kPan,
     .x = 178,
     .y = 111,
     .byX = By::One,
     .byY = By::One,
     .scaleByX = By::One,
     .scaleByY = By::One,
     .z = 1,
     .opacity = 0},
    {.id = kPanFront,
     .file = "screen1_pan_frant.png",
     .parent = kPan,
     .atParentCentre = true,
     .scaleByX = By::One,
     .scaleByY = By::One,
     .z = 2},
    {.id = kJug,
     .file = "screen1_jug_1.png",
     .x = 1068,
     .y = 512,
     .byY = By::M,
     .scaleX = 0.85f,
     .scaleY = 0.85f,
     .z = 5},
    {.id = kPacket,
     .file = "screen1_macroni_packet.png",
     .x = 1050,
     .y = 470,
     .byY = By::M,
     .z = 5},
    {.id = kProgressFrame,
     .file = "progress_bar.png",
     .x = 866,
     .y = 512,
     .z = 5,
     .visible = false},
};

constexpr float kPanOnStoveX = 211, kPanOnStoveY = 312;
constexpr int kSteamTag = 1;
constexpr int kPourSound = 4, kFallSound = 9;
constexpr int kHoldTask = 2, kTipTask = 7, kUprightTask = 8, kCompleteTask = 15;
constexpr int kSparkle = 1, kSteam = 4;

}  // namespace

vz::Ref<vz::Scene> Vizedavere_Level1::createScene() { return sceneWith<Vizedavere_Level1>(); }

vz::Ref<Vizedavere_Level1> Vizedavere_Level1::create() { return createLayer<Vizedavere_Level1>(); }

bool Vizedavere_Level1::init() {
  LevelProfile profile;
  profile.number = 1;
  profile.introTask = 1;
  profile.adLoad = FrameProfile::AdLoad::Admob;
  profile.yShiftK = 0;
  profile.next = &ScreenManager::onVizedavere_Level2;
  if (!initLevel(profile)) return false;
  buildPictures();
  buildStreamsAndMeter();
  fillTables();
  finishLevel();
  return true;
}

void Vizedavere_Level1::buildPictures() {
  auto p = levels::buildPictures(*this, kPictures, design);
  jugDetector = p[kJugDetector];
  potTarget = p[kPotTarget];
  packetDetector = p[kPacketDetector];
  stove = p[kStove];
  stoveKnob = p[kStoveKnob];
  mixerWire = p[kMixerWire];
  flame = p[kFlame];
  stoveTop = p[kStoveTop];
  pan = p[kPan];
  macaroni = p[kMacaroni];
  water = p[kWater];
  panFront = p[kPanFront];
  jug = p[kJug];
  packet = p[kPacket];
  progressFrame = p[kProgressFrame];
}

void Vizedavere_Level1::buildStreamsAndMeter() {
  auto stream = [](vz::Node* parent, const char* plist, vz::Vec2 at) {
    auto effect = vz::ParticleSystem::create(plist);
    effect->setPosition(at);
    effect->setRotation(60);
    effect->setVisible(false);
    parent->addChild(effect, 0);
    return effect.get();
  };
  jugStream = stream(jug, "waterjug.plist", {15, 205});
  macaroniStream = stream(packet, "p1_macaroniFalls.plist", {24, 217});

  auto meter = vz::ProgressBar::create("progress_bar1.png");
  meter->setBarChangeRate({0, 1});
  meter->setMidpoint({1, 0});
  meter->setPercentage(0);
  meter->setPosition(centreOf(progressFrame));
  progressMeter = meter.get();
  progressFrame->addChild(meter, 0);
}

void Vizedavere_Level1::fillTables() {
  entries = {
      {1, Entry::Slide, pan, 0, {kPanOnStoveX, kPanOnStoveY}, 0.75f, false},
      {1, Entry::Slide, jug, 0.5f, design.atMin(615, 512), 0.75f, true},
      {.step = 2, .kind = Entry::HintNow},
      {3, Entry::Slide, packet, 0, design.atMin(615, 470), 0.7f, true},
      {.step = 4, .kind = Entry::Own},
      {.step = 5, .kind = Entry::HintNow},
      {.step = 6, .kind = Entry::Own},
  };
  hints = {
      {1, 1, design.atMin(585, 645), 210, kBob, jug},
      {2, kAnimatedHand, design.atMin(290, 305), 0, kTapHint, stoveKnob},
      {3, 1, design.atMin(585, 645), 210, kBob, packet},
      {5, kAnimatedHand, design.atMin(290, 305), 0, kTapHint, stoveKnob},
  };
  dropHints = {{kAnyStep, 1, design.atMin(245, 750), 180, kBob}};
  tools = {
      {jug, Use::Drag, jugDetector, potTarget, "screen1_jug_2.png", nullptr, kHoldTask},
      {.tool = stoveKnob, .use = Use::Tap},
      {packet, Use::Drag, packetDetector, potTarget, "screen1_macroni_packet_1.png",
       "screen1_macroni_packet.png", 0},
  };
  sounds = {
      {kPourSound, "pouring_juice.mp3", true},
      {kFallSound, "whoo_came.mp3", true},
  };
  pictureSwaps = {
      {kHoldTask, 1, jug, "screen1_jug_1.png"},
      {kTipTask, 1, jug, "screen1_jug_3.png"},
      {kTipTask, 3, packet, "screen1_macroni_packet_2.png"},
      {kUprightTask, 1, jug, "screen1_jug_2.png"},
  };
}

void Vizedavere_Level1::onToolDropped(const ToolRow& row) {
  if (row.tool == jug) pourWater();
  if (row.tool == packet) pourMacaroni();
}

void Vizedavere_Level1::pourWater() {
  float outX = 1000 * design.scaleX;
  jug->runAction(sequence({
      spawn({moveTo(1, design.atMin(390, 775)), rotateTo(1, -60)}),
      callback([this] { DelayTask(kTipTask); }),
      delay(4.2f),
      rotateTo(0.2f, 0),
      callback([this] { DelayTask(kUprightTask); }),
      moveTo(0.5f, dragHome),
      callback([this] { DelayTask(kHoldTask); }),
      moveTo(0.5f, {outX, dragHome.y}),
      callback([this] { ToolEntry(); }),
  }));
  jugStream->runAction(sequence({
      delay(1.2f),
      show(),
      callback([this] { DelaySound(kPourSound); }),
      delay(3.5f),
      hide(),
      callback([this] { DelaySound(kStopAllSounds); }),
  }));
  water->runAction(sequence({
      delay(1.2f),
      fadeTo(3.5f, 255),
      delay(0.2f),
      callback([this] { DelayParticle(kSparkle, pan, centreOf(pan)); }),
  }));
}

void Vizedavere_Level1::pourMacaroni() {
  onFeedBackSound();
  float outX = 1000 * design.scaleX;
  packet->runAction(sequence({
      spawn({moveTo(1, design.atMin(385, 825)), rotateTo(1, -60)}),
      callback([this] { DelayTask(kTipTask); }),
      delay(4.5f),
      spawn({scaleTo(0.5f, design.scaleMin), moveTo(0.5f, dragHome), rotateTo(0.75f, 0)}),
      moveTo(0.5f, {outX, dragHome.y}),
      callback([this] { ToolEntry(); }),
  }));
  macaroni->runAction(sequence({delay(1.2f), scaleTo(4, 1)}));
  macaroniStream->runAction(sequence({
      delay(1.2f),
      show(),
      callback([this] { DelaySound(kFallSound); }),
      delay(4),
      hide(),
      callback([this] { DelaySound(kStopAllSounds); }),
      callback([this] { DelayParticle(kSteam, panFront, centreOf(panFront)); }),
  }));
}

void Vizedavere_Level1::onControlTapped(const ToolRow& row) {
  if (row.tool != stoveKnob) return;
  sfx::play("beep.mp3");
  if (taskStep == 2) turnKnob(true);
  if (taskStep == 5) turnKnob(false);
}

void Vizedavere_Level1::turnKnob(bool on) {
  stoveKnob->setTag(kToolUsed);
  TouchStatus(false);
  dragging = 0;
  if (animatedHand) {
    animatedHand->stopAllActions();
    animatedHand->setVisible(false);
  }
  uint8_t flameTo = on ? 255 : 0;
  flame->runAction(fadeTo(2, flameTo));
  stoveKnob->runAction(rotateTo(1, on ? 0 : -90));
  DelayParticle(kSparkle, pan, centreOf(pan));
  // The next step comes after 1 s through a plain wait: a second, shorter
  // fade on the flame would reach its end first and then be overwritten by
  // the longer one, so the flame would flare up again after going out (or
  // dim after lighting up).
  flame->runAction(sequence({delay(1), callback([this] { ToolEntry(); })}));
}

void Vizedavere_Level1::ownStepEntry(int step) {
  if (step == 4) boil();
  if (step == 6) {
    panFront->removeChildByTag(kSteamTag);
    DelayTask(kCompleteTask);
  }
}

void Vizedavere_Level1::boil() {
  water->runAction(sequence({delay(2), fadeTo(2, 0)}));
  progressMeter->runAction(sequence({delay(1), progressFromTo(4, 0, 100)}));
  progressFrame->runAction(sequence({
      show(),
      moveTo(1, design.at(668, 512)),
      delay(4),
      moveTo(0.5f, design.at(886, 512)),
      hide(),
      callback([this] { DelayParticle(kSparkle, pan, centreOf(pan)); }),
      callback([this] { onFeedBackSound(); }),
      callback([this] { ToolEntry(); }),
  }));
  runAction(sequence({delay(2.5f), callback([this] { DelayTask(kHoldTask); })}));
}

void Vizedavere_Level1::ownTask(int code) {
  if (code != kHoldTask || taskStep != 4) return;
  auto boiled = vz::Sprite::create("screen1_boil_vuzezadod.png");
  boiled->setPosition(macaroni->position());
  boiled->setOpacity(0);
  boiledMacaroni = boiled.get();
  pan->addChild(boiled, 0);
  boiled->runAction(fadeTo(2.5f, 255));
  macaroni->runAction(fadeTo(3.5f, 0));
}
