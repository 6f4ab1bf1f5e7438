// The banner strip every screen carries (z 105, tag 500): the game's own
// rotating banners whenever the host's banner is hidden or the device is
// offline; nothing on screens that set AdManage.
#pragma once

#include <array>

#include "engine/event/listeners.h"
#include "engine/scene/layer.h"
#include "game/app/design_scale.h"

namespace vz {
class Sprite;
}

class MyAds : public vz::Layer {
 public:
  static vz::Ref<MyAds> create();
  bool init() override;
  // The 0.1 s tick: decides what shows and advances the rotation.
  void checkSchedule(float dt);

  DesignScale design;  // of the device's orientation
  vz::Size visibleSize;
  vz::Vec2 visibleOrigin;
  vz::Sprite* bannerBlock = nullptr;
  std::array<vz::Sprite*, 3> houseBanner{};
  vz::Sprite* bannerTouchArea = nullptr;
  vz::Sprite* getItButton = nullptr;
  vz::Ref<vz::TouchListener> touchListener;
  vz::Vec2 touchPoint;

 private:
  void onTouchesBegan(const vz::Touches& touches);
  // The banner (1 to 3) drawn on top: the last one shown of the three.
  int bannerOnTop() const;
  // Whether the in-house banners are on show (getItButton's opacity is
  // the flag); their pictures follow through fadeStrip.
  void setHouseBannersOpacity(uint8_t opacity);
  // Every frame: the strip and banners fade towards what the tick decided.
  void fadeStrip(float dt);
  void advanceRotation();

  // 0 to 1: how far the strip and its banners have faded in.
  float stripShown_ = 0, bannersShown_ = 0;
  bool blockWanted_ = false, bannersWanted_ = false;
};
