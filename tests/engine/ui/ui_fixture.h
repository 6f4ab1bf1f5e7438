// A running scene for widget tests: touches go in through the director's
// event dispatcher and are delivered by the next frame, as in the game.
#pragma once

#include <gtest/gtest.h>

#include "engine/base/log.h"
#include "engine/event/event_dispatcher.h"
#include "engine/platform/files.h"
#include "engine/scene/director.h"
#include "engine/scene/scene.h"

namespace vz::test {

class UiFixture : public ::testing::Test {
 public:
  static constexpr float kFrame = 1.0f / 60;

  void SetUp() override {
    setLogToStderr(false);
    files::clearSearchPaths();
    files::addSearchPath(VZ_TEST_ASSET_DIR);
    Director::shared().reset();
    Director::shared().setVisibleSize({768, 1024});
    scene_ = Scene::create();
    Director::shared().runWithScene(scene_);
    frame();
  }
  void TearDown() override {
    Director::shared().reset();
    scene_.reset();
    setLogToStderr(true);
  }

  void frame(float dt = kFrame) { Director::shared().frame(dt); }
  void frames(int n, float dt = kFrame) {
    for (int i = 0; i < n; ++i) frame(dt);
  }
  void touch(TouchPhase phase, Vec2 at, int id = 0) {
    Director::shared().eventDispatcher().queueTouch(phase, id, at);
    frame();
  }
  void down(Vec2 at, int id = 0) { touch(TouchPhase::Began, at, id); }
  void move(Vec2 at, int id = 0) { touch(TouchPhase::Moved, at, id); }
  void up(Vec2 at, int id = 0) { touch(TouchPhase::Ended, at, id); }
  void tap(Vec2 at, int id = 0) {
    down(at, id);
    up(at, id);
  }

  Ref<Scene> scene_;
};

}  // namespace vz::test
