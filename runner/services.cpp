#include "runner/services.h"

#include <SDL.h>

#include "engine/audio/audio.h"
#include "engine/base/log.h"
#include "engine/base/main_thread.h"
#include "engine/net/http_client.h"
#include "engine/platform/message_box.h"
#include "engine/render/renderer.h"
#include "engine/render/texture_cache.h"
#include "engine/scene/director.h"
#include "runner/desktop_window.h"

namespace vz::runner {

DesktopServices::DesktopServices() = default;
DesktopServices::~DesktopServices() { stop(); }

void DesktopServices::start(DesktopWindow& window) {
  if (window.hasGL()) {
    renderer_ = std::make_unique<Renderer>();
    Size size = window.drawableSize();
    renderer_->setFramebufferSize(static_cast<int>(size.width), static_cast<int>(size.height));
    Director::shared().setRenderer(renderer_.get());
  }
  // Headless runs keep the recording audio back end (it feeds the trace)
  // and have no dialogs; a window shows message boxes over itself.
  if (!window.headless() && window.sdlWindow()) {
    SDL_Window* parent = window.sdlWindow();
    setMessageBoxPresenter([parent](const std::string& title, const std::string& text) {
      if (SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_INFORMATION, title.c_str(), text.c_str(),
                                   parent) != 0)
        log("runner: cannot show the message box: %s", SDL_GetError());
    });
  }
  // The window's SDL_mixer audio back end is installed here once the audio
  // module provides it; until then a window is silent.
}

void DesktopServices::stop() {
  // HTTP first, so no answer arrives into a torn-down game.
  net::HttpClient::shared().shutdown();
  MainThreadQueue::clear();
  audio().end();
  setMessageBoxPresenter({});
  if (renderer_) {
    // GL objects go while their context is still current.
    TextureCache::shared().removeAllTextures();
    Director::shared().setRenderer(nullptr);
    renderer_.reset();
  }
}

}  // namespace vz::runner
