// The engine services the runner plugs in for its surface at start-up and
// takes out at shutdown: the renderer (when there is GL), the audio back end,
// the message box presenter, and the HTTP client's shutdown.
#pragma once

#include <memory>

namespace vz {
class Renderer;
}

namespace vz::runner {

class DesktopWindow;

class DesktopServices {
 public:
  DesktopServices();
  ~DesktopServices();
  DesktopServices(const DesktopServices&) = delete;
  DesktopServices& operator=(const DesktopServices&) = delete;

  void start(DesktopWindow& window);
  // Call after Director::reset(), while the window's GL context still exists.
  // Once; later calls do nothing.
  void stop();

 private:
  std::unique_ptr<Renderer> renderer_;
  bool started_ = false;
};

}  // namespace vz::runner
