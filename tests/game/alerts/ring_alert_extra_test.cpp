// The alert popup's three forms over a running screen, driven by touches.
#include "game/alerts/ring_alert_extra.h"

#include <gtest/gtest.h>

#include "engine/scene/director.h"
#include "engine/scene/sprite.h"
#include "engine/ui/menu.h"
#include "game/app/globals.h"
#include "game/app/screen_manager.h"
#include "game/frame/screen_frame.h"
#include "support/game_fixture.h"
#include "support/plain_screen.h"
#include "support/scene_query.h"

using namespace testing_support;

namespace {

// Each test starts on a freshly built plain screen, with the audio calls and the trace emptied
// afterwards, so that what it counts comes from the popup. A test sets the globals the popup
// reads, calls open(), moves time on with step() and taps, then looks at sounds, trace, host calls
// and globals.
class Alert : public GameFixture {
 protected:
  void SetUp() override {
    GameFixture::SetUp();
    ScreenManager::goToScene(PlainScreen::createScene());
    frames(2);
    screen = runningScreen<ScreenFrame>();
    // A fatal failure in SetUp keeps the test body from running, so no test goes on with a null
    // screen.
    ASSERT_NE(screen, nullptr);
    audio->clearCalls();
    clearTrace();
  }
  // Mode 31 is the story, 3 the social panel and 51 the exit question. The mode travels in a
  // global, so it is set before create(). The screen's own touches go off here and come back when
  // its poll consumes RingIndex. The returned pointer owns nothing: it dangles once the popup has
  // removed itself.
  RingAlertExtra* open(int mode, int z) {
    AlertIndexEx = mode;
    auto popup = RingAlertExtra::create();
    screen->TouchStatus(false);
    screen->addChild(popup, z);
    return popup.get();
  }
  bool stillOpen() const { return !findAll<RingAlertExtra>(screen).empty(); }
  size_t opened(const std::string& url) const {
    size_t n = 0;
    // Adds 1 for each trace entry whose url matches in full, query string included.
    for (const auto& e : traced("open_url")) n += e.get("url") == url;
    return n;
  }
  ScreenFrame* screen = nullptr;
};

TEST_F(Alert, StoryForLevelThreePlaysItsSoundsAndClosesItselfAt5_25s) {
  LevelNumber = 3;
  RingAlertExtra* story = open(31, 55);
  // The story's picture is recognised by its size, compared with a fresh sprite of the file
  // expected for level 3.
  EXPECT_EQ(story->alertPicture->children().front()->contentSize(),
            vz::Sprite::create("mac_story_3.png")->contentSize());
  step(0.2);
  EXPECT_TRUE(effects().empty());
  step(0.1);
  EXPECT_EQ(effects(), std::vector<std::string>{"popup_open.mp3"});
  step(0.5);
  EXPECT_EQ(effects(), (std::vector<std::string>{"popup_open.mp3", "mac_vocal3.mp3"}));
  tap({384, 512});  // taps are ignored
  // 0.8 s have passed before the tap, and the tap takes two frames, so this stops at 5.1 s, just
  // short of the close at 5.25 s; the next step reaches 5.3 s.
  step(5.1 - 0.8 - 2.0 / 60);
  EXPECT_TRUE(stillOpen());
  step(0.2);
  EXPECT_FALSE(stillOpen());
  EXPECT_EQ(AlertIndexEx, 0);
  EXPECT_EQ(RingIndex, 0);  // consumed by the screen's poll
  EXPECT_TRUE(screen->menuBar->isEnabled());
}

TEST_F(Alert, StoryTurnsTheBannerStripOffOnlyWhileItIsOpen) {
  ASSERT_FALSE(AdManage);  // a level-like screen shows the strip
  LevelNumber = 1;
  open(31, 55);
  EXPECT_TRUE(AdManage);
  step(5.4);
  EXPECT_FALSE(stillOpen());
  EXPECT_FALSE(AdManage);
}

TEST_F(Alert, SocialPanelIgnoresTapsWhileAppearingAndForHalfASecondAfterALink) {
  RingAlertExtra* panel = open(3, 105);
  EXPECT_EQ(effects(), std::vector<std::string>{"popup_open.mp3"});
  step(1.0);  // still growing in (1.3 s)
  tap(screenCentre(panel->socialButtons[0]));
  EXPECT_TRUE(gateAsked().empty());
  step(0.4);
  tap(screenCentre(panel->socialButtons[0]));
  // 0.45 s is still inside the half second before the link acts; the next 0.1 s passes it. Even
  // then only the parents' gate is asked, and the page opens once that is passed.
  step(0.45);
  EXPECT_TRUE(gateAsked().empty());  // after 0.5 s
  step(0.1);
  EXPECT_EQ(gateAsked(), std::vector<std::string>{"https://vizedavere.example/facebook"});
  EXPECT_EQ(opened("https://vizedavere.example/facebook"), 0u);
  ASSERT_TRUE(passParentsGate());
  EXPECT_EQ(opened("https://vizedavere.example/facebook"), 1u);
  tap(screenCentre(panel->socialButtons[2]));
  step(0.6);
  ASSERT_TRUE(passParentsGate());
  EXPECT_EQ(opened("https://vizedavere.example/youtube?sub_confirmation=1"), 1u);
  EXPECT_TRUE(stillOpen());
}

TEST_F(Alert, SocialTapBetweenTheButtonsDoesNothing) {
  RingAlertExtra* panel = open(3, 105);
  step(1.5);
  vz::Vec2 a = screenCentre(panel->socialButtons[0]);
  vz::Vec2 b = screenCentre(panel->socialButtons[1]);
  audio->clearCalls();
  // Halfway between two button centres and 120 design units higher, scaled as the stage is.
  tap({(a.x + b.x) / 2, a.y + 120 * panel->design.scaleMin});
  step(1.0);
  EXPECT_TRUE(effects().empty());
  EXPECT_TRUE(traced("open_url").empty());
}

TEST_F(Alert, SocialCloseTakesNoMoreTapsAndRemovesThePanel1_9sLater) {
  RingAlertExtra* panel = open(3, 105);
  step(1.5);
  tap(screenCentre(panel->dismissButton));
  vz::Vec2 facebook = screenCentre(panel->socialButtons[0]);
  step(0.2);
  tap(facebook);
  // With the 0.2 s and the tap's two frames this makes about 1.83 s since the close, so the panel
  // is still there; another 0.2 s takes it past 1.9 s.
  step(1.6);
  EXPECT_TRUE(stillOpen());
  step(0.2);
  EXPECT_FALSE(stillOpen());
  EXPECT_TRUE(traced("open_url").empty());
}

TEST_F(Alert, ExitQuestionInALevelHasThreeButtonsAndLeavesForTheTitle) {
  // A non-zero indexScene gives the form with the rate button; with 0 that button is null and
  // another picture is used.
  indexScene = 1;
  RingAlertExtra* q = open(51, 101);
  EXPECT_EQ(q->alertPicture->texture()->name(), "Alert_Exit.png");
  ASSERT_NE(q->rateButton, nullptr);
  step(1.0);
  tap(screenCentre(q->rateButton));
  EXPECT_EQ(host.count("showMoreApps"), 0u);
  ASSERT_TRUE(passParentsGate());
  EXPECT_EQ(host.count("showMoreApps"), 1u);
  EXPECT_TRUE(stillOpen());
  tap(screenCentre(q->leaveButton));
  step(0.6);  // through the switch's fade
  // The switch may have freed the old screen, so its pointer is only compared here, not followed.
  auto* title = runningScreen<ScreenFrame>();
  EXPECT_NE(title, screen);  // the title screen was built anew
}

TEST_F(Alert, ExitQuestionOnTheTitleQuitsAtOnceWithoutAnAdvertisement) {
  indexScene = 0;
  // isAvail picks the way out: false ends the director directly, true leaves the closing to the
  // host.
  isAvail = false;
  RingAlertExtra* q = open(51, 101);
  EXPECT_EQ(q->alertPicture->texture()->name(), "Alert_Exit2.png");
  EXPECT_EQ(q->rateButton, nullptr);
  step(1.0);
  tap(screenCentre(q->leaveButton));
  EXPECT_TRUE(vz::Director::shared().shouldEnd());
  EXPECT_EQ(host.count("loadAdmob"), 0u);
}

TEST_F(Alert, ExitQuestionOnTheTitleHandsOverToTheHostWithAnAdvertisement) {
  indexScene = 0;
  isAvail = true;
  RingAlertExtra* q = open(51, 101);
  step(1.0);
  // Drops the calls made while the question opened, so the counts below belong to the leave tap.
  host.clear();
  tap(screenCentre(q->leaveButton));
  EXPECT_FALSE(vz::Director::shared().shouldEnd());
  EXPECT_FALSE(isAvail);
  ASSERT_EQ(host.count("setValueForCheckScreen"), 1u);
  EXPECT_EQ(host.argsOfLast("setValueForCheckScreen"), std::vector<std::string>{"closeApp"});
  EXPECT_EQ(host.count("loadAdmob"), 1u);
  EXPECT_GT(host.calls.size(), 0u);
  // The host has to be told "closeApp" before the advertisement loads, so loadAdmob must come
  // last.
  EXPECT_EQ(host.calls.back().method, "loadAdmob");
  step(1.0);
  EXPECT_TRUE(stillOpen());
}

TEST_F(Alert, DismissedQuestionIgnoresTapsBeforeItDisappears) {
  indexScene = 1;
  RingAlertExtra* q = open(51, 101);
  step(1.0);
  // Read before the close tap, while the question still stands in its resting place.
  vz::Vec2 rate = screenCentre(q->rateButton);
  tap(screenCentre(q->dismissButton));
  tap(rate);
  EXPECT_EQ(host.count("showMoreApps"), 0u);
  step(0.3);
  EXPECT_FALSE(stillOpen());
}

// Two popups up at once (the exit question opened over the social panel):
// each answers as what it is. Closing the panel must leave the question
// working; before, the panel took the question's mode and its close
// answered for the question, which then ignored every tap.
TEST_F(Alert, AnExitQuestionOverTheSocialPanelStillAnswersOnceThePanelHasClosed) {
  indexScene = 0;
  RingAlertExtra* panel = open(3, 105);
  step(1.5);
  vz::Vec2 panelClose = screenCentre(panel->dismissButton);
  RingAlertExtra* q = open(51, 110);
  step(1.0);
  vz::Vec2 no = screenCentre(q->dismissButton);
  // If the two close buttons coincided, the tap meant for the panel would land on the question
  // above it and the test would prove nothing.
  ASSERT_NE(no, panelClose);
  tap(panelClose);
  step(2.0);
  ASSERT_EQ(findAll<RingAlertExtra>(screen).size(), 1u) << "the panel did not close";
  tap(no);
  step(0.3);
  EXPECT_FALSE(stillOpen()) << "the exit question ignored its No";
  EXPECT_FALSE(vz::Director::shared().shouldEnd());
}

}  // namespace
