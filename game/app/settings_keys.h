// Keys of the stored settings. The numbered keys put the number in decimal
// with no leading zeros right after the name ("V4VC_PlayVideo7").
#pragma once

#include <string>

namespace settings_keys {

inline constexpr const char* kIsFirstTime = "isFirstTime";
inline constexpr const char* kIsSound = "isSound";
inline constexpr const char* kGetPosterTurnIndex = "getPosterTurnIndex";
inline constexpr const char* kLastPosterWas = "lastPosterWas";

// Poster turn n, 1 to 5: the picture of poster n is in "webPoster<n>.png".
inline std::string isWebPosterLoadedInCache(int n) {
  return "isWebPosterLoadedInCache" + std::to_string(n);
}
// Poster turn n: the store link of the game that poster n advertises.
inline std::string webPosterGameLink(int n) { return "webPosterGameLink" + std::to_string(n); }
// Rewarded video for item n watched since the app started.
inline std::string playVideo(int n) { return "V4VC_PlayVideo" + std::to_string(n); }

}  // namespace settings_keys
