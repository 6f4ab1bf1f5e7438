// Placeholder application until the game's own application object exists:
// it runs one empty scene so the runner and the native library can start.
#include <memory>

#include "engine/base/log.h"
#include "engine/platform/application.h"
#include "engine/scene/director.h"
#include "engine/scene/scene.h"

namespace {

class PlaceholderApplication : public vz::Application {
 public:
  bool applicationDidFinishLaunching() override {
    vz::Director::shared().setAnimationInterval(1.0 / 60);
    vz::Director::shared().runWithScene(vz::Scene::create());
    return true;
  }
  void applicationDidEnterBackground() override { vz::Director::shared().stopAnimation(); }
  void applicationWillEnterForeground() override { vz::Director::shared().startAnimation(); }
};

}  // namespace

void vzNativeInit() {
  vz::log("vzNativeInit: creating the application");
  vz::Application::replaceInstance(std::make_unique<PlaceholderApplication>());
}
