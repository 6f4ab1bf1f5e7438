// The alert popup: the level story (mode 31), the exit question (51) and the
// social-links panel (3), chosen by AlertIndexEx when it is built. It closes
// through the popup handshake (RingIndex = 20).
#pragma once

#include <array>

#include "engine/event/listeners.h"
#include "engine/scene/layer.h"
#include "game/app/banner_strip_hold.h"
#include "game/app/design_scale.h"

namespace vz {
class Sprite;
}

class RingAlertExtra : public vz::Layer {
 public:
  static vz::Ref<RingAlertExtra> create();
  ~RingAlertExtra() override;
  bool init() override;

  void addMenuItem();
  void DelaySound(int which);
  void closeRingAlertDelay(int what);
  void someDelayToSet();
  // Fades the shade out over `seconds` (the popup is on its way out).
  void fadeShadeOut(float seconds);
  void TouchStatus(bool on);

  DesignScale design;
  vz::Size visibleSize;
  vz::Ref<vz::TouchListener> touchListener;
  vz::Sprite* backdrop = nullptr;
  vz::Sprite* alertPicture = nullptr;
  vz::Sprite* dismissButton = nullptr;
  vz::Sprite* leaveButton = nullptr;
  vz::Sprite* rateButton = nullptr;
  std::array<vz::Sprite*, 4> socialButtons{};

 private:
  void buildSocialPanel();
  void buildStory();
  void buildExitQuestion();
  void onTouchesBegan(const vz::Touches& touches);
  void tapSocialPanel(vz::Vec2 p);
  void tapExitQuestion(vz::Vec2 p);
  bool hits(vz::Sprite* button, vz::Vec2 p) const;

  BannerStripHold bannerStrip_;  // the strip is off while this popup is up
  int mode_ = 0;  // what this popup was opened as (AlertIndexEx then); 0 once answered
};
