#include "engine/audio/audio.h"

#include "engine/audio/recording/recording_audio.h"

namespace vz {
namespace {

// The one audio player of the process.
std::unique_ptr<AudioBackend>& current() {
  static std::unique_ptr<AudioBackend> backend = std::make_unique<RecordingAudio>();
  return backend;
}

}  // namespace

AudioBackend& audio() { return *current(); }

void setAudioBackend(std::unique_ptr<AudioBackend> backend) {
  if (!backend) backend = std::make_unique<RecordingAudio>();
  current() = std::move(backend);
}

}  // namespace vz
