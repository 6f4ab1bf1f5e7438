// The title screen: a kitchen table with the waving title, a loading bar over
// everything, then four dishes jump onto the table, the sound and more-games
// buttons come in and the spinning play button appears; play starts Level 1.
// It hosts the promotion: the web poster popup and the hidden more-games
// prefetch when online, the featured-game badge, the rate and info buttons.
#pragma once

#include <array>
#include <memory>

#include "game/frame/screen_frame.h"
#include "game/promo/promo_fetcher.h"

namespace vz {
class Scene;
class Sprite;
class ProgressBar;
class GridNode;
class Texture;
}  // namespace vz

class Splash : public ScreenFrame {
 public:
  static vz::Ref<vz::Scene> createScene();
  static vz::Ref<Splash> create();
  bool init() override;

  void Generatebird();
  void updateLines(float dt);
  void StartAction(int code);
  void PlayEnable();
  void ForMoreAlert();
  void requestNewGameIconWeb();
  void onSound(vz::Node* sender) override;
  void onMoreGame(vz::Node* sender) override;
  void onRateUs(vz::Node* sender);
  void onSocial(vz::Node* sender);
  void DelaySound(int code);
  void DelayTask(int code);
  void Next_Wait();

  vz::Sprite* background = nullptr;
  vz::Sprite* tablePicture = nullptr;
  vz::GridNode* titleGrid = nullptr;
  vz::Sprite* titlePicture = nullptr;
  std::array<vz::Sprite*, 4> foodPictures{};
  std::array<vz::Vec2, 4> foodSpots{};
  vz::Sprite* playButton = nullptr;
  vz::Sprite* playLabel = nullptr;
  vz::MenuItemImage* rateUsButton = nullptr;
  vz::MenuItemImage* infoButton = nullptr;
  vz::Node* loadingLayer = nullptr;
  vz::ProgressBar* loadingBar = nullptr;
  int loadingTicks = 0;
  bool playReady = false;
  vz::Sprite* newGameBadge = nullptr;
  vz::Sprite* newGameIcon = nullptr;

 protected:
  void onTouchesBegan(const vz::Touches& touches) override;
  void afterPoll() override;
  void onPopupClosed() override;
  bool backKeyAllowed() const override;

 private:
  void buildTable();
  // The title's own buttons: sound, more-games, rate, info (menu z 5), play.
  void addMenuItem();
  void startArrival();
  void fadeOutLoading();
  void onFeaturedDocument();
  void onFeaturedIcon(const vz::net::HttpResponse& response);
  void onFeaturedDecoded(const vz::Ref<vz::Texture>& icon);
  void showBadge(const vz::Ref<vz::Texture>& icon);
  void tapPlay();
  void tapBadge();

  std::unique_ptr<promo::PromoFetcher> fetcher_;
  bool leaving_ = false;  // play was pressed; the game is about to start
};
