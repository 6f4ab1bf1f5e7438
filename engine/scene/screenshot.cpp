/*
 * Reads back the renderer's framebuffer and saves it as a PNG, so a frame must be drawn first; a
 * missing renderer or an empty read is logged and returns false.
 */
#include "engine/scene/screenshot.h"

#include "engine/base/log.h"
#include "engine/render/renderer.h"
#include "engine/scene/director.h"

namespace vz {

bool captureScreenshot(const std::string& path) {
  Renderer* renderer = Director::shared().renderer();
  if (!renderer) {
    log("screenshot: no renderer (logic-only run), %s not written", path.c_str());
    return false;
  }
  const Image frame = renderer->readFramebuffer();
  if (frame.empty()) {
    log("screenshot: nothing drawn yet, %s not written", path.c_str());
    return false;
  }
  return frame.save(path, ImageFormat::Png);
}

}  // namespace vz
