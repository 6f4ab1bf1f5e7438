/*
 * Emits the trace lines for audio requests and resolves sound names to paths, reporting a missing
 * name once per SoundFinder.
 */
#include "engine/audio/audio_trace.h"

#include "engine/base/log.h"
#include "engine/base/trace.h"
#include "engine/platform/files.h"

namespace vz::audio_trace {

void sound(const std::string& file, bool loop, float volume) {
  trace::emit("sound", {{"file", file}, {"loop", loop}, {"volume", volume}});
}

void stopAll() { trace::emit("sound_stop_all"); }

void music(const char* op, const std::string& file) {
  trace::emit("music", {{"op", op}, {"file", file}});
}

std::string SoundFinder::find(const std::string& file) {
  std::string path = file.empty() ? std::string() : files::fullPathFor(file);
  // Only names without a path reach insert, whose second is true the first time. An empty name
  // skips the lookup and counts as missing.
  if (path.empty() && reported_.insert(file).second) {
    log("audio: sound file \"%s\" not found", file.c_str());
    trace::emit("missing_asset", {{"name", file}});
  }
  return path;
}

}  // namespace vz::audio_trace
