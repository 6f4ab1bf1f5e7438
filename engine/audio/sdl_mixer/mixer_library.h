// Internal to the SDL_mixer back end: the mixer library. On the desktop the
// system's library is opened when a window opens its audio rather than with
// the program, so that headless runs (and the launch up to that point) go
// without it and the decoders and sound servers it brings in (FluidSynth,
// JACK, PulseAudio, ...). The app's build links its own mixer in.
#pragma once

#include <SDL_mixer.h>

namespace vz {

// The functions of SDL_mixer the back end calls, under their names without
// the `Mix_` prefix.
struct MixerLibrary {
  int (*Init)(int);
  void (*Quit)();
  int (*OpenAudio)(int, Uint16, int, int);
  void (*CloseAudio)();
  int (*AllocateChannels)(int);
  Mix_Chunk* (*LoadWAV_RW)(SDL_RWops*, int);
  void (*FreeChunk)(Mix_Chunk*);
  Mix_Music* (*LoadMUS)(const char*);
  void (*FreeMusic)(Mix_Music*);
  int (*PlayMusic)(Mix_Music*, int);
  void (*PauseMusic)();
  void (*ResumeMusic)();
  int (*HaltMusic)();
  int (*PlayingMusic)();
  int (*PausedMusic)();
  int (*PlayChannelTimed)(int, Mix_Chunk*, int, int);
  int (*HaltChannel)(int);
  void (*Pause)(int);
  void (*Resume)(int);
  int (*Volume)(int, int);
  int (*SetPanning)(int, Uint8, Uint8);
};

// The library loaded (once), or null when it cannot be (logged the first
// time). Main thread.
const MixerLibrary* mixerLibrary();

}  // namespace vz
