/*
 * Simulates an audio player by appending each request to calls_ and updating the music state, the
 * list of running loops and the effects volume. SoundFinder decides whether a file could play:
 * without a path, music ends up stopped and an effect gets id 0. One-shots live only in the call
 * log, while loops are also kept in loops_ so their volume can follow later changes.
 */
#include "engine/audio/recording/recording_audio.h"

#include <algorithm>

namespace vz {

using Op = AudioCall::Op;

// The reference holds only until the next record() or clearCalls(), so callers fill it in at once.
AudioCall& RecordingAudio::record(AudioCall::Op op) {
  calls_.emplace_back();
  calls_.back().op = op;
  return calls_.back();
}

void RecordingAudio::playMusic(const std::string& file, bool loop) {
  AudioCall& call = record(Op::PlayMusic);
  call.file = file;
  call.loop = loop;
  audio_trace::music("play", file);
  // Kept even when the file is missing or the music stops later; pause, resume and stop traces
  // name this file.
  musicFile_ = file;
  musicLoop_ = loop;
  // A file that is not there cannot play, as with a real player.
  music_ = finder_.find(file).empty() ? MusicState::Stopped : MusicState::Playing;
}

void RecordingAudio::pauseMusic() {
  record(Op::PauseMusic);
  audio_trace::music("pause", musicFile_);
  // Pausing stopped music leaves it stopped, so a later resume cannot start it.
  if (music_ == MusicState::Playing) music_ = MusicState::Paused;
}

void RecordingAudio::resumeMusic() {
  record(Op::ResumeMusic);
  audio_trace::music("resume", musicFile_);
  if (music_ == MusicState::Paused) music_ = MusicState::Playing;
}

void RecordingAudio::stopMusic() {
  record(Op::StopMusic);
  audio_trace::music("stop", musicFile_);
  music_ = MusicState::Stopped;
}

unsigned RecordingAudio::playEffect(const std::string& file, bool loop, float pitch, float pan,
                                    float gain) {
  audio_trace::sound(file, loop, volume_ * gain);
  // A missing file uses up no id, but its call is still recorded below, with id 0.
  unsigned id = finder_.find(file).empty() ? 0 : nextId_++;
  AudioCall& call = record(Op::PlayEffect);
  call.file = file;
  call.loop = loop;
  call.pitch = pitch;
  call.pan = pan;
  call.gain = gain;
  call.id = id;
  // Fixed at the start: volume 0.5 and gain 0.5 record 0.25, whatever the volume becomes later.
  call.volume = volume_ * gain;
  if (id != 0 && loop) loops_.push_back({id, file, gain});
  return id;
}

void RecordingAudio::stopEffect(unsigned id) {
  record(Op::StopEffect).id = id;
  std::erase_if(loops_, [id](const Loop& l) { return l.id == id; });
}

void RecordingAudio::stopAllEffects() {
  record(Op::StopAllEffects);
  audio_trace::stopAll();
  loops_.clear();
}

void RecordingAudio::pauseAllEffects() {
  record(Op::PauseAllEffects);
  effectsPaused_ = true;
}

void RecordingAudio::resumeAllEffects() {
  record(Op::ResumeAllEffects);
  effectsPaused_ = false;
}

void RecordingAudio::setEffectsVolume(float volume) {
  volume_ = std::clamp(volume, 0.0f, 1.0f);
  record(Op::SetEffectsVolume).volume = volume_;
}

void RecordingAudio::preloadEffect(const std::string& file) {
  record(Op::PreloadEffect).file = file;
  finder_.find(file);
}

void RecordingAudio::end() {
  record(Op::End);
  music_ = MusicState::Stopped;
  loops_.clear();
}

// Running loops are looked up first, as their volume is live. A loop found only in the log has
// ended and gives 0; a one-shot gives its recorded volume, or 0 once clearCalls() has dropped it.
float RecordingAudio::effectVolume(unsigned id) const {
  if (id == 0) return 0;
  for (const Loop& l : loops_)
    if (l.id == id) return volume_ * l.gain;
  for (const AudioCall& c : calls_)
    if (c.op == AudioCall::Op::PlayEffect && c.id == id) return c.loop ? 0 : c.volume;
  return 0;
}

std::vector<std::string> RecordingAudio::loopingEffects() const {
  std::vector<std::string> out;
  for (const Loop& l : loops_) out.push_back(l.file);
  return out;
}

std::vector<std::string> RecordingAudio::effectsPlayed() const {
  std::vector<std::string> out;
  for (const AudioCall& c : calls_)
    if (c.op == Op::PlayEffect) out.push_back(c.file);
  return out;
}

RecordingAudio* recordingAudio() { return dynamic_cast<RecordingAudio*>(&audio()); }

}  // namespace vz
