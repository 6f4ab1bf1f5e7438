// Every sound decodes (through the same mixer library the game plays it with),
// is not silent, is about as loud as the rest and small; the sounds the game
// loops loop without a click.
#include <SDL.h>
#include <SDL_mixer.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <numbers>
#include <set>

#include "asset_files.h"
#include "sound_samples.h"

namespace vz::asset_check {
namespace {

namespace fs = std::filesystem;

constexpr int kRate = 44100;
constexpr const char* kMusic = "bg_Vuzezadod.mp3";

// The sounds the game plays looping: pours, falling macaroni, the oven, music.
const char* const kLoopedSounds[] = {
    "pouring_juice.mp3", "add_powder.mp3", "whoo_came.mp3", "oven_workingEnd.mp3", kMusic,
};

class Sounds : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    ASSERT_EQ(SDL_Init(SDL_INIT_AUDIO), 0) << SDL_GetError();
    Mix_Init(MIX_INIT_MP3);
    ASSERT_EQ(Mix_OpenAudio(kRate, AUDIO_S16SYS, 1, 1024), 0) << Mix_GetError();
    int rate = 0, channels = 0;
    Uint16 format = 0;
    Mix_QuerySpec(&rate, &format, &channels);
    ASSERT_TRUE(rate == kRate && format == AUDIO_S16SYS && channels == 1)
        << "the mixer did not open mono 16 bit at " << kRate;
  }
  static void TearDownTestSuite() {
    Mix_CloseAudio();
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
  }

  // Every sound the game names, and any other sound that was built.
  static std::vector<std::string> soundNames() {
    std::set<std::string> names;
    for (const auto& name : gameAssetNames())
      if (fs::path(name).extension() == ".mp3") names.insert(name);
    for (const auto& name : builtNamesWith(".mp3")) names.insert(name);
    return {names.begin(), names.end()};
  }

  // The samples the mixer decodes from the file; empty when it cannot.
  static Samples decode(const std::string& name) {
    Mix_Chunk* chunk = Mix_LoadWAV((assetDir() / name).c_str());
    if (!chunk) return {};
    const auto* first = reinterpret_cast<const int16_t*>(chunk->abuf);
    Samples samples(first, first + chunk->alen / sizeof(int16_t));
    Mix_FreeChunk(chunk);
    return samples;
  }
};

TEST_F(Sounds, EverySoundDecodesAndIsNotSilent) {
  std::vector<std::string> faults;
  for (const auto& name : soundNames()) {
    Samples samples = decode(name);
    if (samples.empty())
      faults.push_back(name + ": does not decode (" + Mix_GetError() + ")");
    else if (samples.size() < kRate / 20)
      faults.push_back(name + ": shorter than 50 ms");
    else if (rmsDb(samples) < -35)
      faults.push_back(name + ": silent or nearly (" + std::to_string(rmsDb(samples)) + " dB)");
  }
  EXPECT_TRUE(faults.empty()) << listed(faults);
}

TEST_F(Sounds, NoSoundIsMuchLouderThanTheRestNorClips) {
  std::vector<std::pair<double, std::string>> levels;
  std::vector<std::string> faults;
  for (const auto& name : soundNames()) {
    Samples samples = decode(name);
    if (samples.empty()) continue;
    levels.emplace_back(rmsDb(samples), name);
    if (peakDb(samples) > -0.1) faults.push_back(name + ": clips");
  }
  ASSERT_FALSE(levels.empty());
  std::sort(levels.begin(), levels.end());
  double median = levels[levels.size() / 2].first;
  for (const auto& [level, name] : levels)
    if (level > median + 4)
      faults.push_back(name + ": " + std::to_string(level) + " dB, the sounds' median is " +
                       std::to_string(median) + " dB");
  EXPECT_TRUE(faults.empty()) << listed(faults);
}

TEST_F(Sounds, EffectsStaySmallAndTheTuneFitsItsLength) {
  std::vector<std::string> faults;
  for (const auto& name : builtNamesWith(".mp3")) {
    auto bytes = fs::file_size(assetDir() / name);
    auto limit = name == kMusic ? 1024u * 1024u : 50u * 1024u;
    if (bytes >= limit)
      faults.push_back(name + ": " + std::to_string(bytes) + " bytes, limit " +
                       std::to_string(limit));
  }
  EXPECT_TRUE(faults.empty()) << listed(faults);
  double seconds = double(decode(kMusic).size()) / kRate;
  EXPECT_GE(seconds, 20.0);
  EXPECT_LE(seconds, 40.0);
}

// A story board holds the middle of the screen for 4 s after its voice starts,
// then leaves, and the level's first hint follows: a longer voice would run on
// over the hint.
TEST_F(Sounds, StoryVoicesEndWhileTheirBoardIsShown) {
  constexpr double kBoardShownSeconds = 4.0;
  for (int level = 1; level <= 4; ++level) {
    std::string name = "mac_vocal" + std::to_string(level) + ".mp3";
    Samples samples = decode(name);
    ASSERT_FALSE(samples.empty()) << name << " does not decode";
    EXPECT_LE(double(samples.size()) / kRate, kBoardShownSeconds) << name;
  }
}

TEST_F(Sounds, LoopedSoundsLoopWithoutAClick) {
  for (const char* name : kLoopedSounds) {
    Samples samples = decode(name);
    ASSERT_FALSE(samples.empty()) << name << " does not decode";
    EXPECT_EQ(loopFault(samples, kRate), "") << name;
  }
}

// The loop check itself tells a seamless loop from ones that would click.
TEST(LoopCheck, TellsSeamlessLoopsFromClickingOnes) {
  auto sine = [](double cycles, size_t n, size_t silentTail) {
    Samples s(n + silentTail, 0);
    for (size_t i = 0; i < n; ++i)
      s[i] = int16_t(12000 * std::sin(2 * std::numbers::pi * cycles * double(i) / double(n)));
    return s;
  };
  struct Case {
    const char* what;
    Samples samples;
    bool clicks;
  };
  const Case cases[] = {
      {"whole cycles of a tone", sine(441, kRate, 0), false},
      {"a tone cut at a crest", sine(440.25, kRate, 0), true},
      {"whole cycles, then a silent gap", sine(441, kRate, kRate / 10), true},
  };
  for (const auto& c : cases) EXPECT_EQ(loopFault(c.samples, kRate) != "", c.clicks) << c.what;
}

}  // namespace
}  // namespace vz::asset_check
