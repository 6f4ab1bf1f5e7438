// The app's life in a window or on a device: minimising the window, or the
// device leaving the game, sends it to the background (the application's
// entered-background, once); restoring or coming back brings it back
// (will-enter-foreground, once). Repeated or out-of-order events change
// nothing.
#pragma once

#include <functional>

namespace vz {
class Application;
}

namespace vz::launch {

class AppLifecycle {
 public:
  struct Hooks {
    std::function<void()> beforeBackground;  // e.g. cancel touches still down
    std::function<void()> afterBackground;   // e.g. save the settings
    std::function<void()> afterForeground;   // e.g. restart the frame clock
  };
  AppLifecycle(Application& app, Hooks hooks);

  void minimised();
  void restored();
  bool inBackground() const { return inBackground_; }

 private:
  Application& app_;
  Hooks hooks_;
  bool inBackground_ = false;
};

}  // namespace vz::launch
