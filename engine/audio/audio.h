// Audio: background music and sound effects behind one interface. Back ends:
// SDL_mixer for a window (engine/audio/sdl_mixer/), recording for tests and
// headless runs (engine/audio/recording/). Both trace what the game asks for:
// `sound` (file, loop, volume), `sound_stop_all`, `music` (op, file). A missing sound
// file is logged once, never a crash. Sound files are found by bare name
// through the asset search path.
//
// Music states: stopped -> playing (playMusic) -> paused (pauseMusic) ->
// playing (resumeMusic) -> stopped (stopMusic). isMusicPlaying() is true only
// in the playing state: paused music is not playing, so "if the music is not
// playing, start it" after a resume that had nothing to resume starts it.
#pragma once

#include <memory>
#include <string>

namespace vz {

class AudioBackend {
 public:
  virtual ~AudioBackend() = default;
  virtual void playMusic(const std::string& file, bool loop) = 0;
  virtual void pauseMusic() = 0;
  virtual void resumeMusic() = 0;
  virtual void stopMusic() = 0;
  virtual bool isMusicPlaying() const = 0;
  // Returns an effect id (0 if it could not play).
  virtual unsigned playEffect(const std::string& file, bool loop = false, float pitch = 1,
                              float pan = 0, float gain = 1) = 0;
  virtual void stopEffect(unsigned id) = 0;
  virtual void stopAllEffects() = 0;
  virtual void pauseAllEffects() = 0;
  virtual void resumeAllEffects() = 0;
  // 0 (silent) to 1 (full); values outside are clamped. An effect plays at
  // the volume there was when it started (times its gain): a click started
  // just before muting is still heard, one started while muted is not.
  // Looping effects follow every change (a muted loop falls silent and comes
  // back when the volume does).
  virtual void setEffectsVolume(float volume) = 0;
  virtual float effectsVolume() const = 0;
  virtual void preloadEffect(const std::string& /*file*/) {}
  // Shuts the device down (the application's destruction).
  virtual void end() {}
};

// The audio player in use; the recording back end until one is installed.
AudioBackend& audio();
// Installs a back end; null installs a fresh recording back end.
void setAudioBackend(std::unique_ptr<AudioBackend> backend);

}  // namespace vz
