// A clean director for every test, and small helpers to run frames.
#pragma once

#include <gtest/gtest.h>

#include <initializer_list>

#include "engine/base/log.h"
#include "engine/scene/director.h"
#include "engine/scene/scene.h"

namespace vz::testing {

class DirectorTest : public ::testing::Test {
 protected:
  void SetUp() override {
    setLogToStderr(false);
    Director::shared().reset();
  }
  void TearDown() override { Director::shared().reset(); }

  Director& director() { return Director::shared(); }

  // A running scene to hang nodes on.
  Ref<Scene> runScene() {
    auto scene = Scene::create();
    director().runWithScene(scene);
    return scene;
  }

  void frame(float dt) { director().frame(dt); }
  void frames(int n, float dt) {
    for (int i = 0; i < n; ++i) frame(dt);
  }
  void frames(std::initializer_list<float> dts) {
    for (float dt : dts) frame(dt);
  }
};

}  // namespace vz::testing
