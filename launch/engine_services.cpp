#include "launch/engine_services.h"

#include <cstdlib>
#include <string_view>

#include "engine/audio/audio.h"
#include "engine/audio/sdl_mixer/sdl_mixer_audio.h"
#include "engine/base/main_thread.h"
#include "engine/net/http_client.h"
#include "engine/platform/message_box.h"
#include "engine/render/image_saver.h"
#include "engine/render/picture_decoder.h"
#include "engine/render/renderer.h"
#include "engine/render/texture_cache.h"
#include "engine/scene/director.h"
#include "engine/ui/message_box_dialog.h"
#include "launch/surface.h"

namespace vz::launch {
namespace {

// VZ_FRAME_REST=0 and VZ_OPAQUE_PATHS=0 turn the renderer's kept frames and
// its opaque paths off (to measure them, and to show they change no pixel).
bool switchedOff(const char* name) {
  const char* value = std::getenv(name);
  return value && std::string_view(value) == "0";
}

}  // namespace

EngineServices::EngineServices() = default;
EngineServices::~EngineServices() { stop(); }

void EngineServices::start(Surface& surface) {
  if (surface.hasGL()) {
    renderer_ = std::make_unique<Renderer>();
    renderer_->setKeepUnchangedFrames(!switchedOff("VZ_FRAME_REST"));
    renderer_->setOpaquePaths(!switchedOff("VZ_OPAQUE_PATHS"));
    resized(surface);
    Director::shared().setRenderer(renderer_.get());
  }
  // Headless runs keep the recording audio back end (it feeds the trace)
  // and have no dialogs; a window or a screen shows message boxes over itself.
  if (!surface.headless() && surface.sdlWindow()) {
    setMessageBoxPresenter(dialogMessageBoxPresenter(surface.sdlWindow()));
    // A window plays sound; without an audio device it keeps recording.
    if (auto mixer = SdlMixerAudio::open()) setAudioBackend(std::move(mixer));
  }
}

void EngineServices::resized(Surface& surface) {
  if (!renderer_) return;
  Size size = surface.drawableSize();
  renderer_->setFramebufferSize(static_cast<int>(size.width), static_cast<int>(size.height));
}

void EngineServices::stop() {
  // HTTP and picture decoding first, so no answer arrives into a torn-down
  // game; pictures still being saved reach the disk (and the trace).
  net::HttpClient::shared().shutdown();
  PictureDecoder::shared().shutdown();
  ImageSaver::shared().finish();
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

}  // namespace vz::launch
