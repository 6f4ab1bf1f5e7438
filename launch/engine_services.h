// The engine services plugged in for the surface at start-up and taken out
// at shutdown: the renderer (when there is GL), the audio back end, the
// message box presenter, and the shutdown of the HTTP client and the picture
// decoder.
#pragma once

#include <memory>

namespace vz {
class Renderer;
}

namespace vz::launch {

class Surface;

class EngineServices {
 public:
  EngineServices();
  ~EngineServices();
  EngineServices(const EngineServices&) = delete;
  EngineServices& operator=(const EngineServices&) = delete;

  void start(Surface& surface);
  // The surface changed size: the renderer draws into its new pixels.
  void resized(Surface& surface);
  // Call after Director::reset(), while the surface's GL context still
  // exists. Once; later calls do nothing.
  void stop();

 private:
  std::unique_ptr<Renderer> renderer_;
};

}  // namespace vz::launch
