/*
 * Runs the SDL_mixer back end against real sound files, one written by the test itself and one MP3
 * from the test data. The fixture first picks SDL's dummy driver, so no sound card is needed, then
 * makes the files findable and only then opens the player. The tests go on to check effect ids,
 * caching, volumes and the music state, and how the player takes bad files and calls after its
 * end.
 */
#include "engine/audio/sdl_mixer/sdl_mixer_audio.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/base/log.h"
#include "engine/platform/files.h"

namespace vz {
namespace {

namespace fs = std::filesystem;

constexpr double kTwoPi = 6.283185307179586;

// WAV numbers are stored low byte first, whatever the machine's own order: 0x1234 becomes 34 12.
// put32() builds on this by writing the low half first.
void put16(std::vector<uint8_t>& b, uint16_t v) {
  b.push_back(v & 0xff);
  b.push_back(v >> 8);
}
void put32(std::vector<uint8_t>& b, uint32_t v) {
  put16(b, v & 0xffff);
  put16(b, v >> 16);
}

// A mono 16-bit WAV of a 440 Hz tone.
std::vector<uint8_t> toneWav(float seconds) {
  const uint32_t rate = 22050;
  // For 0.3 s this gives 6615 samples, hence 13230 bytes of sound at two bytes each.
  const auto samples = static_cast<uint32_t>(seconds * rate);
  std::vector<uint8_t> b = {'R', 'I', 'F', 'F'};
  // The size of all that follows this field: 4 bytes for WAVE, 8 + 16 for the format chunk and 8
  // for the head of the data chunk make 36, plus the samples.
  put32(b, 36 + samples * 2);
  for (char c : std::string("WAVEfmt ")) b.push_back(c);
  // The length of the six format fields below: 2 + 2 + 4 + 4 + 2 + 2 bytes.
  put32(b, 16);
  put16(b, 1);  // PCM
  put16(b, 1);  // mono
  put32(b, rate);
  // Bytes per second, then bytes per sample frame, then bits per sample; they must agree with the
  // mono 16-bit layout.
  put32(b, rate * 2);
  put16(b, 2);
  put16(b, 16);
  for (char c : std::string("data")) b.push_back(c);
  put32(b, samples * 2);
  // The sine goes through int16_t first because turning a negative double straight into an
  // unsigned type is undefined; the second cast just keeps the bits.
  for (uint32_t i = 0; i < samples; ++i)
    put16(b, static_cast<uint16_t>(static_cast<int16_t>(8000 * std::sin(i * kTwoPi * 440 / rate))));
  return b;
}

class SdlMixerAudioTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The last argument 0 leaves a driver already set in the environment alone. This has to come
    // before open(), which starts the audio.
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    setLogToStderr(false);
    // The process id keeps test processes running side by side out of each other's folder.
    dir_ = fs::temp_directory_path() / ("vz_audio_" + std::to_string(getpid()));
    fs::create_directories(dir_);
    auto wav = toneWav(0.3f);
    ASSERT_TRUE(files::writeFileAtomic((dir_ / "tone.wav").string(), wav));
    files::clearSearchPaths();
    files::addSearchPath(dir_.string());
    files::addSearchPath(VZ_SOURCE_DIR "/tests/engine/audio/data");
    audio_ = SdlMixerAudio::open();
    ASSERT_NE(audio_, nullptr) << "the dummy audio driver must open";
  }
  void TearDown() override {
    // The player is closed while its files and search paths still exist.
    audio_.reset();
    files::clearSearchPaths();
    fs::remove_all(dir_);
    setLogToStderr(true);
  }
  fs::path dir_;
  std::unique_ptr<SdlMixerAudio> audio_;
};

TEST_F(SdlMixerAudioTest, PlaysGeneratedAndMp3EffectsCachedByName) {
  unsigned a = audio_->playEffect("tone.wav", false, 1, 0, 1);
  unsigned b = audio_->playEffect("tone.wav", true, 1, -1, 0.5f);
  unsigned c = audio_->playEffect("beep.mp3", false, 1, 1, 1);
  EXPECT_NE(a, 0u);
  EXPECT_NE(b, 0u);
  EXPECT_NE(c, 0u);
  EXPECT_NE(a, b);
  // Three plays of two files leave two cached sounds; the two plays of tone.wav share one but have
  // ids of their own.
  EXPECT_EQ(audio_->cachedEffectCount(), 2u);
  audio_->setEffectsVolume(0.3f);
  EXPECT_FLOAT_EQ(audio_->effectsVolume(), 0.3f);
  audio_->pauseAllEffects();
  audio_->resumeAllEffects();
  audio_->stopEffect(b);
  audio_->stopAllEffects();
}

// On the mixer's channels too: a one-shot keeps the volume it started at, a
// loop follows each change of the effects volume.
TEST_F(SdlMixerAudioTest, OneShotsKeepTheVolumeTheyStartedAtAndLoopsFollowIt) {
  unsigned click = audio_->playEffect("tone.wav", false, 1, 0, 1);
  unsigned loop = audio_->playEffect("tone.wav", true, 1, 0, 0.5f);
  audio_->setEffectsVolume(0);
  unsigned muted = audio_->playEffect("tone.wav", false, 1, 0, 1);
  // SDL_mixer keeps volumes as whole steps up to 128, so a value read back may be slightly off and
  // is compared with a tolerance.
  EXPECT_NEAR(audio_->effectVolume(click), 1, 0.01);
  EXPECT_NEAR(audio_->effectVolume(loop), 0, 0.01);
  EXPECT_NEAR(audio_->effectVolume(muted), 0, 0.01);
  audio_->setEffectsVolume(1);
  EXPECT_NEAR(audio_->effectVolume(click), 1, 0.01);
  EXPECT_NEAR(audio_->effectVolume(loop), 0.5, 0.01);
  EXPECT_NEAR(audio_->effectVolume(muted), 0, 0.01);
}

TEST_F(SdlMixerAudioTest, PausedMusicIsNotPlaying) {
  EXPECT_FALSE(audio_->isMusicPlaying());
  audio_->playMusic("beep.mp3", true);
  EXPECT_TRUE(audio_->isMusicPlaying());
  audio_->pauseMusic();
  EXPECT_FALSE(audio_->isMusicPlaying());
  audio_->resumeMusic();
  EXPECT_TRUE(audio_->isMusicPlaying());
  audio_->stopMusic();
  EXPECT_FALSE(audio_->isMusicPlaying());
  // Stopped music is gone for good: resume has nothing to bring back.
  audio_->resumeMusic();
  EXPECT_FALSE(audio_->isMusicPlaying());
}

TEST_F(SdlMixerAudioTest, MissingOrBrokenFilesDoNotPlay) {
  // This file is found but cannot be decoded, unlike nowhere.mp3, which is not found at all. Both
  // must end in id 0 or silent music. The 11 is the length of the text without its closing zero.
  ASSERT_TRUE(files::writeFileAtomic((dir_ / "broken.mp3").string(), "not a sound", 11));
  EXPECT_EQ(audio_->playEffect("nowhere.mp3", false, 1, 0, 1), 0u);
  EXPECT_EQ(audio_->playEffect("broken.mp3", false, 1, 0, 1), 0u);
  audio_->playMusic("nowhere.mp3", true);
  EXPECT_FALSE(audio_->isMusicPlaying());
  audio_->playMusic("broken.mp3", true);
  EXPECT_FALSE(audio_->isMusicPlaying());
  // Pause and resume after a failed start must not make the player claim that music is playing.
  audio_->pauseMusic();
  audio_->resumeMusic();
  EXPECT_FALSE(audio_->isMusicPlaying());
}

TEST_F(SdlMixerAudioTest, CallsAfterEndAreHarmless) {
  audio_->playMusic("beep.mp3", true);
  // Ends the player while music is still running. Later plays return 0 and a second end() does
  // nothing more; TearDown() then destroys the player that was already ended.
  audio_->end();
  EXPECT_FALSE(audio_->isMusicPlaying());
  EXPECT_EQ(audio_->playEffect("tone.wav", false, 1, 0, 1), 0u);
  audio_->stopAllEffects();
  audio_->end();
}

}  // namespace
}  // namespace vz
