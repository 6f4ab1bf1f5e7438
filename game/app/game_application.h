// The game's application object: the launch sequence and the reaction to
// going to the background and coming back.
#pragma once

#include "engine/platform/application.h"

class GameApplication : public vz::Application {
 public:
  GameApplication() = default;
  ~GameApplication() override;

  bool applicationDidFinishLaunching() override;
  void applicationDidEnterBackground() override;
  void applicationWillEnterForeground() override;
  vz::GLContextAttrs glContextAttrs() const override;
};
