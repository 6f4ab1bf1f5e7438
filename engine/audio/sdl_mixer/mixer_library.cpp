/*
 * Fills one table of SDL_mixer function pointers and hands it out through mixerLibrary().
 * Depending on VZ_OPEN_AT_FIRST_USE, the pointers come from a shared library opened at run time or
 * from the functions linked into the program. Callers get the whole table or null, never a partly
 * filled one.
 */
#include "engine/audio/sdl_mixer/mixer_library.h"

#include "engine/base/dynamic_library.h"
#include "engine/base/log.h"

namespace vz {
namespace {

#if VZ_OPEN_AT_FIRST_USE
bool load(MixerLibrary& m) {
  const DynamicLibrary library =
      DynamicLibrary::open({"libSDL2_mixer-2.0.so.0", "libSDL2_mixer.so"});
  if (!library) {
    log("audio: cannot load SDL_mixer (%s)", library.error().c_str());
    return false;
  }
  // The chain stops at the first name not found, leaving the later pointers unset. That is why one
  // missing function makes the whole load fail.
  const bool all =
      library.find("Mix_Init", m.Init) && library.find("Mix_Quit", m.Quit) &&
      library.find("Mix_OpenAudio", m.OpenAudio) && library.find("Mix_CloseAudio", m.CloseAudio) &&
      library.find("Mix_AllocateChannels", m.AllocateChannels) &&
      library.find("Mix_LoadWAV_RW", m.LoadWAV_RW) && library.find("Mix_FreeChunk", m.FreeChunk) &&
      library.find("Mix_LoadMUS", m.LoadMUS) && library.find("Mix_FreeMusic", m.FreeMusic) &&
      library.find("Mix_PlayMusic", m.PlayMusic) && library.find("Mix_PauseMusic", m.PauseMusic) &&
      library.find("Mix_ResumeMusic", m.ResumeMusic) &&
      library.find("Mix_HaltMusic", m.HaltMusic) &&
      library.find("Mix_PlayingMusic", m.PlayingMusic) &&
      library.find("Mix_PausedMusic", m.PausedMusic) &&
      library.find("Mix_PlayChannelTimed", m.PlayChannelTimed) &&
      library.find("Mix_HaltChannel", m.HaltChannel) && library.find("Mix_Pause", m.Pause) &&
      library.find("Mix_Resume", m.Resume) && library.find("Mix_Volume", m.Volume) &&
      library.find("Mix_SetPanning", m.SetPanning);
  if (!all) log("audio: the SDL_mixer found lacks a function the back end needs");
  return all;
}
#else
// Linked in (the app's build): the same table, of the library's own functions.
bool load(MixerLibrary& m) {
  // The values go in by position, so their order must match the members of MixerLibrary. Swapping
  // two with the same signature, such as Mix_PauseMusic and Mix_ResumeMusic, would still compile.
  m = {&Mix_Init,
       &Mix_Quit,
       &Mix_OpenAudio,
       &Mix_CloseAudio,
       &Mix_AllocateChannels,
       &Mix_LoadWAV_RW,
       &Mix_FreeChunk,
       &Mix_LoadMUS,
       &Mix_FreeMusic,
       &Mix_PlayMusic,
       &Mix_PauseMusic,
       &Mix_ResumeMusic,
       &Mix_HaltMusic,
       &Mix_PlayingMusic,
       &Mix_PausedMusic,
       &Mix_PlayChannelTimed,
       &Mix_HaltChannel,
       &Mix_Pause,
       &Mix_Resume,
       &Mix_Volume,
       &Mix_SetPanning};
  return true;
}
#endif

}  // namespace

const MixerLibrary* mixerLibrary() {
  static MixerLibrary library;
  // Runs load() once, on the first call, and remembers the result: after a failure every later
  // call returns null without trying again.
  static const bool loaded = load(library);
  return loaded ? &library : nullptr;
}

}  // namespace vz
