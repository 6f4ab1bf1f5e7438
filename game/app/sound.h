// The game's sound calls: effects once, centred, at full gain; the one
// background tune.
#pragma once

#include <string>

namespace sfx {

constexpr const char* kMusic = "bg_Vuzezadod.mp3";
constexpr const char* kButton = "button.mp3";

unsigned play(const std::string& file, bool loop = false);
void stopAll();
// Starts the tune looping from the beginning.
void startMusic();

}  // namespace sfx
