// The web poster popup (z 102, tag 102). Mode 201 (title screen): fetches
// the poster of the current turn from the promotion service or the poster
// cache, drops it in over a dimmed screen, opens the game's store page when
// tapped and moves the rotation on when closed. Mode 202 (last screen): the
// poster the player closed last, from the cache only. The mode is AlertIndex.
#pragma once

#include <memory>

#include "engine/event/listeners.h"
#include "engine/scene/layer.h"
#include "game/promo/popup_layout.h"
#include "game/promo/promo_fetcher.h"

namespace vz {
class Sprite;
class Button;
class Texture;
}  // namespace vz

class RingAlert : public vz::Layer {
 public:
  static vz::Ref<RingAlert> create();
  bool init() override;

  void onwebClose(vz::Node* sender);
  void onwebCloseDelay();
  void TouchStatus(bool on);
  // Saves the poster on screen as the cache file of the turn it was fetched for.
  void generatePosterImage();

  DesignScale design;  // of the device's orientation
  int mode = 0;        // AlertIndex when built
  int turn = 0;        // the poster turn shown
  vz::Sprite* posterPicture = nullptr;
  vz::Button* closeButton = nullptr;
  vz::Sprite* backdrop = nullptr;
  vz::Ref<vz::TouchListener> touchListener;

 private:
  void buildPosterFrame();
  void requestPoster();
  void onPosterDocument();
  void onPosterPicture(const vz::net::HttpResponse& response);
  void onPosterDecoded(const vz::Ref<vz::Texture>& picture);
  void showCachedPoster(int posterTurn);
  // Puts the picture in the frame (a null one leaves the placeholder), dims
  // the screen and drops the poster in; `save` caches it once in place.
  void showPoster(const vz::Ref<vz::Texture>& picture, bool save);
  void onTouchesBegan(const vz::Touches& touches);

  std::unique_ptr<promo::PromoFetcher> fetcher_;
};
