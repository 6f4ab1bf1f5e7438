// The more-games popup (z 101, tag 1001; mode AlertIndex_MoreGame = 200).
// Built before the list is in (the title screen's hidden preloader) it
// downloads the list and then every icon, one after another, into the
// globals. Built once everything is in, it shows the games as a scrolling
// grid of boxes, each with its icon and name; a box opens the game's store
// page.
#pragma once

#include <memory>
#include <vector>

#include "engine/event/listeners.h"
#include "engine/scene/layer.h"
#include "game/app/banner_strip_hold.h"
#include "game/promo/popup_layout.h"
#include "game/promo/promo_fetcher.h"

namespace vz {
class Sprite;
class Button;
class ScrollView;
}  // namespace vz

class RingAlert_MoreGame : public vz::Layer {
 public:
  static vz::Ref<RingAlert_MoreGame> create();
  bool init() override;

  void onwebMoreApp(vz::Node* sender);
  void onwebClose(vz::Node* sender);
  void onwebCloseDelay();
  void TouchStatus(bool on);

  DesignScale design;  // of the device's orientation
  vz::Sprite* backdrop = nullptr;
  vz::Sprite* listPicture = nullptr;
  vz::ScrollView* gameList = nullptr;
  std::vector<vz::Button*> gameBoxes;
  std::vector<vz::Sprite*> gameIcons;
  vz::Button* listOverlay = nullptr;
  vz::Button* closeButton = nullptr;
  vz::Ref<vz::TouchListener> touchListener;
  int iconIndex = 0;

 private:
  void buildListLayout();
  void addGameBox(int index);
  void download();
  void onGameList();
  void onIcon(const vz::net::HttpResponse& response);
  void onIconDecoded(const vz::Ref<vz::Texture>& icon);

  std::unique_ptr<promo::PromoFetcher> fetcher_;
  BannerStripHold bannerStrip_;  // the strip is off while this popup is up
};
