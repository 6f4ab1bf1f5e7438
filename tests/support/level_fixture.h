// Any cooking level in process: opened on the running director, the story
// popup let run out, and helpers that play it through real touches on the
// input queue: wait until a condition, drag a tool to a point until it
// drops, tap a node, and play on to step N from a table of how each step is
// played.
#pragma once

#include <algorithm>
#include <functional>
#include <initializer_list>
#include <string>
#include <vector>

#include "engine/event/event_dispatcher.h"
#include "engine/platform/settings.h"
#include "engine/scene/director.h"
#include "engine/scene/sprite.h"
#include "engine/ui/menu.h"
#include "game/alerts/ring_alert_extra.h"
#include "game/app/globals.h"
#include "game/app/layer_factory.h"
#include "game/app/screen_manager.h"
#include "game/levels/cooking_level.h"
#include "game/levels/cooking_vocabulary.h"
#include "support/game_fixture.h"
#include "support/scene_query.h"

namespace testing_support {

template <class Level>
class LevelFixture : public GameFixture {
 protected:
  static constexpr double kFrame = 1.0 / 60;

  // How the player does one step; playToStep runs them.
  struct Play {
    int step;
    std::function<void()> how;
  };

  void SetUp() override {
    GameFixture::SetUp();
    vz::Settings::shared().setBool("isSound", true);
    open();
    frames(2);
    level = runningScreen<Level>();
    ASSERT_NE(level, nullptr);
  }
  // How the level is opened; a level with a ScreenManager entry uses it.
  virtual void open() { ScreenManager::goToScene(sceneWith<Level>()); }

  double now() const { return vz::Director::shared().gameTime(); }

  static bool isPraise(const std::string& file) {
    const auto& p = CookingLevel::kPraises;
    return std::find(p.begin(), p.end(), file) != p.end();
  }
  // The effects heard, in order, every praise written as "praise", and a
  // run of one of the `repeating` sounds (one a gesture plays again and
  // again) written once.
  static std::vector<std::string> heard(const std::vector<std::string>& effects,
                                        std::initializer_list<const char*> repeating = {}) {
    std::vector<std::string> out;
    for (const auto& f : effects) {
      bool repeats = std::find(repeating.begin(), repeating.end(), f) != repeating.end();
      if (repeats && !out.empty() && out.back() == f) continue;
      out.push_back(isPraise(f) ? "praise" : f);
    }
    return out;
  }

  // Every sound effect played so far looped exactly when it is one of
  // `looping`, and none loops still.
  void expectLoopedOnly(std::initializer_list<const char*> looping) const {
    for (const auto& call : audio->calls()) {
      if (call.op != vz::AudioCall::Op::PlayEffect) continue;
      bool loops = std::find(looping.begin(), looping.end(), call.file) != looping.end();
      EXPECT_EQ(call.loop, loops) << call.file;
    }
    EXPECT_TRUE(audio->loopingEffects().empty());
  }

  // The Next button, shown, leads to the screen of the class `scene` with
  // LevelNumber `number`.
  void expectNextLeadsTo(const char* scene, int number) {
    tap(screenCentre(level->nextButton));
    step(1.5);
    EXPECT_EQ(LevelNumber, number);
    auto scenes = traced("scene");
    ASSERT_FALSE(scenes.empty());
    EXPECT_EQ(scenes.back().get("name"), scene);
  }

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

  // Picks `tool` up and drags it towards `to` in steps of `stride` points
  // until it is dropped (its tag becomes 9); false if it never drops.
  bool dragTo(vz::Node* tool, vz::Vec2 to, float stride = 20, bool lift = true) {
    vz::Vec2 p = screenCentre(tool);
    touchDown(p);
    for (int i = 0; i < 200 && tool->tag() == cooking::kToolUsable; ++i) {
      vz::Vec2 way = to - p;
      if (way.length() > stride) p += way * (stride / way.length());
      touchMove(p);
    }
    if (lift) touchUp(p);
    return tool->tag() == cooking::kToolUsed;
  }
  void tapOn(const vz::Node* node) { tap(screenCentre(node)); }

  // Plays on from wherever the level is until step `target` waits for the
  // player (its hint shown, touches on), doing each step as `plays` says.
  void playToStep(int target, const std::vector<Play>& plays) {
    ASSERT_TRUE(waitUntil([&] { return level->taskStep >= 1 && touchesOn(); }, 30));
    while (level->taskStep < target) {
      int now = level->taskStep;
      for (const Play& p : plays)
        if (p.step == now) p.how();
      ASSERT_TRUE(waitUntil([&] { return level->taskStep > now && touchesOn(); }, 30))
          << "step " << now << " did not end";
    }
  }

  // The game times at which the sound effect `file` was played.
  std::vector<double> soundTimes(const std::string& file) const {
    std::vector<double> out;
    for (const auto& e : traced("sound"))
      if (e.get("file") == file) out.push_back(e.t);
    return out;
  }

  // The ways a held finger goes away without the level hearing it lift: the
  // system cancels the touch, or it lifts while the exit question has the
  // level's touches off (the question is then dismissed).
  struct FingerLoss {
    const char* how;
    std::function<void(vz::Vec2 finger)> lose;
  };
  std::vector<FingerLoss> fingerLosses() {
    return {
        {"touch cancelled",
         [this](vz::Vec2 finger) {
           vz::Director::shared().eventDispatcher().queueTouch(vz::TouchPhase::Cancelled, 0,
                                                               finger);
           frames(1);
         }},
        {"lifted under the exit question",
         [this](vz::Vec2 finger) {
           backKey();
           auto question = findAll<RingAlertExtra>(level);
           ASSERT_EQ(question.size(), 1u);
           touchUp(finger);  // the level's touches are off: nobody hears it
           step(1.0);
           tap(screenCentre(question.front()->dismissButton));
           ASSERT_TRUE(waitUntil([&] { return findAll<RingAlertExtra>(level).empty(); }));
         }},
    };
  }

  Level* level = nullptr;
};

}  // namespace testing_support
