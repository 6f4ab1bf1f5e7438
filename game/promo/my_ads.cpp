/*
 * Runs a banner strip along the bottom of the screen that shows either the network ad or one of
 * three in-house banners. A 0.1 s tick picks which of the two is wanted and only records the
 * choice; a second, unspaced schedule eases the real opacities towards it. The tick also rotates
 * the in-house banners while they are wanted. A touch on the strip opens the link of the banner on
 * top, through the parents' gate.
 */
#include "game/promo/my_ads.h"

#include <algorithm>
#include <string>

#include "engine/base/log.h"
#include "engine/event/event_dispatcher.h"
#include "engine/scene/director.h"
#include "engine/scene/sprite.h"
#include "game/app/admob_helper.h"
#include "game/app/build_settings.h"
#include "game/app/globals.h"
#include "game/app/layer_factory.h"
#include "game/app/sound.h"
#include "game/gate/parents_gate.h"

namespace {
constexpr float kTick = 0.1f;
constexpr int kTicksPerBanner = 60;  // 6 s
// The strip and its banners fade in and out over this long rather than
// appearing or vanishing in one frame.
constexpr float kStripFade = 0.25f;

float towards(float value, float target, float step) {
  if (value < target) return std::min(target, value + step);
  return std::max(target, value - step);
}
}  // namespace

vz::Ref<MyAds> MyAds::create() { return createLayer<MyAds>(); }

bool MyAds::init() {
  if (!vz::Layer::init()) return false;
  auto& director = vz::Director::shared();
  visibleSize = director.visibleSize();
  visibleOrigin = director.visibleOrigin();

  design = DesignScale::ofDevice();
  bool landscape = design.landscape;

  auto block = vz::Sprite::create(landscape ? "block_landscape.png" : "block_portraint.png");
  block->setScale(design.scaleX, design.scaleY);
  // The strip hugs the bottom edge of the screen, however tall it is.
  vz::Vec2 stripAt = design.fromBottom(landscape ? 512 : 384, 50);
  block->setPosition(stripAt);
  bannerBlock = block.get();
  addChild(block);

  for (int i = 0; i < 3; ++i) {
    auto banner = vz::Sprite::create("banner_ad_vlt" + std::to_string(i + 1) + ".png");
    banner->setPosition(stripAt);
    banner->setScale(design.scaleMin);
    banner->setOpacity(0);
    houseBanner[i] = banner.get();
    addChild(banner);
  }

  auto area = vz::Sprite::create("banner_touch.png");
  area->setPosition(stripAt);
  area->setScale(design.scaleMin);
  // Transparent, but its bounding box still serves as the tap target for whichever banner is
  // showing.
  area->setOpacity(0);
  bannerTouchArea = area.get();
  addChild(area);

  // Never seen (scale 0, far away); its opacity is the flag that the
  // in-house banners are on show.
  auto getIt = vz::Sprite::create("BT_get_it.png");
  getIt->setPosition(6300, 420);
  getIt->setScale(0);
  getItButton = getIt.get();
  area->addChild(getIt);

  bannerBlock->setVisible(false);
  bannerBlock->setOpacity(0);
  getItButton->setOpacity(0);

  touchListener = vz::TouchListener::create();
  touchListener->onBegan = [this](const vz::Touches& t) { onTouchesBegan(t); };
  touchListener->onMoved = [this](const vz::Touches& t) {
    if (!t.empty()) touchPoint = t.front().location;
  };
  touchListener->onEnded = touchListener->onMoved;
  director.eventDispatcher().addTouchListener(touchListener, this);
  schedule([this](float dt) { checkSchedule(dt); }, "checkSchedule", kTick);
  schedule([this](float dt) { fadeStrip(dt); }, "fadeStrip");
  return true;
}

// The flag on getItButton changes at once while the banners fade later, so taps stop counting as
// soon as the banners are unwanted, even if still partly visible.
void MyAds::setHouseBannersOpacity(uint8_t opacity) {
  bannersWanted_ = opacity != 0;
  getItButton->setOpacity(opacity);
}

void MyAds::fadeStrip(float dt) {
  // A frame of 0.05 s gives a step of 0.2, so a full fade takes five such frames.
  float step = dt / kStripFade;
  stripShown_ = towards(stripShown_, blockWanted_ ? 1.0f : 0.0f, step);
  bannersShown_ = towards(bannersShown_, bannersWanted_ ? 1.0f : 0.0f, step);
  bannerBlock->setVisible(stripShown_ > 0);
  bannerBlock->setOpacity(static_cast<uint8_t>(255 * stripShown_ + 0.5f));
  // The banners are siblings of the strip, not its children, so they don't inherit its fade; the
  // minimum keeps them from outshining it.
  auto banners = static_cast<uint8_t>(255 * std::min(stripShown_, bannersShown_) + 0.5f);
  for (auto* banner : houseBanner) banner->setOpacity(banners);
}

void MyAds::checkSchedule(float) {
  if (AdManage) {
    blockWanted_ = false;
    setHouseBannersOpacity(0);
    AdmobHelper::hideAd();
    return;
  }
  blockWanted_ = true;
  bool online = AdmobHelper::isInternetConnected();
  // With IsBannerShow set, the in-house banners show even when online.
  if (online && !IsBannerShow) {
    AdmobHelper::showAd();
    setHouseBannersOpacity(0);
    return;
  }
  AdmobHelper::hideAd();
  setHouseBannersOpacity(255);
  // Reached only while in-house banners are wanted; otherwise the count pauses and later resumes
  // where it stopped.
  advanceRotation();
}

void MyAds::advanceRotation() {
  // BannerSec counts ticks, not seconds; the 60th tick makes the change.
  if (++BannerSec < kTicksPerBanner) return;
  BannerSec = 0;
  if (WhichGame == 3) WhichGame = 0;
  ++WhichGame;
  // WhichGame runs 1, 2, 3 and round again, which gives banners 2, 3, 1.
  BannerNo = WhichGame == 1 ? 2 : WhichGame == 2 ? 3 : 1;
  for (auto* banner : houseBanner) banner->setVisible(false);
  houseBanner[BannerNo - 1]->setVisible(true);
}

void MyAds::onTouchesBegan(const vz::Touches& touches) {
  if (touches.empty()) return;
  touchPoint = touches.front().location;
  vz::Vec2 p = convertToNodeSpace(touchPoint);
  if (!bannerTouchArea->boundingBox().containsPoint(p) || getItButton->opacity() == 0) return;
  sfx::play(sfx::kButton);
  // What the tap opens is the banner the child sees: right after a screen
  // change all three are shown stacked, and the one on top is not BannerNo.
  int n = bannerOnTop();
  vz::log("Banner no is %d", n);
  static const char* const kLogLine[3] = {"Open Link 1", "Open Link 2", "Open Link3"};
  vz::log("%s", kLogLine[n - 1]);
  ParentsGate::openURL(build_settings::kOtherGameLinks[n - 1]);
}

int MyAds::bannerOnTop() const {
  // Later children draw over earlier ones at equal z, so the search runs from the last banner
  // down. The result stays within 1 to 3, as the caller indexes arrays with it.
  for (int i = 2; i >= 0; --i)
    if (houseBanner[i]->isVisible()) return i + 1;
  return BannerNo >= 1 && BannerNo <= 3 ? BannerNo : 1;
}
