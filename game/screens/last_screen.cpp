#include "game/screens/last_screen.h"

#include "engine/action/actions.h"
#include "engine/base/log.h"
#include "engine/platform/settings.h"
#include "engine/render/texture.h"
#include "engine/render/texture_cache.h"
#include "engine/scene/render_texture.h"
#include "engine/scene/scene.h"
#include "engine/scene/sprite.h"
#include "engine/ui/menu.h"
#include "engine/ui/menu_item.h"
#include "game/app/admob_helper.h"
#include "game/app/build_settings.h"
#include "game/app/dish_photo.h"
#include "game/app/globals.h"
#include "game/app/layer_factory.h"
#include "game/app/screen_manager.h"
#include "game/app/settings_keys.h"
#include "game/app/sound.h"
#include "game/gate/parents_gate.h"
#include "game/promo/ring_alert.h"

using namespace vz::act;

namespace {

// DelayTask codes, one a button.
constexpr int kMoreGamesTask = 1, kHomeTask = 2, kShareTask = 3, kRateTask = 4;

constexpr int kMenuZ = 15;
constexpr int kPosterZ = 102;
constexpr int kPosterTag = 102;
constexpr int kPosterMode = 202;

// The poster: the frame spins in to 0.95 of the design area (on a screen
// wider than the area it keeps its shape too) with the photo behind it and
// the title on the photo.
constexpr float kFrameCentreX = 384, kFrameCentreY = 512;
constexpr float kPosterScale = 0.95f;
constexpr float kSpinTime = 0.5f;
constexpr vz::Vec2 kTitleOnPhoto{384, 780};
constexpr float kTitleScale = 0.75f;
constexpr float kOfferAfter = 0.8f;
constexpr float kShareAfter = 0.01f;
constexpr const char* kShareLink = "share";  // what the parents' gate guards
// The share button's "no": a short shake with the gate's wrong-answer beep.
constexpr const char* kRefusedSound = "beep.mp3";
constexpr float kShakeStep = 0.06f, kShakeDegrees = 12;

// The buttons, in the order they join the menu, on the frame's wide bottom
// border.
struct PosterButton {
  const char* picture;
  float x;
  void (LastScreen::*handler)(vz::Node*);
  vz::MenuItemImage* LastScreen::*member;
};
constexpr float kButtonRowY = 60;
constexpr PosterButton kButtons[] = {
    {"BT_Home.png", 324, &LastScreen::onHome, &LastScreen::homeButton},
    {"BT_Level_MoreApps.png", 204, &LastScreen::onMoreGame, &LastScreen::moreGamesButton},
    {"BT_Share.png", 444, &LastScreen::onFacebook, &LastScreen::shareButton},
    {"BT_Rate.png", 564, &LastScreen::onRate, &LastScreen::rateButton},
};

// The part of a photo of `photo` pixels that fills a frame of `frame`'s
// shape: all of it when the shapes agree, else its middle, which on a taller
// or wider screen is the design area the dish was laid out in. Pixels from
// the top left, as texture rectangles are.
vz::Rect photoCrop(vz::Size photo, vz::Size frame) {
  if (photo.width <= 0 || photo.height <= 0 || frame.width <= 0 || frame.height <= 0)
    return {{0, 0}, photo};
  float shape = frame.width / frame.height;
  if (photo.width / photo.height > shape) {
    float w = photo.height * shape;
    return {{(photo.width - w) / 2, 0}, {w, photo.height}};
  }
  float h = photo.width / shape;
  return {{0, (photo.height - h) / 2}, {photo.width, h}};
}

}  // namespace

vz::Ref<vz::Scene> LastScreen::createScene() { return sceneWith<LastScreen>(); }

vz::Ref<LastScreen> LastScreen::create() { return createLayer<LastScreen>(); }

bool LastScreen::init() {
  // No banner strip; the back key does nothing here.
  if (!initFrame({.hostCall = FrameProfile::HostCall::HideAd, .adManage = true})) return false;
  indexScene = 1;

  auto bg = vz::Sprite::create("bg.png");
  bg->setPosition(design.at(384, 512));
  bg->setScale(design.scaleX, design.scaleY);
  background = bg.get();
  addChild(bg, 0);

  buildPoster();
  addMenuItem();
  scheduleOnce([this](float) { CallIntertial(); }, kOfferAfter, "CallIntertial");
  finishFrame();
  return true;
}

void LastScreen::buildPoster() {
  auto frame = vz::Sprite::create("whiteFrame.png");
  frame->setPosition(design.at(kFrameCentreX, kFrameCentreY));
  frame->setScale(0);
  posterFrame = frame.get();
  addChild(frame, 0);

  auto photo = vz::Sprite::create("whiteFrame.png");
  vz::Size rect = frame->contentSize();
  photo->setPosition(rect.width / 2, rect.height / 2);
  posterPhoto = photo.get();
  frame->addChild(photo, -1);
  // The photo comes from the writable folder: read and decoded off the main
  // thread, it shows a frame or two later, while the poster still spins in.
  photo->setVisible(false);
  vz::WeakRef<vz::Node> alive = weak();
  dish_photo::read(
      [this](vz::Ref<vz::Texture> dish) {
        if (!dish) {
          vz::log("last screen: no dish photo to show; the poster shows %s", kStandInPhoto);
          dish = vz::TextureCache::shared().addImage(kStandInPhoto);
        }
        showPhoto(dish);
        posterPhoto->setVisible(true);
      },
      [alive] { return !alive.expired(); });

  auto title = vz::Sprite::create("title.png");
  title->setPosition(kTitleOnPhoto);
  title->setScale(kTitleScale);
  photo->addChild(title);

  float rest = kPosterScale * design.scaleMin;
  frame->runAction(spawn({rotateBy(kSpinTime, 360), scaleTo(kSpinTime, rest)}));
}

// The photo fills the frame picture's rectangle, cut to its shape so that it
// is never stretched out of shape.
void LastScreen::showPhoto(const vz::Ref<vz::Texture>& photo) {
  vz::Size rect = posterPhoto->contentSize();
  posterPhoto->setTexture(photo);
  if (!photo) return;
  posterPhoto->setTextureRect(photoCrop(photo->size(), rect));
  posterPhoto->setContentSize(rect);
}

void LastScreen::addMenuItem() {
  auto bar = vz::Menu::create();
  bar->setPosition(0, 0);
  for (const PosterButton& b : kButtons) {
    auto item = vz::MenuItemImage::create(
        b.picture, b.picture, [this, handler = b.handler](vz::Node* s) { (this->*handler)(s); });
    item->setScale(design.scaleMin);
    item->setPosition(design.at(b.x, kButtonRowY));
    this->*b.member = item.get();
    bar->addChild(item);
  }
  menuBar = bar.get();
  addChild(bar, kMenuZ);
}

void LastScreen::onMoreGame(vz::Node*) { press(moreGamesButton, kMoreGamesTask); }
void LastScreen::onHome(vz::Node*) { press(homeButton, kHomeTask); }
void LastScreen::onFacebook(vz::Node*) { press(shareButton, kShareTask); }
void LastScreen::onRate(vz::Node*) { press(rateButton, kRateTask); }

// A second tap while the button's press animation runs is ignored.
void LastScreen::press(vz::MenuItemImage* button, int code) {
  if (!button || button->numberOfRunningActions() != 0) return;
  sfx::play(sfx::kButton);
  button->runAction(sequence({
      scaleTo(0.2f, 0.9f * design.scaleMin),
      scaleTo(0.2f, design.scaleMin),
      callback([this, code] { DelayTask(code); }),
  }));
}

// More games, share and rate leave the game: each asks the parents' gate
// first (the more-games list asks it for each of its games).
void LastScreen::DelayTask(int code) {
  switch (code) {
    case kMoreGamesTask:
      openMoreGames();
      break;
    case kHomeTask:
      menuBar->setEnabled(false);
      ScreenManager::onSplash();
      break;
    case kShareTask:
      GenerateImage();
      scheduleOnce([this](float) { enableShare(); }, kShareAfter, "enableShare");
      break;
    case kRateTask:
      ParentsGate::showMoreApps(build_settings::kThisGameStoreLink);
      break;
    default:
      break;
  }
}

void LastScreen::CallIntertial() {
  auto& settings = vz::Settings::shared();
  int last = settings.getInt(settings_keys::kLastPosterWas);
  if (!settings.getBool(settings_keys::isWebPosterLoadedInCache(last))) {
    AdmobHelper::loadChartBoost();
    return;
  }
  AlertIndex = kPosterMode;
  if (auto popup = RingAlert::create())
    openPopup(popup, kPosterZ, kPosterTag);
  else
    AlertIndex = 0;
}

// The whole running scene as it is now, without the buttons, replaces the
// dish photo's file; the poster on screen keeps the texture it has.
void LastScreen::GenerateImage() {
  menuBar->setVisible(false);
  auto surface = vz::RenderTexture::create(static_cast<int>(visibleSize.width),
                                           static_cast<int>(visibleSize.height));
  surface->beginWithClear({0, 0, 0, 1});
  if (vz::Node* scene = parent()) surface->drawNode(*scene);
  surface->end();
  dish_photo::save(*surface);
  menuBar->setVisible(true);
}

// The host takes the picture from the file: when it is not on disk (a full
// disk, a folder that refuses writes) the host is not asked to share a stale
// picture or none; the button says no instead.
void LastScreen::refuseShare() {
  vz::log("last screen: the picture to share could not be saved; nothing is shared");
  sfx::play(kRefusedSound);
  shareButton->runAction(sequence({
      rotateTo(kShakeStep, kShakeDegrees),
      rotateTo(2 * kShakeStep, -kShakeDegrees),
      rotateTo(2 * kShakeStep, kShakeDegrees),
      rotateTo(kShakeStep, 0),
  }));
}

// The picture is on disk before the gate shows (it is of the poster, not of
// the gate) and before the host, which takes it from the file, is asked.
void LastScreen::enableShare() {
  dish_photo::finishSaving();
  TouchStatus(true);
  if (!dish_photo::lastSaved()) {
    refuseShare();
    return;
  }
  ParentsGate::ask(kShareLink, [] { AdmobHelper::ShareImageJNI(); });
}

void LastScreen::onTouchesBegan(const vz::Touches& touches) {
  if (touches.empty()) return;
  vz::Vec2 p = firstTouchInLayer(touches);
  vz::log("End: X= %f  and  Y=%f", p.x, p.y);
}

void LastScreen::onTouchesMoved(const vz::Touches& touches) {
  if (touches.empty()) return;
  vz::Vec2 p = firstTouchInLayer(touches);
  vz::log("Move: X= %f  and  Y=%f", p.x, p.y);
}
