#include "game/levels/vizedavere_level5.h"

#include "engine/action/actions.h"
#include "engine/base/log.h"
#include "engine/base/trace.h"
#include "engine/event/listeners.h"
#include "engine/fx/particle_system.h"
#include "engine/scene/animation.h"
#include "engine/scene/render_texture.h"
#include "engine/scene/sprite.h"
#include "engine/ui/menu_item.h"
#include "game/app/dish_photo.h"
#include "game/app/layer_factory.h"
#include "game/app/screen_manager.h"
#include "game/app/sound.h"
#include "game/gate/parents_gate.h"
#include "game/levels/level_basics.h"

using namespace vz::act;
using namespace cooking;

namespace {

// DelayTask codes.
constexpr int kServeTask = 1, kAfterCaptureTask = 15, kRewardTask = 16;

constexpr int kCanvasZ = 10;
constexpr int kBiteZ = 14;
constexpr float kBrushScale = 1.65f;
constexpr const char* kEatSound = "eat_sound_effect.mp3";
constexpr const char* kCameraSound = "camera.mp3";
constexpr const char* kBiteParticles = "biting.plist";

constexpr Init kHidden{.visible = false};

// The scene besides the kitchen. The dish stands on the table, so its
// heights go by scaleMin as the table's do. The brush is drawn only into
// the photo, never on screen: it waits far off.
// clang-format off
constexpr PictureRow kPictures[] = {
  // id              picture                                  parent         place                scale              z   initial state
  {"servePrompt",    "BT_tap_to_eat.png",                     kLayer,        XY(384, 1300),       byMin(),           14},
  {"promptRays",     "BT_tap_to_eat_rays.png",                "servePrompt", centre(),            plain(),           -1},
  {"plate",          "screen5_plate.png",                     kLayer,        XM(-400, 400),       byMin(),           3,  kHidden},
  {"servedBowl",     "screen3_bowl_back.png",                 kLayer,        XM(-400, 434),       byMin(),           3,  kHidden},
  {"bakedMacaroni",  "screen4_bowl_mecronies_back_ani_4.png", "servedBowl",  centre(),            plain(),           0},
  {"bowlFront",      "screen3_bowl_frant.png",                "servedBowl",  centre(),            plain(),           0},
  {"biteBrush",      "eating.png",                            kLayer,        PX(100000, 100000),  byMin(kBrushScale), -1},
  {"tapHand",        "Indication_Hand_Anim_1.png",            kLayer,        XM(420, 416),        byMin(),           16, kHidden},
};
// clang-format on

// Serving: the plate and the bowl (one scaled unit right of the plate's
// centre) slide in from the left.
constexpr float kSlideTime = 2.0f;
constexpr DesignPoint kPlateServed = XM(384, 400);
constexpr DesignPoint kBowlServed = XM(384, 434).plusMin(1, 0);

// The sign's cycle: it drops in, the dish is photographed, touches come on,
// and it goes; the cycle (and so the capture) repeats until the first bite.
struct PromptLeg {
  float seconds;
  DesignPoint to;
};
constexpr float kPromptWait = 2.0f;
constexpr PromptLeg kPromptDrop[] = {
    {0.5f, XM(384, 560)},
    {0.25f, XM(384, 575)},
    {0.25f, XM(384, 590)},
};
constexpr float kTouchesAfterCapture = 0.1f;
constexpr float kPromptShown = 2.0f;
constexpr float kRaysTurn = 5.0f;
constexpr float kAfterCapture = 0.02f;
// The tapping hand: its two frames, and the place over the bowl where its
// finger presses (the hand's picture is 170 x 206, the finger top left).
constexpr float kTapFrame = 0.2f;
constexpr const char* kPromptTimer = "prompt";

}  // namespace

vz::Ref<vz::Scene> Vizedavere_Level5::createScene() { return sceneWith<Vizedavere_Level5>(); }

vz::Ref<Vizedavere_Level5> Vizedavere_Level5::create() { return createLayer<Vizedavere_Level5>(); }

bool Vizedavere_Level5::init() {
  // The banner shows; the back key does nothing here.
  if (!initFrame({.hostCall = FrameProfile::HostCall::ShowAd, .adManage = false})) return false;

  Kitchen kitchen = addKitchen(*this, design);
  background = kitchen.background;
  table = kitchen.table;
  pictures_.build(*this, kPictures, design);
  servePrompt = pic("servePrompt");
  plate = pic("plate");
  servedBowl = pic("servedBowl");
  bakedMacaroni = pic("bakedMacaroni");
  biteBrush = pic("biteBrush");
  tapHand = pic("tapHand");
  biteBrush->setBlendFunc(vz::BlendFunc::erase());
  pic("promptRays")->runAction(repeatForever(rotateBy(kRaysTurn, 360)));

  auto canvas = vz::RenderTexture::create(static_cast<int>(visibleSize.width),
                                          static_cast<int>(visibleSize.height));
  canvas->setPosition(visibleSize.width / 2, visibleSize.height / 2);
  canvas->setVisible(false);
  photoCanvas = canvas.get();
  addChild(canvas, kCanvasZ);

  addMenuItem("BT_Camera.png");
  // The music toggle shows the stored setting, as on every other screen.
  SoundChecking();
  finishFrame();
  DelayTask(kServeTask);
  return true;
}

void Vizedavere_Level5::DelayTask(int code) {
  switch (code) {
    case kServeTask:
      serve();
      break;
    case kRewardTask:
      revealNext(kSharedParticleKinds, {background, nextButton}, [this] { TouchStatus(true); });
      break;
    default:  // kAfterCaptureTask and any other: nothing
      break;
  }
}

void Vizedavere_Level5::serve() {
  TouchStatus(false);
  plate->setVisible(true);
  servedBowl->setVisible(true);
  plate->runAction(moveTo(kSlideTime, design.place(kPlateServed)));
  servedBowl->runAction(moveTo(kSlideTime, design.place(kBowlServed)));

  std::vector<Finite> cycle;
  cycle.push_back(delay(kPromptWait));
  for (const PromptLeg& leg : kPromptDrop)
    cycle.push_back(moveTo(leg.seconds, design.place(leg.to)));
  cycle.push_back(callback([this] { GeneratingRenderTexture(); }));
  cycle.push_back(delay(kTouchesAfterCapture));
  cycle.push_back(callback([this] { endServing(); }));
  cycle.push_back(delay(kPromptShown));
  cycle.push_back(hide());
  servePrompt->runAction(repeatForever(sequence(std::move(cycle))));
}

// Touches come on after the first capture only: in later cycles they are
// on already, unless a popup opened from the menu has them, and then they
// must stay off until it closes.
void Vizedavere_Level5::endServing() {
  if (served_) return;
  served_ = true;
  TouchStatus(true);
  waitForBite();
}

void Vizedavere_Level5::waitForBite() {
  unschedule(kPromptTimer);
  if (biteCount > kBitesBeforeCamera) return;
  scheduleOnce([this](float) { promptAgain(); }, kPromptAfter, kPromptTimer);
}

// No bite for a while: the hand taps the bowl and the voice says to eat.
// While a popup or the parents' gate has the touches the prompt waits for
// the next pause.
void Vizedavere_Level5::promptAgain() {
  if (biteCount > kBitesBeforeCamera) return;
  if (touchListener && touchListener->isEnabled() && !ParentsGate::shown()) {
    tapHand->setVisible(true);
    tapHand->stopAllActions();
    tapHand->runAction(repeatForever(animate(vz::Animation::create(
        {"Indication_Hand_Anim_2.png", "Indication_Hand_Anim_1.png"}, kTapFrame))));
    sfx::play(kPromptVoice);
    vz::trace::emit("prompt", {{"scene", "Vizedavere_Level5"}, {"bites", biteCount}});
  }
  waitForBite();
}

void Vizedavere_Level5::GeneratingRenderTexture() {
  servedBowl->setVisible(true);
  photoCanvas->setVisible(true);
  photoCanvas->beginWithClear({0, 0, 0, 1});
  for (vz::Node* n : {static_cast<vz::Node*>(background), static_cast<vz::Node*>(table),
                      static_cast<vz::Node*>(plate), static_cast<vz::Node*>(servedBowl)})
    photoCanvas->drawNode(*n);
  photoCanvas->end();
  photoCanvas->setPosition(visibleSize.width / 2, visibleSize.height / 2);
  dish_photo::save(*photoCanvas);
  runAction(sequence({delay(kAfterCapture), callback([this] { DelayTask(kAfterCaptureTask); })}));
}

void Vizedavere_Level5::drawTextureRendering() {
  photoCanvas->begin();
  photoCanvas->setColorMask(false, false, false, true);
  photoCanvas->drawNode(*biteBrush);
  photoCanvas->setColorMask(true, true, true, true);
  photoCanvas->end();
}

void Vizedavere_Level5::onTouchesBegan(const vz::Touches& touches) {
  if (touches.empty()) return;
  touchPoint = firstTouchInLayer(touches);
  if (servedBowl->boundingBox().containsPoint(touchPoint)) bite(touchPoint);
  if (biteCount > kBitesBeforeCamera && !nextButton->isEnabled()) {
    TouchStatus(false);
    DelayTask(kRewardTask);
  }
}

void Vizedavere_Level5::bite(vz::Vec2 point) {
  sfx::play(kEatSound);
  bakedMacaroni->setOpacity(0);  // the real bowl below the photo is empty now
  ++biteCount;
  vz::log("Count=%d", biteCount);
  servePrompt->stopAllActions();
  servePrompt->setVisible(false);
  tapHand->stopAllActions();
  tapHand->setVisible(false);
  waitForBite();
  biteBrush->setPosition(point);
  drawTextureRendering();
  auto crumbs = vz::ParticleSystem::create(kBiteParticles);
  crumbs->setPosition(point);
  addChild(crumbs, kBiteZ);
}

void Vizedavere_Level5::onTouchesMoved(const vz::Touches& touches) {
  if (!touches.empty()) touchPoint = firstTouchInLayer(touches);
}

void Vizedavere_Level5::onTouchesEnded(const vz::Touches& touches) {
  if (!touches.empty()) touchPoint = firstTouchInLayer(touches);
}

void Vizedavere_Level5::DelayParticle(int kind, vz::Node* node, vz::Vec2 point) {
  addParticle(kSharedParticleKinds, kind, {background, nextButton}, node, point);
}

void Vizedavere_Level5::onNextLevel(vz::Node*) {
  sfx::stopAll();
  sfx::play(kCameraSound);
  TouchStatus(false);
  nextButton->stopAllActions();
  nextButton->runAction(sequence({
      scaleTo(0.2f, 0.9f * design.scaleMin),
      scaleTo(0.2f, design.scaleMin),
      callback([this] { GeneratingRenderTexture_Share(); }),
      fadeTo(0.5f, 0),
      callback([this] { Next_Wait(1); }),
  }));
}

void Vizedavere_Level5::Next_Wait(int code) {
  if (code == 1) ScreenManager::onLastScreen();
}
