// Level 5, serve and eat: the plate and the baked bowl slide in, the TAP TO
// EAT sign drops in and the served dish is photographed into the dish photo;
// every tap on the bowl bites a hole into that picture, showing the empty
// bowl beneath; the ninth bite brings the camera, which leads to the last
// screen. No step machine, no story, no back key: the screen frame's menu
// bar (with the camera as Next) and the levels' particles. A child who stops
// eating (or never starts) is shown again, after a pause, a hand tapping the
// bowl and hears the voice that says to eat, until the ninth bite.
#pragma once

#include "game/frame/screen_frame.h"
#include "game/levels/picture_table.h"

namespace vz {
class Scene;
class Sprite;
class RenderTexture;
}  // namespace vz

class Vizedavere_Level5 : public ScreenFrame {
 public:
  static vz::Ref<vz::Scene> createScene();
  static vz::Ref<Vizedavere_Level5> create();
  bool init() override;

  // 1 serving, 15 nothing (after each capture), 16 the reward.
  void DelayTask(int code);
  // Captures the served dish into photoCanvas and saves the dish photo.
  void GeneratingRenderTexture();
  // Cuts one bite, the brush's shape, out of photoCanvas's alpha.
  void drawTextureRendering();
  // Kind 2: stars at `point` in `node`; kind 3: the full-screen sparkle.
  void DelayParticle(int kind, vz::Node* node, vz::Vec2 point);
  // The camera.
  void onNextLevel(vz::Node* sender) override;
  void GeneratingRenderTexture_Share() {}
  void Next_Wait(int code);

  // The level's nodes by the ids of its picture table.
  vz::Sprite* pic(std::string_view id) const { return pictures_.picture(id); }

  // Bites after which the camera comes: the ninth, not the eighth.
  static constexpr int kBitesBeforeCamera = 8;
  // Seconds without a bite before the tapping hand and the voice come back
  // (and again after each such pause) until the ninth bite.
  static constexpr float kPromptAfter = 4.0f;
  static constexpr const char* kPromptVoice = "tap_to_eat.mp3";

  int biteCount = 0;
  vz::Vec2 touchPoint;
  vz::Sprite* background = nullptr;
  vz::Sprite* table = nullptr;
  vz::Sprite* servePrompt = nullptr;
  vz::Sprite* plate = nullptr;
  vz::Sprite* servedBowl = nullptr;
  vz::Sprite* bakedMacaroni = nullptr;
  vz::Sprite* biteBrush = nullptr;
  vz::RenderTexture* photoCanvas = nullptr;
  vz::Sprite* tapHand = nullptr;  // the tapping hand over the bowl

 protected:
  void onTouchesBegan(const vz::Touches& touches) override;
  void onTouchesMoved(const vz::Touches& touches) override;
  void onTouchesEnded(const vz::Touches& touches) override;

 private:
  void serve();
  void bite(vz::Vec2 point);
  void endServing();
  // The pause before the next prompt starts again; the prompt itself.
  void waitForBite();
  void promptAgain();

  cooking::PictureSet pictures_;
  bool served_ = false;  // the first capture is done and touches came on
};
