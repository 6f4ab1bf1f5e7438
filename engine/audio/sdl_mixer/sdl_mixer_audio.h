// The SDL_mixer audio back end for a window: music streamed and looping,
// effects decoded once and cached by name, one mixer channel per playing
// effect. mp3, ogg and wav through SDL_mixer's decoders. Pitch is not
// supported by the mixer: effects always play at pitch 1.
#pragma once

#include <memory>

#include "engine/audio/audio.h"

namespace vz {

class SdlMixerAudio : public AudioBackend {
 public:
  // Opens the audio device; null (and a log line) when there is none.
  static std::unique_ptr<SdlMixerAudio> open();
  ~SdlMixerAudio() override;

  void playMusic(const std::string& file, bool loop) override;
  void pauseMusic() override;
  void resumeMusic() override;
  void stopMusic() override;
  // Paused music is not playing (see audio.h).
  bool isMusicPlaying() const override;
  unsigned playEffect(const std::string& file, bool loop, float pitch, float pan,
                      float gain) override;
  void stopEffect(unsigned id) override;
  void stopAllEffects() override;
  void pauseAllEffects() override;
  void resumeAllEffects() override;
  void setEffectsVolume(float volume) override;
  float effectsVolume() const override;
  void preloadEffect(const std::string& file) override;
  void end() override;

  // Number of effects decoded and kept (tests).
  size_t cachedEffectCount() const;
  // The mixer volume of the channel that plays effect `id` (0 to 1; 0 when
  // it plays on none).
  float effectVolume(unsigned id) const;

 private:
  SdlMixerAudio();
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace vz
