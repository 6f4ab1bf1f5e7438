/*
 * Builds a small screen for tests on the common frame: a background scaled to the design, a menu
 * and the sound check, between initFrame and finishFrame.
 */
#include "support/plain_screen.h"

#include "engine/scene/scene.h"
#include "engine/scene/sprite.h"
#include "game/app/layer_factory.h"

vz::Ref<vz::Scene> PlainScreen::createScene() { return sceneWith<PlainScreen>(); }

vz::Ref<PlainScreen> PlainScreen::create() { return createLayer<PlainScreen>(); }

bool PlainScreen::init() {
  FrameProfile profile;
  profile.hostCall = FrameProfile::HostCall::ShowAd;
  profile.adManage = false;
  profile.backKeyOpensExit = true;
  // The profile must be complete here; if initFrame fails, nothing is added.
  if (!initFrame(profile)) return false;
  auto background = vz::Sprite::create("bg.png");
  background->setPosition(design.at(384, 512));
  background->setScale(design.scaleX, design.scaleY);
  addChild(background, 0);
  addMenuItem();
  SoundChecking();
  finishFrame();
  return true;
}
