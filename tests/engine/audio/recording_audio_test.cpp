/*
 * Exercises the audio back end that records calls, along with the lookup of the current back end.
 * Requests go in through the player's methods and are checked in three places: the trace lines
 * gathered by a listener, the list of recorded calls, and the state the player reports, such as
 * music, looping effects and volumes. Search paths, trace listeners and the log setting are shared
 * by the whole process, so the fixture sets them before each test and puts them back afterwards.
 */
#include "engine/audio/recording/recording_audio.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/base/log.h"
#include "engine/base/trace.h"
#include "engine/platform/files.h"

namespace vz {
namespace {

// VZ_SOURCE_DIR must be a string literal, as it is joined to the path at compile time. The folder
// supplies beep.mp3; the tests for missing files use names that must not be found in it.
const char* kDataDir = VZ_SOURCE_DIR "/tests/engine/audio/data";

// Collects the trace lines the back end writes, as "ev field=value ...".
class RecordingAudioTest : public ::testing::Test {
 protected:
  void SetUp() override {
    setLogToStderr(false);
    // Paths left by another test could make a missing file turn up, so the list is emptied before
    // the one folder is added.
    files::clearSearchPaths();
    files::addSearchPath(kDataDir);
    listener_ = trace::addListener([this](const trace::Event& e) {
      // Log messages arrive as trace events too and would mix with the lines the tests compare.
      if (e.ev == "log") return;
      std::string line = e.ev;
      // The fixed key order makes the text independent of the order in which an event got its
      // fields. Fields an event lacks are left out, so a stop of all effects is just its event
      // name. Pitch, pan and gain are not picked up here and are checked through calls() instead.
      for (const char* key : {"file", "loop", "op", "name"})
        if (e.has(key)) line += std::string(" ") + key + "=" + e.get(key);
      lines_.push_back(line);
    });
  }
  void TearDown() override {
    // The listener captured this, so it has to go before the fixture is destroyed, or the next
    // event would write into dead memory.
    trace::removeListener(listener_);
    files::clearSearchPaths();
    setLogToStderr(true);
  }

  RecordingAudio audio_;
  std::vector<std::string> lines_;
  // The id from addListener(), needed to take the same listener off again.
  int listener_ = 0;
};

// Pause, resume and stop are given no name, yet their lines carry beep.mp3: the player has to
// remember which music it was last told to play.
TEST_F(RecordingAudioTest, TracesEveryRequestOfTheGame) {
  audio_.playMusic("beep.mp3", true);
  audio_.playEffect("beep.mp3", false, 1, 0, 1);
  audio_.playEffect("beep.mp3", true, 1, 0, 1);
  audio_.pauseMusic();
  audio_.resumeMusic();
  audio_.stopAllEffects();
  audio_.stopMusic();
  EXPECT_EQ(lines_, (std::vector<std::string>{
                        "music file=beep.mp3 op=play",
                        "sound file=beep.mp3 loop=false",
                        "sound file=beep.mp3 loop=true",
                        "music file=beep.mp3 op=pause",
                        "music file=beep.mp3 op=resume",
                        "sound_stop_all",
                        "music file=beep.mp3 op=stop",
                    }));
}

TEST_F(RecordingAudioTest, PausedMusicIsNotPlaying) {
  struct Step {
    void (*call)(RecordingAudio&);
    bool playing;
    RecordingAudio::MusicState state;
  };
  using S = RecordingAudio::MusicState;
  // The steps run on one player and each starts from the state the one before left, so their order
  // matters. Resuming brings back paused music only, never stopped music, and a second pause
  // changes nothing.
  const Step steps[] = {
      {[](RecordingAudio& a) { a.resumeMusic(); }, false, S::Stopped},  // nothing to resume
      {[](RecordingAudio& a) { a.pauseMusic(); }, false, S::Stopped},
      {[](RecordingAudio& a) { a.playMusic("beep.mp3", true); }, true, S::Playing},
      {[](RecordingAudio& a) { a.pauseMusic(); }, false, S::Paused},
      {[](RecordingAudio& a) { a.pauseMusic(); }, false, S::Paused},
      {[](RecordingAudio& a) { a.resumeMusic(); }, true, S::Playing},
      {[](RecordingAudio& a) { a.stopMusic(); }, false, S::Stopped},
      {[](RecordingAudio& a) { a.resumeMusic(); }, false, S::Stopped},
  };
  int i = 0;
  for (const Step& s : steps) {
    s.call(audio_);
    EXPECT_EQ(audio_.isMusicPlaying(), s.playing) << "step " << i;
    EXPECT_EQ(audio_.musicState(), s.state) << "step " << i;
    ++i;
  }
  // The loop flag given to playMusic() outlasts the stop.
  EXPECT_TRUE(audio_.musicLoops());
}

// An id of 0 means that nothing was started, so a played effect must get another one. The one-shot
// counts among the effects played but not among the looping ones, and stopping a loop does not
// take it off the list of effects played.
TEST_F(RecordingAudioTest, LoopingEffectsRunUntilStopped) {
  unsigned once = audio_.playEffect("beep.mp3", false, 1, 0, 1);
  unsigned a = audio_.playEffect("beep.mp3", true, 1, 0, 1);
  unsigned b = audio_.playEffect("beep.mp3", true, 1, 0, 1);
  EXPECT_NE(once, 0u);
  EXPECT_NE(a, b);
  EXPECT_EQ(audio_.loopingEffects().size(), 2u);
  audio_.stopEffect(a);
  EXPECT_EQ(audio_.loopingEffects().size(), 1u);
  audio_.stopAllEffects();
  EXPECT_TRUE(audio_.loopingEffects().empty());
  EXPECT_EQ(audio_.effectsPlayed().size(), 3u);
}

TEST_F(RecordingAudioTest, MissingFileIsReportedOnceAndDoesNotPlay) {
  EXPECT_EQ(audio_.playEffect("nowhere.mp3", true, 1, 0, 1), 0u);
  // The second request for the same file still writes its sound line but no second missing_asset
  // line. A different name, as with the music below, gets a report of its own.
  EXPECT_EQ(audio_.playEffect("nowhere.mp3", false, 1, 0, 1), 0u);
  audio_.playMusic("nomusic.mp3", true);
  EXPECT_FALSE(audio_.isMusicPlaying());
  EXPECT_TRUE(audio_.loopingEffects().empty());
  EXPECT_EQ(lines_, (std::vector<std::string>{
                        "sound file=nowhere.mp3 loop=true",
                        "missing_asset name=nowhere.mp3",
                        "sound file=nowhere.mp3 loop=false",
                        "music file=nomusic.mp3 op=play",
                        "missing_asset name=nomusic.mp3",
                    }));
  // The calls are recorded all the same.
  EXPECT_EQ(audio_.calls().size(), 3u);
}

TEST_F(RecordingAudioTest, RecordsArgumentsAndClampsTheVolume) {
  audio_.playEffect("beep.mp3", false, 1.5f, -0.5f, 0.25f);
  // The volume is held between 0 and 1, so 3 becomes 1 and -1 becomes 0.
  audio_.setEffectsVolume(3);
  EXPECT_EQ(audio_.effectsVolume(), 1);
  audio_.setEffectsVolume(-1);
  EXPECT_EQ(audio_.effectsVolume(), 0);
  audio_.pauseAllEffects();
  EXPECT_TRUE(audio_.effectsPaused());
  audio_.resumeAllEffects();
  EXPECT_FALSE(audio_.effectsPaused());
  const AudioCall& play = audio_.calls().at(0);
  EXPECT_EQ(play.op, AudioCall::Op::PlayEffect);
  EXPECT_EQ(play.pitch, 1.5f);
  EXPECT_EQ(play.pan, -0.5f);
  EXPECT_EQ(play.gain, 0.25f);
  // One play, two volume changes, a pause and a resume make five; the getters called in between
  // are not recorded.
  EXPECT_EQ(audio_.calls().size(), 5u);
}

// The volume an effect plays at: a one-shot keeps what it started at (the
// mute click stays heard), a loop follows each change.
TEST_F(RecordingAudioTest, OneShotsKeepTheVolumeTheyStartedAtAndLoopsFollowIt) {
  unsigned click = audio_.playEffect("beep.mp3", false, 1, 0, 1);
  unsigned quiet = audio_.playEffect("beep.mp3", false, 1, 0, 0.5f);
  unsigned loop = audio_.playEffect("beep.mp3", true, 1, 0, 0.5f);
  audio_.setEffectsVolume(0);
  unsigned muted = audio_.playEffect("beep.mp3", false, 1, 0, 1);
  // A recorded call holds the volume that results, not just the gain asked for: gain 1 at effects
  // volume 0 is 0.
  EXPECT_EQ(audio_.calls().back().volume, 0);
  struct Expect {
    unsigned id;
    float whileMuted, afterUnmuting;
  };
  // The loop follows gain times effects volume: 0.5 * 0 = 0 while muted, then 0.5 * 1 = 0.5. The
  // one-shot begun while muted stays silent for good, and id 0, which belongs to no effect, reads
  // 0.
  const Expect effects[] = {
      {click, 1, 1}, {quiet, 0.5f, 0.5f}, {loop, 0, 0.5f}, {muted, 0, 0}, {0, 0, 0}};
  for (const auto& e : effects) EXPECT_FLOAT_EQ(audio_.effectVolume(e.id), e.whileMuted) << e.id;
  audio_.setEffectsVolume(1);
  for (const auto& e : effects) EXPECT_FLOAT_EQ(audio_.effectVolume(e.id), e.afterUnmuting) << e.id;
  audio_.stopEffect(loop);
  // A loop that has been stopped no longer has a volume, although the effects volume is back at 1.
  EXPECT_FLOAT_EQ(audio_.effectVolume(loop), 0);
}

TEST(AudioBackendTest, DefaultIsRecordingAndNullRestoresIt) {
  ASSERT_NE(recordingAudio(), nullptr);
  // Marks the current player with a volume other than the default, so that the check at the end
  // can tell a new player from the old one.
  audio().setEffectsVolume(0.5f);
  setAudioBackend(nullptr);
  ASSERT_NE(recordingAudio(), nullptr);
  EXPECT_EQ(audio().effectsVolume(), 1);  // a fresh player
}

}  // namespace
}  // namespace vz
