// Launch, stored settings, orientation, background and foreground.
#include <gtest/gtest.h>

#include "engine/base/trace.h"
#include "engine/platform/settings.h"
#include "engine/scene/director.h"
#include "game/app/game_application.h"
#include "game/app/globals.h"
#include "support/game_fixture.h"

using testing_support::GameFixture;

namespace {

class Launch : public GameFixture {
 protected:
  // Collects the keys of the traced settings in trace order, which lets the tests check the
  // sequence of writes and not just the final values.
  std::vector<std::string> settingKeys() const {
    std::vector<std::string> keys;
    for (const auto& e : traced("setting")) keys.push_back(e.get("key"));
    return keys;
  }
  GameApplication app;
};

TEST_F(Launch, FirstRunStoresItsSettingsInOrderAndPlaysMusic) {
  ASSERT_TRUE(app.applicationDidFinishLaunching());
  auto keys = settingKeys();
  // Three single settings come first, then the video keys numbered 0 to 40, which makes 41. The
  // check has to be an ASSERT because the lines below index up to keys[43].
  ASSERT_GE(keys.size(), 3u + 41u);
  EXPECT_EQ(keys[0], "getPosterTurnIndex");
  EXPECT_EQ(keys[1], "isSound");
  EXPECT_EQ(keys[2], "isFirstTime");
  for (int n = 0; n <= 40; ++n) EXPECT_EQ(keys[3 + n], "V4VC_PlayVideo" + std::to_string(n));

  auto& s = vz::Settings::shared();
  // The flag reads true once the first run is over: a stored true makes the next launch skip the
  // first-run defaults.
  EXPECT_TRUE(s.getBool("isFirstTime"));
  EXPECT_TRUE(s.getBool("isSound"));
  EXPECT_EQ(s.getInt("getPosterTurnIndex"), 1);
  EXPECT_FLOAT_EQ(loading_Rate, 0.2f);
  frames(2);
  EXPECT_EQ(audio->musicState(), vz::RecordingAudio::MusicState::Playing);
  EXPECT_EQ(audio->musicFile(), "bg_Vuzezadod.mp3");
  EXPECT_TRUE(audio->musicLoops());
}

TEST_F(Launch, SecondRunKeepsAMutedGameMutedAndResetsTheVideoKeys) {
  auto& s = vz::Settings::shared();
  s.setBool("isFirstTime", true);
  s.setBool("isSound", false);
  s.setInt("getPosterTurnIndex", 4);
  s.setBool("V4VC_PlayVideo1", true);
  // The four writes above are traced too, so they are dropped here and only the keys written by
  // the launch remain.
  clearTrace();

  ASSERT_TRUE(app.applicationDidFinishLaunching());
  // With a start position of 0, rfind can only match at the very beginning, so the result 0 means
  // that the key starts with the prefix.
  for (const auto& key : settingKeys()) EXPECT_EQ(key.rfind("V4VC_PlayVideo", 0), 0u) << key;
  EXPECT_FALSE(s.getBool("isSound"));
  EXPECT_EQ(s.getInt("getPosterTurnIndex"), 4);
  EXPECT_FALSE(s.getBool("V4VC_PlayVideo1"));
  frames(2);
  EXPECT_NE(audio->musicState(), vz::RecordingAudio::MusicState::Playing);
}

struct OrientationCase {
  float width, height;
  int orientation;
  const char* line;
};

// Launch is already a test fixture, so only the parameter interface is added; TestWithParam would
// bring in a second Test base.
class Orientation : public Launch, public ::testing::WithParamInterface<OrientationCase> {};

TEST_P(Orientation, ComesFromTheVisibleSize) {
  const auto& c = GetParam();
  // Has to come before the launch, which is when the orientation is worked out.
  vz::Director::shared().setVisibleSize({c.width, c.height});
  app.applicationDidFinishLaunching();
  EXPECT_EQ(deviceOrientation, c.orientation);
  bool logged = false;
  // Other messages may be logged too, so one matching line anywhere in the log is enough.
  for (const auto& e : traced("log")) logged |= e.get("msg") == c.line;
  EXPECT_TRUE(logged) << c.line;
}

// The square case fixes the tie: 800 by 800 counts as portrait, so landscape needs a width greater
// than the height.
INSTANTIATE_TEST_SUITE_P(Sizes, Orientation,
                         ::testing::Values(OrientationCase{768, 1024, 2, "Portrait"},
                                           OrientationCase{1024, 768, 1, "Landscape"},
                                           OrientationCase{800, 800, 2, "Portrait"}),
                         [](const auto& info) {
                           // Test names may not contain a dot, which a float would bring in, so
                           // the sizes are cast to int first, giving for example 768x1024.
                           return std::to_string(static_cast<int>(info.param.width)) + "x" +
                                  std::to_string(static_cast<int>(info.param.height));
                         });

TEST_F(Launch, BackgroundStopsTheLoopAndPausesEverything) {
  app.applicationDidFinishLaunching();
  frames(2);
  app.applicationDidEnterBackground();
  EXPECT_FALSE(vz::Director::shared().isAnimating());
  EXPECT_EQ(audio->musicState(), vz::RecordingAudio::MusicState::Paused);
  EXPECT_TRUE(audio->effectsPaused());
  double before = vz::Director::shared().gameTime();
  // Frames asked for while the loop is stopped must not move the game clock.
  frames(10);
  EXPECT_DOUBLE_EQ(vz::Director::shared().gameTime(), before);
}

TEST_F(Launch, ForegroundWithSoundOnPlaysTheMusicAgainButNotTheEffects) {
  app.applicationDidFinishLaunching();
  frames(2);
  app.applicationDidEnterBackground();
  app.applicationWillEnterForeground();
  EXPECT_TRUE(vz::Director::shared().isAnimating());
  EXPECT_EQ(audio->musicState(), vz::RecordingAudio::MusicState::Playing);
  // Paused music does not count as playing, so the tune starts again.
  EXPECT_EQ(audio->calls().back().op, vz::AudioCall::Op::PlayMusic);
  // Only the music comes back; effects paused on entering the background stay paused.
  EXPECT_TRUE(audio->effectsPaused());
}

TEST_F(Launch, ForegroundResumesMusicTheAudioPlayerStillReportsPlaying) {
  app.applicationDidFinishLaunching();
  frames(2);
  app.applicationWillEnterForeground();  // no pause in between
  EXPECT_EQ(audio->calls().back().op, vz::AudioCall::Op::ResumeMusic);
}

TEST_F(Launch, ForegroundRestartsMusicThatIsNotPlaying) {
  app.applicationDidFinishLaunching();
  frames(2);
  // Stopped, not paused: there is nothing to resume, so the file has to be played from the start.
  audio->stopMusic();
  app.applicationWillEnterForeground();
  EXPECT_EQ(audio->calls().back().op, vz::AudioCall::Op::PlayMusic);
  EXPECT_EQ(audio->musicFile(), "bg_Vuzezadod.mp3");
}

TEST_F(Launch, ForegroundWithSoundOffKeepsTheMusicPaused) {
  // Marks the first run as done. Otherwise the launch would store its defaults and turn the sound
  // on again, overwriting the next line.
  vz::Settings::shared().setBool("isFirstTime", true);
  vz::Settings::shared().setBool("isSound", false);
  app.applicationDidFinishLaunching();
  frames(2);
  app.applicationDidEnterBackground();
  app.applicationWillEnterForeground();
  EXPECT_NE(audio->musicState(), vz::RecordingAudio::MusicState::Playing);
}

}  // namespace
