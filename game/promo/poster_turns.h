// The poster rotation and its cache: turns 1 to 5, each with its own cached
// picture "webPoster<n>.png", cache flag and game link in the stored settings.
#pragma once

#include <string>

namespace promo {

inline constexpr int kPosterTurns = 5;

// The stored turn; a value outside 1..5 (never written, damaged) reads as 1.
int currentPosterTurn();
// "webPoster<turn>.png" (a bare name in the writable directory).
std::string posterFileName(int turn);
bool isPosterCached(int turn);
// The player closed the title-screen poster of `turn`: its cache flag is set,
// it becomes the last poster and the rotation moves on (5 wraps to 1).
void closePosterTurn(int turn);

}  // namespace promo
