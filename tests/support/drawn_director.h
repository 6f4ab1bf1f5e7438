// Game tests that look at pixels: a renderer on the test process's GL
// context (SDL's offscreen driver, Mesa's software GL) installed in the
// director for as long as the holder lives. Install it after the game
// fixture's set-up (which resets the director) and before the screen opens.
#pragma once

#include <memory>

#include "engine/render/renderer.h"
#include "engine/render/texture_cache.h"
#include "engine/scene/director.h"
#include "tests/engine/render/render_fixture.h"

namespace testing_support {

class DrawnDirector {
 public:
  static bool available() { return vz::test::GlContext::shared().ok(); }

  void install() {
    auto& director = vz::Director::shared();
    vz::Size size = director.visibleSize();
    renderer_ = std::make_unique<vz::Renderer>();
    renderer_->setFramebufferSize(static_cast<int>(size.width), static_cast<int>(size.height));
    director.setRenderer(renderer_.get());
  }
  // After the game fixture's tear-down: textures go while the context is
  // current, and later logic-only tests find a cache without GL names.
  void remove() {
    if (!renderer_) return;
    vz::Director::shared().setRenderer(nullptr);
    vz::TextureCache::shared().removeAllTextures();
    renderer_.reset();
  }
  ~DrawnDirector() { remove(); }

 private:
  std::unique_ptr<vz::Renderer> renderer_;
};

}  // namespace testing_support
