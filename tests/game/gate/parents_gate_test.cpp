// The parents' gate over a level-like screen: what a child does opens
// nothing, a grown-up's hold opens exactly the link asked for, the screen
// under the card hears nothing, and the build setting turns the gate off.
#include "game/gate/parents_gate.h"

#include <gtest/gtest.h>

#include <functional>
#include <set>

#include "engine/base/random.h"
#include "engine/scene/director.h"
#include "engine/scene/sprite.h"
#include "game/alerts/ring_alert_extra.h"
#include "game/app/build_settings.h"
#include "game/app/globals.h"
#include "game/app/screen_manager.h"
#include "support/game_fixture.h"
#include "support/plain_screen.h"
#include "support/scene_query.h"

using namespace testing_support;

namespace {

const std::string kDeveloperPage = build_settings::kDeveloperPageLink;

// Runs on a plain screen whose more-games button leads to the gate. The helpers read the gate
// through ParentsGate::shown(), so answerOnScreen, wrongAnswer and rightAnswer may only be called
// while a card is up.
class Gate : public GameFixture {
 protected:
  void SetUp() override {
    GameFixture::SetUp();
    host.online = true;  // the more-games button then opens the developer page
    ScreenManager::goToScene(PlainScreen::createScene());
    frames(2);
    screen = runningScreen<ScreenFrame>();
    ASSERT_NE(screen, nullptr);
  }
  // The level's more-games button: with the list not loaded, a link out.
  void askForTheDeveloperPage() {
    // Host calls and trace are both emptied, so nothingOpened() and lastGate() judge only what
    // follows this request.
    host.clear();
    clearTrace();
    tap({710 * screen->design.scaleX, 950 * screen->design.scaleY});
  }
  // An answer's position is relative to the card, so it is converted through the card to get the
  // point a finger has to touch.
  vz::Vec2 answerOnScreen(int i) const {
    ParentsGate* gate = ParentsGate::shown();
    return gate->card()->convertToWorldSpace(gate->answer(i)->position());
  }
  // The next place after the right one, wrapping round: with the right answer in place 2 this
  // gives (2 + 1) % 3 = 0.
  int wrongAnswer() const { return (ParentsGate::shown()->question().correct + 1) % 3; }
  int rightAnswer() const { return ParentsGate::shown()->question().correct; }
  void hold(vz::Vec2 at, double seconds) {
    touchDown(at);
    step(seconds);
    touchUp(at);
  }
  // Links leave in two ways, as a showMoreApps call to the host or as a traced open_url, and both
  // must be absent.
  bool nothingOpened() const {
    return host.count("showMoreApps") == 0 && traced("open_url").empty();
  }
  // Reads a field of the newest gate event, or gives an empty string when no gate was traced.
  std::string lastGate(const char* field) const {
    auto events = traced("gate");
    return events.empty() ? "" : events.back().get(field);
  }
  ScreenFrame* screen = nullptr;
};

TEST_F(Gate, AGrownUpHoldingTheRightAnswerOpensExactlyTheLinkWithTheSameHostCall) {
  askForTheDeveloperPage();
  ASSERT_NE(ParentsGate::shown(), nullptr);
  EXPECT_EQ(lastGate("op"), "shown");
  EXPECT_EQ(lastGate("link"), kDeveloperPage);
  EXPECT_TRUE(nothingOpened());
  step(0.5);
  vz::Vec2 right = answerOnScreen(rightAnswer());
  touchDown(right);
  // Stops 0.1 seconds short of the full hold to show that nothing opens early; the step after it
  // completes the time.
  step(ParentsGate::kHoldSeconds - 0.1);
  EXPECT_TRUE(nothingOpened());
  step(0.1);
  // The finger is still down here: the gate passes when the hold time is reached, not when the
  // finger lifts.
  EXPECT_EQ(ParentsGate::shown(), nullptr);
  EXPECT_EQ(lastGate("op"), "passed");
  ASSERT_EQ(host.count("showMoreApps"), 1u);
  EXPECT_EQ(host.argsOfLast("showMoreApps"), std::vector<std::string>{kDeveloperPage});
  // The lift arrives after the card has gone and must not disturb the screen that now gets the
  // touches.
  touchUp(right);

  // The game goes on: the screen takes touches again.
  tap({68 * screen->design.scaleX, 950 * screen->design.scaleY});
  EXPECT_TRUE(screen->drawerOpen);
}

// What a four-to-seven-year-old may do with the card: none of it opens
// anything. `up` says whether the card is still there afterwards, `why` how
// it went away.
struct ChildCase {
  const char* what;
  // Takes the base class because ChildAtTheGate is only declared further down; the gestures cast
  // back to it.
  std::function<void(Gate&)> gesture;
  bool up;
  const char* why;
};

// The helpers are protected in the fixtures, while the gestures are free lambdas and a free
// function. The using declarations make the helpers public so that those can call them.
class ChildAtTheGate : public Gate, public ::testing::WithParamInterface<ChildCase> {
 public:
  using Gate::answerOnScreen;
  using Gate::backKey;
  using Gate::hold;
  using Gate::rightAnswer;
  using Gate::step;
  using Gate::tap;
  using Gate::touchDown;
  using Gate::touchMove;
  using Gate::touchUp;
  using Gate::wrongAnswer;
};

TEST_P(ChildAtTheGate, OpensNothing) {
  const ChildCase& c = GetParam();
  askForTheDeveloperPage();
  ASSERT_NE(ParentsGate::shown(), nullptr);
  step(0.3);
  // The object passed is a ChildAtTheGate, which is what makes the static_cast inside the gestures
  // valid.
  c.gesture(*this);
  step(ParentsGate::kHoldSeconds + 1);  // anything pending has had its time
  EXPECT_TRUE(nothingOpened()) << c.what;
  EXPECT_EQ(ParentsGate::shown() != nullptr, c.up) << c.what;
  // A card that is still up has not been cancelled, so the reason is only compared when it has
  // gone.
  if (!c.up) {
    EXPECT_EQ(lastGate("op"), "cancelled") << c.what;
    EXPECT_EQ(lastGate("why"), c.why) << c.what;
  }
  EXPECT_FALSE(screen->drawerOpen) << c.what;  // the screen under it heard nothing
  EXPECT_TRUE(findAll<RingAlertExtra>(screen).empty()) << c.what;
}

// Quick taps land where a child would tap: the answers, the card, anywhere.
void burst(Gate& g, const std::function<vz::Vec2(vz::Random&)>& where) {
  auto& t = static_cast<ChildAtTheGate&>(g);
  // A fixed seed repeats the same taps on every run, so a failure can be reproduced.
  vz::Random random(2027);
  for (int i = 0; i < 40 && ParentsGate::shown(); ++i) {
    t.tap(where(random));
    t.step(0.05);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Gestures, ChildAtTheGate,
    ::testing::Values(
        ChildCase{"a single tap on the right answer",
                  [](Gate& g) {
                    auto& t = static_cast<ChildAtTheGate&>(g);
                    t.tap(t.answerOnScreen(t.rightAnswer()));
                  },
                  true, ""},
        ChildCase{"a burst of quick taps on the answers",
                  [](Gate& g) {
                    auto& t = static_cast<ChildAtTheGate&>(g);
                    burst(g, [&t](vz::Random& r) { return t.answerOnScreen(r.uniformInt(0, 2)); });
                  },
                  true, ""},
        ChildCase{"a burst of quick taps all over the screen",
                  [](Gate& g) {
                    // Points are spread over the whole visible size, so sooner or later one misses
                    // the card; that tap closes the gate and ends the burst.
                    burst(g, [](vz::Random& r) {
                      vz::Size s = vz::Director::shared().visibleSize();
                      return vz::Vec2(float(r.uniform01() * s.width),
                                      float(r.uniform01() * s.height));
                    });
                  },
                  false, "outside"},
        ChildCase{"the right answer held too short, twice",
                  [](Gate& g) {
                    auto& t = static_cast<ChildAtTheGate&>(g);
                    // Two presses, each ending 0.3 seconds early: the time of the first must not
                    // be carried over to the second.
                    for (int i = 0; i < 2; ++i) {
                      t.hold(t.answerOnScreen(t.rightAnswer()), ParentsGate::kHoldSeconds - 0.3);
                      t.step(0.1);
                    }
                  },
                  true, ""},
        ChildCase{"the right answer held, the finger sliding off",
                  [](Gate& g) {
                    auto& t = static_cast<ChildAtTheGate&>(g);
                    vz::Vec2 at = t.answerOnScreen(t.rightAnswer());
                    t.touchDown(at);
                    t.step(1.0);
                    // Moves 150 units up, off the answer, and then stays down for a full hold
                    // time, so time spent away from the answer must not count.
                    t.touchMove({at.x, at.y + 150});
                    t.step(ParentsGate::kHoldSeconds);
                    t.touchUp({at.x, at.y + 150});
                  },
                  true, ""},
        ChildCase{"a wrong answer held to the end",
                  [](Gate& g) {
                    auto& t = static_cast<ChildAtTheGate&>(g);
                    // Held past the full time, so the refusal comes from the wrong number and not
                    // from a short press.
                    t.hold(t.answerOnScreen(t.wrongAnswer()), ParentsGate::kHoldSeconds + 0.1);
                  },
                  false, "wrong"},
        ChildCase{"the close button",
                  [](Gate& g) {
                    auto& t = static_cast<ChildAtTheGate&>(g);
                    t.tap(screenCentre(ParentsGate::shown()->closeButton()));
                  },
                  false, "close"},
        ChildCase{"the back key", [](Gate& g) { static_cast<ChildAtTheGate&>(g).backKey(); }, false,
                  "back"},
        ChildCase{"a tap on the menu button beside the card",
                  [](Gate& g) {
                    auto& t = static_cast<ChildAtTheGate&>(g);
                    vz::Size s = vz::Director::shared().visibleSize();
                    // Scales the menu button's design point to the screen: at 1536 by 2048, (68,
                    // 950) becomes (136, 1900). The tap must close the card without also opening
                    // the drawer beneath it.
                    t.tap({68 * s.width / 768, 950 * s.height / 1024});
                  },
                  false, "outside"}),
    [](const ::testing::TestParamInfo<ChildCase>& info) { return std::to_string(info.index); });

TEST_F(Gate, AScreenChangeTakesTheGateAwayUnopened) {
  askForTheDeveloperPage();
  ASSERT_NE(ParentsGate::shown(), nullptr);
  step(0.5);
  // The finger goes down on the right answer and stays there, so the screen changes in the middle
  // of a hold that would otherwise pass.
  touchDown(answerOnScreen(rightAnswer()));
  step(0.5);
  ScreenManager::goToScene(PlainScreen::createScene());
  // Long enough for the interrupted hold to have run out, had it survived the change.
  step(ParentsGate::kHoldSeconds + 1);
  EXPECT_TRUE(nothingOpened());
  EXPECT_EQ(lastGate("op"), "cancelled");
  EXPECT_EQ(lastGate("why"), "left");
}

TEST_F(Gate, OneGateAtATime) {
  askForTheDeveloperPage();
  ParentsGate* first = ParentsGate::shown();
  ASSERT_NE(first, nullptr);
  // A second request while a card is up is dropped, not queued: the first card stays, and passing
  // it opens only the first link.
  ParentsGate::openURL("https://vizedavere.example/privacy");
  EXPECT_EQ(ParentsGate::shown(), first);
  EXPECT_EQ(gateAsked(), std::vector<std::string>{kDeveloperPage});
  ASSERT_TRUE(passParentsGate());
  EXPECT_TRUE(traced("open_url").empty());
  EXPECT_EQ(host.count("showMoreApps"), 1u);
}

// A host that gates links itself builds the game with the gate off: every
// link opens at once, with the same call, and no gate is traced.
TEST_F(Gate, OffByTheBuildSettingLinksOpenAsBefore) {
  // The gate is on by default; this is checked before the test turns it off.
  EXPECT_EQ(ParentsGateOn, true);
  ParentsGateOn = false;
  askForTheDeveloperPage();
  EXPECT_EQ(ParentsGate::shown(), nullptr);
  EXPECT_TRUE(traced("gate").empty());
  EXPECT_EQ(host.argsOfLast("showMoreApps"), std::vector<std::string>{kDeveloperPage});
  // The other kind of link has to skip the gate as well, so both ways out are tried.
  ParentsGate::openURL("https://vizedavere.example/privacy");
  ASSERT_EQ(traced("open_url").size(), 1u);
  EXPECT_EQ(traced("open_url")[0].get("url"), "https://vizedavere.example/privacy");
}

// The card is drawn for every screen: whole on screen, not stretched (the
// round answers stay round), and a gap between the answers.
TEST_F(Gate, TheCardFitsEverySizeUnstretched) {
  for (vz::Size size : {vz::Size{768, 1024}, {1080, 2340}, {720, 1280}, {1024, 768}}) {
    // Set before the scene is built, so that the screen and the card are laid out for this size.
    vz::Director::shared().setVisibleSize(size);
    ScreenManager::goToScene(PlainScreen::createScene());
    frames(2);
    ParentsGate::showMoreApps(kDeveloperPage);
    ParentsGate* gate = ParentsGate::shown();
    ASSERT_NE(gate, nullptr);
    step(0.5);
    vz::Rect card = gate->card()->boundingBox();
    EXPECT_GE(card.origin.x, 0) << size.width;
    EXPECT_GE(card.origin.y, 0) << size.width;
    EXPECT_LE(card.origin.x + card.size.width, size.width) << size.width;
    EXPECT_LE(card.origin.y + card.size.height, size.height) << size.width;
    EXPECT_FLOAT_EQ(gate->card()->scaleX(), gate->card()->scaleY());
    // Distance between the centres of two neighbouring answers, measured on the screen.
    float apart = answerOnScreen(1).x - answerOnScreen(0).x;
    // The box is in the card's own units, so it is multiplied by the card's scale to compare with
    // the distance above: a width of 100 at scale 1.5 covers 150 on screen.
    float wide = gate->answer(0)->boundingBox().size.width * gate->card()->scaleX();
    EXPECT_GT(apart, wide) << size.width;  // a gap between neighbouring answers
    // Closes this card; only one can be up at a time, so the next size could not open its own.
    backKey();
  }
}

TEST(GateQuestionTest, ARightAnswerAndTwoDifferentNearMisses) {
  vz::Random random(7);
  std::set<int> places;
  // Questions are random, so the rules are checked on 500 draws from a fixed seed.
  for (int i = 0; i < 500; ++i) {
    GateQuestion q = GateQuestion::draw(random);
    for (int factor : {q.a, q.b}) {
      ASSERT_GE(factor, 4);
      ASSERT_LE(factor, 9);
      // The factors left are 4, 6, 7, 8 and 9, so the right answer lies between 16 and 81.
      ASSERT_NE(factor, 5);
    }
    ASSERT_EQ(q.answers[q.correct], q.a * q.b);
    // A set drops duplicates, so a size of three proves that all the answers differ.
    std::set<int> distinct(q.answers.begin(), q.answers.end());
    ASSERT_EQ(distinct.size(), 3u) << q.text();
    for (int answer : q.answers) ASSERT_GT(answer, 0) << q.text();
    places.insert(q.correct);
  }
  EXPECT_EQ(places.size(), 3u);  // the right answer is not always in one place
  GateQuestion q;
  q.a = 6;
  q.b = 7;
  // The text is built from the two factors, joined by the multiplication sign U+00D7 and not by
  // the letter x.
  EXPECT_EQ(q.text(), "6 \u00D7 7 = ?");
}

}  // namespace
