// Level 1 in process: built through ScreenManager, the story popup let run
// out, and helpers that play it through real touches on the input queue.
#pragma once

#include <functional>

#include "engine/platform/settings.h"
#include "engine/scene/director.h"
#include "engine/scene/sprite.h"
#include "engine/ui/menu.h"
#include "game/app/screen_manager.h"
#include "game/levels/vizedavere_level1.h"
#include "support/game_fixture.h"
#include "support/scene_query.h"

namespace testing_support {

class Level1Fixture : public GameFixture {
 protected:
  static constexpr double kFrame = 1.0 / 60;

  void SetUp() override {
    GameFixture::SetUp();
    vz::Settings::shared().setBool("isSound", true);
    ScreenManager::onVizedavere_Level1();
    frames(2);
    level = runningScreen<Vizedavere_Level1>();
    ASSERT_NE(level, nullptr);
  }

  double now() const { return vz::Director::shared().gameTime(); }

  // Runs frames until `done` holds; false if `seconds` pass first.
  bool waitUntil(const std::function<bool()>& done, double seconds = 20) {
    for (double end = now() + seconds; now() < end;) {
      if (done()) return true;
      frames(1);
    }
    return done();
  }
  bool touchesOn() const { return level->touchListener->isEnabled(); }
  bool menuOn() const { return level->menuBar->isEnabled(); }
  // The step's hint is shown and touches are back.
  bool waitForStep(int step) {
    return waitUntil([&] { return level->taskStep == step && touchesOn(); });
  }
  vz::Vec2 potPoint() const { return screenCentre(level->pic("potTarget")); }

  // Picks the tool up and drags it towards the pot in steps of `stride`
  // points until it is dropped (tag 9); false if it never drops.
  bool dragToPot(vz::Sprite* tool, float stride = 20, bool lift = true) {
    vz::Vec2 p = screenCentre(tool);
    touchDown(p);
    vz::Vec2 to = potPoint();
    for (int i = 0; i < 200 && tool->tag() == 10; ++i) {
      vz::Vec2 way = to - p;
      if (way.length() > stride) p += way * (stride / way.length());
      touchMove(p);
    }
    if (lift) touchUp(p);
    return tool->tag() == 9;
  }
  void tapKnob() { tap(screenCentre(level->pic("stoveKnob"))); }

  // Plays on from wherever the level is until step `target` waits for the
  // player (its hint shown, touches on).
  void playToStep(int target) {
    ASSERT_TRUE(waitUntil([&] { return level->taskStep >= 1 && touchesOn(); }, 30));
    while (level->taskStep < target) {
      int now = level->taskStep;
      if (now == 1 || now == 3) {
        ASSERT_TRUE(dragToPot(now == 1 ? level->pic("jug") : level->pic("packet")));
      } else if (now == 2 || now == 5) {
        tapKnob();
      }
      ASSERT_TRUE(waitUntil([&] { return level->taskStep > now && touchesOn(); }, 30));
    }
  }

  Vizedavere_Level1* level = nullptr;
};

}  // namespace testing_support
