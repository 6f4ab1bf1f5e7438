// What every audio back end reports: the trace lines of the game's audio
// requests, and the lookup of a sound file by name with one log line (and one
// `missing_asset` trace) per missing name.
#pragma once

#include <set>
#include <string>

namespace vz::audio_trace {

// volume: what the effect starts at (effects volume times its gain).
void sound(const std::string& file, bool loop, float volume);
void stopAll();
// op: "play", "pause", "resume" or "stop".
void music(const char* op, const std::string& file);

// Finds sound files by bare name; remembers which names it has reported.
class SoundFinder {
 public:
  // The full path, or "" (logged and traced the first time for a name).
  std::string find(const std::string& file);

 private:
  std::set<std::string> reported_;
};

}  // namespace vz::audio_trace
