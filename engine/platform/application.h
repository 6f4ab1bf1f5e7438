// The application base type the platform drives, and the native
// initialisation hook that creates the one application object.
#pragma once

#include <memory>

namespace vz {

struct GLContextAttrs {
  int red = 8, green = 8, blue = 8, alpha = 8, depth = 24, stencil = 8, multisample = 0;
};

class Application {
 public:
  virtual ~Application();
  // Launch finished; false aborts start-up.
  virtual bool applicationDidFinishLaunching() = 0;
  virtual void applicationDidEnterBackground() = 0;
  virtual void applicationWillEnterForeground() = 0;
  virtual GLContextAttrs glContextAttrs() const { return {}; }

  // The one application object (null before the hook ran).
  static Application* instance();
  // Keeps `app` as the one application object; a previous one is destroyed.
  static void replaceInstance(std::unique_ptr<Application> app);
  static void destroyInstance();
};

}  // namespace vz

// Defined by the game: logs a line and creates its application object
// through vz::Application::replaceInstance. The platform calls it once when
// the library is loaded (the runner at start, the JNI loader on Android).
void vzNativeInit();
