// The last screen: the dish photo Level 5 saved spins in on a white poster
// with the game's title on it; four buttons below open the maker's other
// games, go home to the title, share a picture of the poster or rate the
// game. Shortly after it opens it offers the web poster the player closed
// last, when that one is cached. The back key does nothing here.
#pragma once

#include "game/frame/screen_frame.h"

namespace vz {
class Scene;
class Sprite;
class Texture;
}  // namespace vz

class LastScreen : public ScreenFrame {
 public:
  static vz::Ref<vz::Scene> createScene();
  static vz::Ref<LastScreen> create();
  bool init() override;

  // The button handlers: each acts once per press animation.
  void onMoreGame(vz::Node* sender) override;
  void onHome(vz::Node* sender) override;
  void onFacebook(vz::Node* sender);  // share
  void onRate(vz::Node* sender);
  // 1 more games, 2 home, 3 share, 4 rate.
  void DelayTask(int code);
  // The offer of the cached web poster (0.8 s after opening).
  void CallIntertial();
  // Captures the screen without the buttons into the dish photo's file.
  void GenerateImage();
  // Touches on; the host shares the picture, once it is on disk.
  void enableShare();

  // Shown when the dish photo is missing or is no picture.
  static constexpr const char* kStandInPhoto = "dish_photo_missing.png";

  vz::Sprite* background = nullptr;
  vz::Sprite* posterFrame = nullptr;
  vz::Sprite* posterPhoto = nullptr;
  vz::MenuItemImage* shareButton = nullptr;
  vz::MenuItemImage* rateButton = nullptr;

 protected:
  void onTouchesBegan(const vz::Touches& touches) override;
  void onTouchesMoved(const vz::Touches& touches) override;

 private:
  void addMenuItem();
  void buildPoster();
  void showPhoto(const vz::Ref<vz::Texture>& photo);
  void press(vz::MenuItemImage* button, int code);
  void refuseShare();
};
