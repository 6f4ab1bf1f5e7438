// The recording audio back end: plays nothing, keeps the state a real player
// would have (music stopped/playing/paused, looping effects still running,
// effects volume) and records every call, for tests and headless runs.
#pragma once

#include <set>
#include <string>
#include <vector>

#include "engine/audio/audio.h"
#include "engine/audio/audio_trace.h"

namespace vz {

struct AudioCall {
  enum class Op {
    PlayMusic,
    PauseMusic,
    ResumeMusic,
    StopMusic,
    PlayEffect,
    StopEffect,
    StopAllEffects,
    PauseAllEffects,
    ResumeAllEffects,
    SetEffectsVolume,
    PreloadEffect,
    End,
  };
  Op op = Op::End;
  std::string file;  // music or effect file; "" for the others
  bool loop = false;
  float pitch = 1, pan = 0, gain = 1;
  float volume = 0;  // SetEffectsVolume: the new volume; PlayEffect: the one it starts at
  unsigned id = 0;   // PlayEffect: the id returned; StopEffect: the id asked for
};

class RecordingAudio : public AudioBackend {
 public:
  enum class MusicState { Stopped, Playing, Paused };

  void playMusic(const std::string& file, bool loop) override;
  void pauseMusic() override;
  void resumeMusic() override;
  void stopMusic() override;
  bool isMusicPlaying() const override { return music_ == MusicState::Playing; }
  unsigned playEffect(const std::string& file, bool loop, float pitch, float pan,
                      float gain) override;
  void stopEffect(unsigned id) override;
  void stopAllEffects() override;
  void pauseAllEffects() override;
  void resumeAllEffects() override;
  void setEffectsVolume(float volume) override;
  float effectsVolume() const override { return volume_; }
  void preloadEffect(const std::string& file) override;
  void end() override;

  // --- Inspection (tests) --------------------------------------------------
  const std::vector<AudioCall>& calls() const { return calls_; }
  void clearCalls() { calls_.clear(); }
  MusicState musicState() const { return music_; }
  const std::string& musicFile() const { return musicFile_; }
  bool musicLoops() const { return musicLoop_; }
  // Files of the looping effects that still run (not stopped).
  std::vector<std::string> loopingEffects() const;
  bool effectsPaused() const { return effectsPaused_; }
  // Files of every effect played, in order.
  std::vector<std::string> effectsPlayed() const;
  // The volume effect `id` plays at now: a one-shot keeps the one it started
  // at, a loop that still runs follows the effects volume (0 for an unknown id).
  float effectVolume(unsigned id) const;

 private:
  AudioCall& record(AudioCall::Op op);
  struct Loop {
    unsigned id;
    std::string file;
    float gain;
  };
  std::vector<AudioCall> calls_;
  MusicState music_ = MusicState::Stopped;
  std::string musicFile_;
  bool musicLoop_ = false;
  std::vector<Loop> loops_;
  bool effectsPaused_ = false;
  float volume_ = 1;
  unsigned nextId_ = 1;
  audio_trace::SoundFinder finder_;
};

// The installed back end if it is the recording one, else null.
RecordingAudio* recordingAudio();

}  // namespace vz
