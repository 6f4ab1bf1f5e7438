// The frame every screen shares: design factors, the menu drawer, the music
// toggle across screens, the popup handshake and the back key, driven by
// touches through the engine's input queue.
#include "game/frame/screen_frame.h"

#include <gtest/gtest.h>

#include "engine/platform/settings.h"
#include "engine/scene/director.h"
#include "engine/ui/menu.h"
#include "engine/ui/menu_item.h"
#include "game/alerts/ring_alert_extra.h"
#include "game/app/globals.h"
#include "game/app/screen_manager.h"
#include "support/game_fixture.h"
#include "support/plain_screen.h"
#include "support/scene_query.h"

using namespace testing_support;

namespace {

// Each test starts on a plain screen with the sound on and an empty list of audio calls, so effect
// counts begin at zero.
class Frame : public GameFixture {
 protected:
  void SetUp() override {
    GameFixture::SetUp();
    // Written before the scene is built, because a new screen takes its sound button picture from
    // this setting.
    vz::Settings::shared().setBool("isSound", true);
    ScreenManager::goToScene(PlainScreen::createScene());
    frames(2);
    screen = runningScreen<ScreenFrame>();
    // ASSERT leaves SetUp at once, so the test body does not run with a null screen.
    ASSERT_NE(screen, nullptr);
    audio->clearCalls();
  }
  // Turns a design x on the drawer's row into a screen point. The tests use x 68 for the menu
  // button, 178 for home and 288 for sound.
  vz::Vec2 drawer(float x) const {
    return {x * screen->design.scaleX, 950 * screen->design.scaleY};
  }
  ScreenFrame* screen = nullptr;
};

TEST_F(Frame, SecondTapOnTheMenuButtonDuringItsBounceIsLost) {
  tap(drawer(68));
  // Only 0.1 seconds after the first tap the button is still bouncing, so the next tap makes no
  // click and leaves the drawer open. The 0.3 seconds further down let the bounce end, and the
  // third tap closes it.
  step(0.1);
  tap(drawer(68));
  EXPECT_EQ(effectCount("button.mp3"), 1u);
  EXPECT_TRUE(screen->drawerOpen);
  step(0.3);
  tap(drawer(68));
  EXPECT_EQ(effectCount("button.mp3"), 2u);
  EXPECT_FALSE(screen->drawerOpen);
  // The two buttons are looked at only after the closing has had time to finish.
  step(0.3);
  EXPECT_FALSE(screen->homeButton->isVisible());
  EXPECT_FALSE(screen->soundButton->isVisible());
}

TEST_F(Frame, MutingCarriesToTheNextScreenAndUnmutingResumes) {
  tap(drawer(68));
  step(0.3);
  tap(drawer(288));  // the sound button, out of the drawer
  EXPECT_FALSE(vz::Settings::shared().getBool("isSound"));
  EXPECT_EQ(audio->musicState(), vz::RecordingAudio::MusicState::Paused);
  EXPECT_FLOAT_EQ(audio->effectsVolume(), 0.0f);

  step(0.5);
  tap(drawer(178));  // home: the title screen is built
  step(0.6);         // through the switch's fade
  auto* title = runningScreen<ScreenFrame>();
  ASSERT_NE(title, nullptr);
  ASSERT_NE(title, screen);
  EXPECT_EQ(title->soundButton->normalImage()->texture()->name(), "BT_Mute.png");
  EXPECT_NE(audio->musicState(), vz::RecordingAudio::MusicState::Playing);

  ScreenManager::goToScene(PlainScreen::createScene());  // another level
  step(0.6);
  auto* next = runningScreen<ScreenFrame>();
  ASSERT_NE(next, nullptr);
  EXPECT_EQ(next->soundButton->normalImage()->texture()->name(), "BT_Mute.png");

  audio->clearCalls();
  screen = next;
  tap(drawer(68));
  step(0.3);
  tap(drawer(288));
  EXPECT_TRUE(vz::Settings::shared().getBool("isSound"));
  EXPECT_EQ(audio->musicState(), vz::RecordingAudio::MusicState::Playing);
  bool resumed = false;
  for (const auto& c : audio->calls()) resumed |= c.op == vz::AudioCall::Op::ResumeMusic;
  EXPECT_TRUE(resumed);
  EXPECT_EQ(screen->soundButton->normalImage()->texture()->name(), "BT_Sound.png");
}

// The click of the toggle starts before the volume changes: muting still
// sounds it to its end, unmuting makes it while still muted.
TEST_F(Frame, TheToggleClickIsHeardWhenMutingAndNotWhenUnmuting) {
  // Walks all recorded calls and keeps the id of the latest click, then asks for the volume of
  // that one playback, which may differ from the overall effects volume.
  auto lastClickVolume = [this] {
    unsigned id = 0;
    for (const auto& c : audio->calls())
      if (c.op == vz::AudioCall::Op::PlayEffect && c.file == "button.mp3") id = c.id;
    return audio->effectVolume(id);
  };
  tap(drawer(68));
  step(0.3);
  tap(drawer(288));
  ASSERT_FLOAT_EQ(audio->effectsVolume(), 0.0f);
  EXPECT_FLOAT_EQ(lastClickVolume(), 1.0f);
  // Lets the sound button finish its animation; a tap made too early would be lost.
  step(0.5);
  tap(drawer(288));
  ASSERT_FLOAT_EQ(audio->effectsVolume(), 1.0f);
  EXPECT_FLOAT_EQ(lastClickVolume(), 0.0f);
}

TEST_F(Frame, BackKeyOpensOneExitQuestionAndItsCloseResumesTouches) {
  backKey();
  auto popups = findAll<RingAlertExtra>(screen);
  ASSERT_EQ(popups.size(), 1u);
  // The index names the question that is open; closing it sets the index back to 0.
  EXPECT_EQ(AlertIndexEx, 51);
  EXPECT_FALSE(screen->menuBar->isEnabled());
  EXPECT_FALSE(screen->touchListener->isEnabled());

  backKey();  // ignored: the menu bar is off while the popup is open
  EXPECT_EQ(findAll<RingAlertExtra>(screen).size(), 1u);

  // Gives the popup time to arrive, so that the position read for its dismiss button is the one
  // where the tap lands.
  step(1.0);
  RingAlertExtra* popup = popups.front();
  tap(screenCentre(popup->dismissButton));
  // The index falls back at the tap itself, while the popup is only gone after the wait below. By
  // then RingIndex has been consumed and the screen takes touches again.
  EXPECT_EQ(AlertIndexEx, 0);
  step(0.4);
  EXPECT_TRUE(findAll<RingAlertExtra>(screen).empty());
  EXPECT_EQ(RingIndex, 0);
  EXPECT_TRUE(screen->menuBar->isEnabled());
  EXPECT_TRUE(screen->touchListener->isEnabled());
  audio->clearCalls();
  // Enabled flags alone would not prove that touches arrive, so a real tap has to produce one
  // click.
  tap(drawer(68));
  EXPECT_EQ(effectCount("button.mp3"), 1u);
}

TEST_F(Frame, RingIndexWithNoPopupIsConsumedHarmlessly) {
  // Puts the screen in the state it has under a popup, without opening one. The next frame must
  // consume the index and still switch the menu bar back on.
  screen->TouchStatus(false);
  RingIndex = 20;
  frames(1);
  EXPECT_EQ(RingIndex, 0);
  EXPECT_TRUE(screen->menuBar->isEnabled());
}

// Offline the button still answers: its click and, for a moment, the sign
// that it needs the internet; nothing opens and the host is asked nothing
// but whether it is online (the banner strip's own calls aside).
TEST_F(Frame, MoreGamesOfflineAnswersWithTheClickAndTheOfflineSign) {
  host.online = false;
  host.clear();
  clearTrace();
  tap({710 * screen->design.scaleX, 950 * screen->design.scaleY});
  step(0.4);
  EXPECT_EQ(effectCount("button.mp3"), 1u);
  EXPECT_EQ(countShown(screen, "offline_sign.png"), 1u);
  step(2.0);
  EXPECT_EQ(countShown(screen, "offline_sign.png"), 0u);
  EXPECT_EQ(AlertIndex_MoreGame, 0);
  EXPECT_TRUE(gateAsked().empty());
  EXPECT_TRUE(traced("open_url").empty());
  for (const auto& call : host.calls)
    EXPECT_TRUE(call.method == "isConnected" || call.method == "hideAd" || call.method == "showAd")
        << call.method;
}

TEST_F(Frame, MoreGamesOnlineBeforeTheListLoadedOpensTheDeveloperPage) {
  host.online = true;
  tap({710 * screen->design.scaleX, 950 * screen->design.scaleY});
  // The tap alone only brings up the parents' gate with the link; the host is called after the
  // gate has been passed.
  EXPECT_EQ(gateAsked(), std::vector<std::string>{"market://search?q=pub:Vizedavere+Studio"});
  ASSERT_TRUE(passParentsGate());
  EXPECT_EQ(host.argsOfLast("showMoreApps"),
            std::vector<std::string>{"market://search?q=pub:Vizedavere+Studio"});
}

}  // namespace
