// The title screen as a player meets it, driven by touches and the clock:
// the loading bar's catching-up tick, play before and after it is ready, the
// rate button's double tap, the back key, the music toggle, the offline
// title and the featured badge on a second visit.
#include "game/screens/splash.h"

#include <gtest/gtest.h>

#include <cmath>

#include "engine/platform/settings.h"
#include "engine/scene/progress_bar.h"
#include "engine/scene/sprite.h"
#include "engine/ui/menu.h"
#include "engine/ui/menu_item.h"
#include "game/alerts/ring_alert_extra.h"
#include "game/app/build_settings.h"
#include "game/app/globals.h"
#include "game/app/screen_manager.h"
#include "support/game_fixture.h"
#include "support/scene_query.h"
#include "tests/game/promo/promo_fixture.h"

using namespace testing_support;

namespace {

// The same tick in seconds holds at every frame rate, so tests wait in game time and not in
// frames.
constexpr double kLoaded = 10.0;     // 1000 ticks of 0.01 s
constexpr double kPlayReady = 13.5;  // 3.5 s of arrival after loading

// Opens the title afresh for each test and leaves the clock at its start, so a test steps by
// kLoaded or kPlayReady from there.
class Title : public GameFixture {
 protected:
  void SetUp() override {
    GameFixture::SetUp();
    // Set before the screen opens: the mute test's first tap has to find the sound on for it to
    // switch off.
    vz::Settings::shared().setBool("isSound", true);
    ScreenManager::onSplash();
    title = runningScreen<Splash>();
    // A fatal failure here makes gtest skip the test body, so no test runs with a null title.
    ASSERT_NE(title, nullptr);
  }
  // Scene events traced so far. Tests compare two counts, since opening the title may have left
  // events of its own.
  size_t scenes() const { return traced("scene").size(); }
  // Points at the screen opened last; a test that calls onSplash again has to fetch it anew.
  Splash* title = nullptr;
};

// The parameter is the length of one frame in seconds.
class LoadingBar : public Title, public ::testing::WithParamInterface<double> {};

TEST_P(LoadingBar, FillsAfterAThousandTicksInAboutTenSecondsWhateverTheFrameRate) {
  double dt = GetParam();
  // Whole frames that end at or before 9.9 s. With dt 0.25 that is 39 frames, 9.75 s, and about
  // 975 ticks are expected.
  int before = static_cast<int>(std::floor((kLoaded - 0.1) / dt));
  frames(before, dt);
  ASSERT_NE(title->loadingLayer, nullptr);
  EXPECT_LT(title->loadingTicks, 1000);
  // The tolerance leaves room for a tick still pending and for rounding in the summed frame times.
  EXPECT_NEAR(title->loadingTicks, before * dt * 100, 1.5);
  // One frame more than needed carries the clock past 10 s: with dt 0.25 two frames reach 10.25 s.
  frames(static_cast<int>(std::ceil(0.1 / dt)) + 1, dt);
  EXPECT_EQ(title->loadingLayer, nullptr);
  // Exact on purpose: 10.25 s would be worth 1025 ticks, so this also checks that catching up
  // stops at 1000.
  EXPECT_EQ(title->loadingTicks, 1000);
}

// Each of these frames is longer than a 0.01 s tick, from under two ticks a frame at 60 a second
// to 25 at dt 0.25, so the bar has to catch up in all of them.
INSTANTIATE_TEST_SUITE_P(FrameRates, LoadingBar, ::testing::Values(1.0 / 60, 1.0 / 24, 0.1, 0.25));

TEST_F(Title, PlayDoesNothingBeforeItIsReadyThenStartsTheGame) {
  step(kLoaded + 2.8);  // the play button is growing in
  // With a scale above zero the tap has a button to land on, so its being ignored comes from the
  // title not being ready.
  ASSERT_GT(title->playButton->scale(), 0);
  size_t before = scenes();
  tap(screenCentre(title->playButton));
  step(0.5);
  EXPECT_EQ(effectCount("button.mp3"), 0u);
  EXPECT_EQ(scenes(), before);
  EXPECT_FALSE(title->playReady);

  // The clock goes from 13.3 s to 13.6 s, across the 13.5 s at which play becomes ready.
  step(0.3);
  ASSERT_TRUE(title->playReady);
  tap(screenCentre(title->playButton));
  EXPECT_EQ(effectCount("button.mp3"), 1u);
  // The flag and the menu change with the tap itself, while the new scene is checked only after
  // another 0.6 s.
  EXPECT_FALSE(isSplash);
  EXPECT_FALSE(title->menuBar->isEnabled());
  step(0.6);
  EXPECT_EQ(scenes(), before + 1);
  EXPECT_EQ(LevelNumber, 1);
}

TEST_F(Title, TheRateButtonTakesOneOfTwoQuickTaps) {
  // Taken once and used for all three taps, the first of them while the loading bar is still
  // filling.
  vz::Vec2 rate = screenCentre(title->rateUsButton);
  tap(rate);
  step(0.1);
  tap(rate);
  step(0.4);
  EXPECT_EQ(effectCount("button.mp3"), 1u);
  EXPECT_EQ(gateAsked().size(), 1u);
  // The store page is asked of the host only once the parents' gate is passed, so the count is
  // checked after it.
  ASSERT_TRUE(passParentsGate());
  EXPECT_EQ(host.count("showMoreApps"), 1u);
  EXPECT_EQ(host.argsOfLast("showMoreApps"),
            std::vector<std::string>{build_settings::kThisGameStoreLink});
  // The guard against double taps must wear off: a later tap asks the gate again and reaches the
  // host a second time.
  tap(rate);
  step(0.4);
  ASSERT_TRUE(passParentsGate());
  EXPECT_EQ(host.count("showMoreApps"), 2u);
}

TEST_F(Title, BackKeyAsksToLeaveOnlyOncePlayIsReady) {
  backKey();
  EXPECT_TRUE(findAll<RingAlertExtra>(title).empty());
  step(kPlayReady + 0.1);
  // Drops what start-up and the first back key recorded, so the counts and the order below belong
  // to the second key press alone.
  host.clear();
  clearTrace();
  backKey();
  EXPECT_EQ(findAll<RingAlertExtra>(title).size(), 1u);
  EXPECT_EQ(AlertIndexEx, 51);
  EXPECT_EQ(host.count("isAvailAd"), 1u);
  EXPECT_FALSE(title->menuBar->isEnabled());
  // The click comes first, then the question to the host.
  std::vector<std::string> order;
  // Both kinds of event come from one trace, which keeps their order; the filter leaves out other
  // sounds and host calls.
  for (const auto& e : traced({"sound", "host"}))
    if (e.get("file") == "button.mp3" || e.get("call") == "isAvailAd")
      order.push_back(e.ev == "sound" ? e.get("file") : e.get("call"));
  EXPECT_EQ(order, (std::vector<std::string>{"button.mp3", "isAvailAd"}));
}

TEST_F(Title, OnASecondVisitADismissedQuestionGivesTheTouchesBack) {
  step(kPlayReady + 0.1);
  tap(screenCentre(title->playButton));
  step(1.0);  // in Level 1
  ScreenManager::onSplash();
  // The first title was left for Level 1, so the old pointer must not be used for the new screen.
  title = runningScreen<Splash>();
  ASSERT_NE(title, nullptr);
  step(kPlayReady + 0.1);
  backKey();
  auto questions = findAll<RingAlertExtra>(title);
  ASSERT_EQ(questions.size(), 1u);
  step(1.0);
  tap(screenCentre(questions.front()->dismissButton));
  step(1.0);
  EXPECT_TRUE(findAll<RingAlertExtra>(title).empty());
  // The question switches the menu off while it is up; this checks that dismissing it switches the
  // menu on again, also when globals still hold values from the first visit.
  EXPECT_TRUE(title->menuBar->isEnabled());
}

TEST_F(Title, MutingSilencesClicksAndUnmutingRestartsTheTune) {
  step(kPlayReady + 0.1);
  vz::Vec2 sound = screenCentre(title->soundButton);
  tap(sound);
  EXPECT_FALSE(vz::Settings::shared().getBool("isSound"));
  EXPECT_FLOAT_EQ(audio->effectsVolume(), 0.0f);
  EXPECT_EQ(audio->musicState(), vz::RecordingAudio::MusicState::Paused);
  step(0.5);
  // Forgets the calls made by opening the title and by muting, so a PlayMusic found below can come
  // only from unmuting.
  audio->clearCalls();
  tap(sound);
  EXPECT_TRUE(vz::Settings::shared().getBool("isSound"));
  EXPECT_FLOAT_EQ(audio->effectsVolume(), 1.0f);
  bool restarted = false, resumed = false;
  for (const auto& c : audio->calls()) {
    restarted |= c.op == vz::AudioCall::Op::PlayMusic;
    resumed |= c.op == vz::AudioCall::Op::ResumeMusic;
  }
  EXPECT_TRUE(restarted);
  EXPECT_FALSE(resumed);
}

TEST_F(Title, OfflineSendsNoRequestAndTheMoreGamesButtonAnswersWithTheOfflineSign) {
  step(kPlayReady + 0.1);
  // The trace is not cleared first, so this covers everything since the title opened.
  EXPECT_TRUE(traced("http").empty());
  EXPECT_FALSE(title->newGameBadge->isVisible());
  EXPECT_TRUE(title->menuBar->isEnabled());
  tap(screenCentre(title->moreGamesButton));
  step(0.5);
  EXPECT_EQ(effectCount("button.mp3"), 1u);
  EXPECT_EQ(countShown(title, "offline_sign.png"), 1u);
  EXPECT_TRUE(gateAsked().empty());
  EXPECT_TRUE(traced("open_url").empty());
  EXPECT_EQ(host.count("showMoreApps"), 0u);
  EXPECT_EQ(AlertIndex_MoreGame, 0);
  // Checked again because the tap on the button must not send a request either.
  EXPECT_TRUE(traced("http").empty());
}

// Opens no screen here, so that a test can set the service's answers before the title asks for
// them.
class TitleOnline : public promo_test::PromoFixture {};

TEST_F(TitleOnline, TheBadgeShowsAtOnceOnASecondVisitAndOpensTheFeaturedGame) {
  // An empty poster list keeps a poster from covering the title and its badge.
  server.answer(promo_test::kPosterPath, "[]");
  ScreenManager::onSplash();
  ASSERT_TRUE(runUntil([] { return isNewGameTextureLoaded; }));
  EXPECT_TRUE(runningScreen<Splash>()->newGameBadge->isVisible());

  ScreenManager::onSplash();  // back from a level
  // A single frame is too short to rely on a new download: the badge has to come from the texture
  // already held in the global.
  frames(1);
  auto* title = runningScreen<Splash>();
  EXPECT_TRUE(title->newGameBadge->isVisible());
  EXPECT_EQ(title->newGameIcon->texture(), webNewGameTexture);
  settle();
  // Counts the requests of both visits together, so a second fetch by the new title would make it
  // 2.
  EXPECT_EQ(server.requests(promo_test::kFeaturedPath), 1);

  step(kPlayReady + 0.1);
  tap(screenCentre(title->newGameBadge));
  tap(screenCentre(title->newGameBadge));  // the second within 0.3 s is lost
  step(0.4);
  EXPECT_EQ(gateAsked().size(), 1u);
  ASSERT_TRUE(passParentsGate());
  EXPECT_EQ(host.count("showMoreApps"), 1u);
  EXPECT_EQ(host.argsOfLast("showMoreApps"),
            std::vector<std::string>{"market://details?id=featured"});
}

}  // namespace
