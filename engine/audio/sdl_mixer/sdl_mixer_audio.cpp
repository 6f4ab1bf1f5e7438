/*
 * Plays one music track and overlapping sound effects through the function table that
 * mixerLibrary() returns. open() sets up SDL audio, the mixer and its channels; after end() no
 * call reaches the mixer any more. An effect goes from file name to cached chunk to channel, and
 * its id is recorded against that channel. Later calls find the effect by searching the channel
 * table for the id, where 0 stands for none.
 */
#include "engine/audio/sdl_mixer/sdl_mixer_audio.h"

#include <SDL.h>

#include <algorithm>
#include <map>
#include <vector>

#include "engine/audio/audio_trace.h"
#include "engine/audio/sdl_mixer/mixer_library.h"
#include "engine/base/log.h"

namespace vz {
namespace {

constexpr int kFirstChannelCount = 32;
constexpr int kMostChannels = 256;

// What plays on one mixer channel: the effect's id, its own gain, which the
// effects volume multiplies, and whether it loops (only loops follow a
// change of the effects volume).
struct ChannelUse {
  unsigned id = 0;
  float gain = 1;
  bool loop = false;
};

// Clamps before scaling to the mixer's range of 0 to 128, then drops the fraction: 0.4 gives 51,
// and a product above 1 gives 128.
int mixerVolume(float v) { return static_cast<int>(std::clamp(v, 0.0f, 1.0f) * MIX_MAX_VOLUME); }

// Set by open(); every other call comes after a successful open.
const MixerLibrary* mix = nullptr;

}  // namespace

struct SdlMixerAudio::Impl {
  bool open = false;
  std::map<std::string, Mix_Chunk*> chunks;  // effects cached by name
  Mix_Music* music = nullptr;
  std::string musicFile;
  std::vector<ChannelUse> channels;
  float volume = 1;
  unsigned nextId = 1;
  bool pitchReported = false;
  audio_trace::SoundFinder finder;

  Mix_Chunk* chunk(const std::string& file) {
    auto it = chunks.find(file);
    if (it != chunks.end()) return it->second;
    std::string path = finder.find(file);
    // A file that is not found is not cached, so a later call searches for it again.
    if (path.empty()) return nullptr;
    // The file is closed here: the mixer leaks it when it cannot decode it.
    SDL_RWops* source = SDL_RWFromFile(path.c_str(), "rb");
    Mix_Chunk* c = source ? mix->LoadWAV_RW(source, 0) : nullptr;
    if (source) SDL_RWclose(source);
    if (!c) log("audio: cannot decode \"%s\": %s", file.c_str(), SDL_GetError());
    // A file that does not decode is remembered too, so it is tried once.
    chunks[file] = c;
    return c;
  }

  int playOn(Mix_Chunk* c, bool loop) {
    int ch = mix->PlayChannelTimed(-1, c, loop ? -1 : 0, -1);
    // A failure is taken to mean that every channel is busy, so the pool doubles (32, 64, 128,
    // 256) and the chunk is tried once more; at 256 the effect is given up. The table takes the
    // count the mixer reports, which keeps its indexes equal to channel numbers.
    if (ch < 0 && static_cast<int>(channels.size()) < kMostChannels) {
      channels.resize(mix->AllocateChannels(static_cast<int>(channels.size()) * 2));
      ch = mix->PlayChannelTimed(-1, c, loop ? -1 : 0, -1);
    }
    return ch;
  }

  // Halts before freeing, so the mixer is not playing the track when its memory goes. Clearing the
  // pointer makes a second call do nothing.
  void freeMusic() {
    if (!music) return;
    mix->HaltMusic();
    mix->FreeMusic(music);
    music = nullptr;
  }
};

SdlMixerAudio::SdlMixerAudio() : impl_(std::make_unique<Impl>()) {}

SdlMixerAudio::~SdlMixerAudio() { end(); }

std::unique_ptr<SdlMixerAudio> SdlMixerAudio::open() {
  mix = mixerLibrary();
  if (!mix) return nullptr;
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    log("audio: no audio device: %s", SDL_GetError());
    return nullptr;
  }
  mix->Init(MIX_INIT_MP3 | MIX_INIT_OGG);
  if (mix->OpenAudio(MIX_DEFAULT_FREQUENCY, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
    // The steps already taken are undone in reverse: the decoders first, then the SDL subsystem.
    log("audio: cannot open the mixer: %s", SDL_GetError());
    mix->Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return nullptr;
  }
  std::unique_ptr<SdlMixerAudio> a(new SdlMixerAudio());
  a->impl_->open = true;
  a->impl_->channels.resize(mix->AllocateChannels(kFirstChannelCount));
  return a;
}

void SdlMixerAudio::playMusic(const std::string& file, bool loop) {
  audio_trace::music("play", file);
  if (!impl_->open) return;
  // The old track goes even when the new file is missing or does not decode, so a failure leaves
  // silence.
  impl_->freeMusic();
  // Set before the file is looked up, since the pause, resume and stop traces name the track last
  // asked for.
  impl_->musicFile = file;
  std::string path = impl_->finder.find(file);
  if (path.empty()) return;
  impl_->music = mix->LoadMUS(path.c_str());
  if (!impl_->music) {
    log("audio: cannot decode music \"%s\": %s", file.c_str(), SDL_GetError());
    return;
  }
  if (mix->PlayMusic(impl_->music, loop ? -1 : 1) != 0)
    log("audio: cannot play music \"%s\": %s", file.c_str(), SDL_GetError());
}

void SdlMixerAudio::pauseMusic() {
  audio_trace::music("pause", impl_->musicFile);
  if (impl_->open && impl_->music) mix->PauseMusic();
}

void SdlMixerAudio::resumeMusic() {
  audio_trace::music("resume", impl_->musicFile);
  if (impl_->open && impl_->music) mix->ResumeMusic();
}

void SdlMixerAudio::stopMusic() {
  audio_trace::music("stop", impl_->musicFile);
  // The track stays loaded here; playMusic() or end() frees it.
  if (impl_->open) mix->HaltMusic();
}

bool SdlMixerAudio::isMusicPlaying() const {
  // The mixer counts paused music as playing, hence the extra test.
  return impl_->open && impl_->music && mix->PlayingMusic() && !mix->PausedMusic();
}

unsigned SdlMixerAudio::playEffect(const std::string& file, bool loop, float pitch, float pan,
                                   float gain) {
  audio_trace::sound(file, loop, impl_->volume * gain);
  if (!impl_->open) return 0;
  if (pitch != 1 && !impl_->pitchReported) {
    log("audio: pitch %g not supported, effects play at pitch 1", pitch);
    impl_->pitchReported = true;
  }
  Mix_Chunk* c = impl_->chunk(file);
  if (!c) return 0;
  int ch = impl_->playOn(c, loop);
  // No free channel even after growing gives id 0, which stopEffect() ignores.
  if (ch < 0 || ch >= static_cast<int>(impl_->channels.size())) return 0;
  ChannelUse& use = impl_->channels[ch];
  // Overwriting the entry retires the id of the effect that used this channel before, so a late
  // stopEffect() with that id cannot cut off the new sound.
  use = {impl_->nextId++, gain, loop};
  mix->Volume(ch, mixerVolume(impl_->volume * gain));
  pan = std::clamp(pan, -1.0f, 1.0f);
  // Panning only lowers the far side: 0.5 gives left 127 and right 255, -1 gives left 255 and
  // right 0.
  auto left = static_cast<Uint8>(255 * (1 - std::max(0.0f, pan)));
  auto right = static_cast<Uint8>(255 * (1 + std::min(0.0f, pan)));
  mix->SetPanning(ch, left, right);  // 255/255 removes an earlier pan
  return use.id;
}

void SdlMixerAudio::stopEffect(unsigned id) {
  if (!impl_->open || id == 0) return;
  for (size_t ch = 0; ch < impl_->channels.size(); ++ch) {
    if (impl_->channels[ch].id == id) {
      mix->HaltChannel(static_cast<int>(ch));
      impl_->channels[ch].id = 0;
    }
  }
}

void SdlMixerAudio::stopAllEffects() {
  audio_trace::stopAll();
  if (!impl_->open) return;
  mix->HaltChannel(-1);
  for (ChannelUse& use : impl_->channels) use.id = 0;
}

void SdlMixerAudio::pauseAllEffects() {
  if (impl_->open) mix->Pause(-1);
}

void SdlMixerAudio::resumeAllEffects() {
  if (impl_->open) mix->Resume(-1);
}

void SdlMixerAudio::setEffectsVolume(float volume) {
  impl_->volume = std::clamp(volume, 0.0f, 1.0f);
  if (!impl_->open) return;
  // Each loop is recomputed from its own stored gain, so repeated changes do not compound: gain
  // 0.5 at volume 0.5 sets 32 of 128.
  for (size_t ch = 0; ch < impl_->channels.size(); ++ch) {
    const ChannelUse& use = impl_->channels[ch];
    if (use.id != 0 && use.loop)
      mix->Volume(static_cast<int>(ch), mixerVolume(impl_->volume * use.gain));
  }
}

float SdlMixerAudio::effectVolume(unsigned id) const {
  if (!impl_->open || id == 0) return 0;
  for (size_t ch = 0; ch < impl_->channels.size(); ++ch)
    if (impl_->channels[ch].id == id)
      return float(mix->Volume(static_cast<int>(ch), -1)) / MIX_MAX_VOLUME;
  return 0;
}

float SdlMixerAudio::effectsVolume() const { return impl_->volume; }

void SdlMixerAudio::preloadEffect(const std::string& file) {
  if (impl_->open) impl_->chunk(file);
}

void SdlMixerAudio::end() {
  if (!impl_->open) return;
  // Clearing the flag first makes the destructor's call do nothing after an explicit end().
  // Channels are halted before their chunks are freed, and chunks and music go before the mixer
  // closes.
  impl_->open = false;
  mix->HaltChannel(-1);
  impl_->freeMusic();
  for (auto& [name, c] : impl_->chunks)
    if (c) mix->FreeChunk(c);
  impl_->chunks.clear();
  mix->CloseAudio();
  mix->Quit();
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

size_t SdlMixerAudio::cachedEffectCount() const {
  size_t n = 0;
  for (auto& [name, c] : impl_->chunks) n += c != nullptr;
  return n;
}

}  // namespace vz
