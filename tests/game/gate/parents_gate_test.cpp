// The parents' gate over a level-like screen: what a child does opens
// nothing, a grown-up typing the digits asked for opens exactly the link,
// wrong answers look wrong and three in a row rest the gate for a minute,
// the screen under the card hears nothing, and the build setting turns the
// gate off.
#include "game/gate/parents_gate.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <set>

#include "engine/base/random.h"
#include "engine/event/event_dispatcher.h"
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

// A measured figure: printed, and with VZ_GATE_FIGURES added to that file.
void figure(const std::string& line) {
  std::printf("%s\n", line.c_str());
  if (const char* path = std::getenv("VZ_GATE_FIGURES"))
    std::ofstream(path, std::ios::app) << line << "\n";
}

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
    host.clear();
    clearTrace();
    tap({710 * screen->design.scaleX, 950 * screen->design.scaleY});
  }
  static ParentsGate* gate() { return ParentsGate::shown(); }
  // The digit the answer wants at position `i`, and one it does not want.
  static int rightDigit(int i = 0) { return gate()->question().digits[i]; }
  static int wrongDigit(int i = 0) { return (rightDigit(i) + 1) % 10; }
  void press(int digit) { tap(gate()->keyOnScreen(digit)); }
  void typeAnswer(const std::string& digits) {
    for (char d : digits) press(d - '0');
  }
  std::string wrongAnswer() const {
    std::string a = gate()->question().answer();
    a.back() = static_cast<char>('0' + (a.back() - '0' + 1) % 10);
    return a;
  }
  // A finger other than the fixture's own (which is finger 0).
  void finger(vz::TouchPhase phase, int id, vz::Vec2 at) {
    vz::Director::shared().eventDispatcher().queueTouch(phase, id, at);
    frames(1);
  }
  bool nothingOpened() const {
    return host.count("showMoreApps") == 0 && traced("open_url").empty();
  }
  std::string lastGate(const char* field) const {
    auto events = traced("gate");
    return events.empty() ? "" : events.back().get(field);
  }
  ScreenFrame* screen = nullptr;
};

TEST_F(Gate, AGrownUpTypingTheDigitsOpensExactlyTheLinkWithTheSameHostCall) {
  askForTheDeveloperPage();
  ASSERT_NE(gate(), nullptr);
  EXPECT_EQ(lastGate("op"), "shown");
  EXPECT_EQ(lastGate("link"), kDeveloperPage);
  EXPECT_EQ(lastGate("question"), gate()->question().words());
  EXPECT_TRUE(nothingOpened());
  step(0.5);
  std::string answer = gate()->question().answer();
  typeAnswer(answer.substr(0, 3));
  EXPECT_EQ(gate()->typed(), answer.substr(0, 3));
  EXPECT_TRUE(nothingOpened());
  press(answer[3] - '0');
  EXPECT_EQ(gate(), nullptr);
  EXPECT_EQ(lastGate("op"), "passed");
  ASSERT_EQ(host.count("showMoreApps"), 1u);
  EXPECT_EQ(host.argsOfLast("showMoreApps"), std::vector<std::string>{kDeveloperPage});

  // The game goes on: the screen takes touches again.
  tap({68 * screen->design.scaleX, 950 * screen->design.scaleY});
  EXPECT_TRUE(screen->drawerOpen);
  EXPECT_EQ(host.count("showMoreApps"), 1u);
}

// A grown-up as a script: two seconds to read the four words, then a tap a
// third of a second for each digit. Well inside ten seconds.
TEST_F(Gate, AScriptedGrownUpPassesInUnderTenSeconds) {
  for (vz::Size size : {vz::Size{768, 1024}, {1080, 2340}}) {
    vz::Director::shared().setVisibleSize(size);
    ScreenManager::goToScene(PlainScreen::createScene());
    frames(2);
    clearTrace();
    ParentsGate::showMoreApps(kDeveloperPage);
    ASSERT_NE(gate(), nullptr);
    double shownAt = vz::Director::shared().gameTime();
    step(2.0);
    for (char d : gate()->question().answer()) {
      press(d - '0');
      step(0.3);
    }
    EXPECT_EQ(gate(), nullptr) << size.width;
    double took = traced("gate").back().t - shownAt;
    EXPECT_EQ(lastGate("op"), "passed");
    EXPECT_LT(took, 10.0);
    char line[160];
    std::snprintf(line, sizeof line,
                  "scripted grown-up at %gx%g (2 s to read, a digit each 0.3 s): passed %.2f s "
                  "after the gate showed",
                  size.width, size.height, took);
    figure(line);
  }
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

class ChildAtTheGate : public Gate, public ::testing::WithParamInterface<ChildCase> {
 public:
  using Gate::backKey;
  using Gate::finger;
  using Gate::press;
  using Gate::step;
  using Gate::tap;
  using Gate::touchDown;
  using Gate::touchMove;
  using Gate::touchUp;
  using Gate::typeAnswer;
  using Gate::wrongAnswer;
};

TEST_P(ChildAtTheGate, OpensNothing) {
  const ChildCase& c = GetParam();
  askForTheDeveloperPage();
  ASSERT_NE(gate(), nullptr);
  step(0.3);
  c.gesture(*this);
  step(ParentsGate::kWrongShownSeconds + 1);  // anything pending has had its time
  EXPECT_TRUE(nothingOpened()) << c.what;
  EXPECT_EQ(gate() != nullptr, c.up) << c.what;
  for (const auto& e : traced("gate")) EXPECT_NE(e.get("op"), "passed") << c.what;
  if (!c.up) {
    EXPECT_EQ(lastGate("op"), "cancelled") << c.what;
    EXPECT_EQ(lastGate("why"), c.why) << c.what;
  }
  EXPECT_FALSE(screen->drawerOpen) << c.what;  // the screen under it heard nothing
  EXPECT_TRUE(findAll<RingAlertExtra>(screen).empty()) << c.what;
}

ChildAtTheGate& as(Gate& g) { return static_cast<ChildAtTheGate&>(g); }

// Quick taps land where a child would tap: the keys, the card, anywhere.
void burst(Gate& g, const std::function<vz::Vec2(vz::Random&)>& where, int taps = 40) {
  vz::Random random(2027);
  for (int i = 0; i < taps && ParentsGate::shown(); ++i) {
    as(g).tap(where(random));
    as(g).step(0.05);
  }
}
vz::Vec2 anyKey(vz::Random& r) { return ParentsGate::shown()->keyOnScreen(r.uniformInt(0, 9)); }

INSTANTIATE_TEST_SUITE_P(
    Gestures, ChildAtTheGate,
    ::testing::Values(ChildCase{"a single tap on the first right digit",
                                [](Gate& g) {
                                  as(g).press(ParentsGate::shown()->question().digits[0]);
                                },
                                true, ""},
                      ChildCase{"a burst of quick taps on the keys (it rests after three tries)",
                                [](Gate& g) { burst(g, anyKey, 60); }, true, ""},
                      ChildCase{"the same key over and over",
                                [](Gate& g) {
                                  for (int i = 0; i < 20; ++i) as(g).press(7);
                                },
                                true, ""},
                      ChildCase{"a burst of quick taps all over the screen",
                                [](Gate& g) {
                                  burst(g, [](vz::Random& r) {
                                    vz::Size s = vz::Director::shared().visibleSize();
                                    return vz::Vec2(float(r.uniform01() * s.width),
                                                    float(r.uniform01() * s.height));
                                  });
                                },
                                false, "outside"},
                      ChildCase{"every key held for seconds, one after the other",
                                [](Gate& g) {
                                  for (int d = 0; d < 10 && ParentsGate::shown(); ++d) {
                                    vz::Vec2 at = ParentsGate::shown()->keyOnScreen(d);
                                    as(g).touchDown(at);
                                    as(g).step(2.5);
                                    as(g).touchUp(at);
                                  }
                                },
                                true, ""},
                      ChildCase{"the right digits pressed and slid off before lifting",
                                [](Gate& g) {
                                  for (char d : ParentsGate::shown()->question().answer()) {
                                    vz::Vec2 at = ParentsGate::shown()->keyOnScreen(d - '0');
                                    as(g).touchDown(at);
                                    as(g).touchMove({at.x, at.y + 300});
                                    as(g).touchUp({at.x, at.y + 300});
                                  }
                                },
                                true, ""},
                      ChildCase{"a second finger taps the right digits while the first is held",
                                [](Gate& g) {
                                  ParentsGate* gate = ParentsGate::shown();
                                  vz::Vec2 held = gate->keyOnScreen(0);
                                  as(g).finger(vz::TouchPhase::Began, 3, held);
                                  for (char d : gate->question().answer())
                                    as(g).tap(gate->keyOnScreen(d - '0'));
                                  as(g).finger(vz::TouchPhase::Moved, 3, held + vz::Vec2{0, 400});
                                  as(g).finger(vz::TouchPhase::Ended, 3, held + vz::Vec2{0, 400});
                                },
                                true, ""},
                      ChildCase{"a wrong answer typed to the end",
                                [](Gate& g) { as(g).typeAnswer(as(g).wrongAnswer()); }, true, ""},
                      ChildCase{"a third wrong answer, then the close button before the rest shows",
                                [](Gate& g) {
                                  for (int i = 0; i < 3; ++i) {
                                    as(g).typeAnswer(as(g).wrongAnswer());
                                    if (i < 2) as(g).step(ParentsGate::kWrongShownSeconds + 0.1);
                                  }
                                  as(g).tap(ParentsGate::shown()->closeOnScreen());
                                },
                                false, "close"},
                      ChildCase{"the close button",
                                [](Gate& g) { as(g).tap(ParentsGate::shown()->closeOnScreen()); },
                                false, "close"},
                      ChildCase{"the back key", [](Gate& g) { as(g).backKey(); }, false, "back"},
                      ChildCase{"a tap on the menu button beside the card",
                                [](Gate& g) {
                                  vz::Size s = vz::Director::shared().visibleSize();
                                  as(g).tap({68 * s.width / 768, 950 * s.height / 1024});
                                },
                                false, "outside"}),
    [](const ::testing::TestParamInfo<ChildCase>& info) { return std::to_string(info.index); });

// A wrong answer buzzes, turns the typed digits red and shakes the card, and
// a new question comes; the right one turns them green and opens the link.
TEST_F(Gate, AWrongAnswerNeverLooksLikeARightOne) {
  askForTheDeveloperPage();
  step(0.3);
  std::string before = gate()->question().words();
  audio->clearCalls();
  typeAnswer(wrongAnswer());
  EXPECT_EQ(lastGate("op"), "wrong");
  EXPECT_EQ(lastGate("in_a_row"), "1");
  EXPECT_EQ(effectCount("beep.mp3"), 1u);
  EXPECT_GT(gate()->card()->numberOfRunningActions(), 0u);  // the shake
  EXPECT_EQ(gate()->typed().size(), 4u);                    // shown red for a moment
  // Keys typed while the wrong answer shows add nothing.
  press(rightDigit());
  EXPECT_EQ(gate()->typed().size(), 4u);
  step(ParentsGate::kWrongShownSeconds + 0.1);
  EXPECT_EQ(gate()->typed(), "");
  EXPECT_NE(gate()->question().words(), before);  // almost surely: 1 in 10,000 it is the same
  EXPECT_TRUE(nothingOpened());
  // The right answer after a wrong one still opens the link.
  ASSERT_TRUE(passParentsGate());
  EXPECT_EQ(host.count("showMoreApps"), 1u);
}

// Three wrong answers in a row rest the gate for a minute: the keys grey,
// the time left shown, nothing typed counts, and closing and asking again
// does not cut the rest short. Then a new question, and a grown-up passes.
TEST_F(Gate, ThreeWrongAnswersInARowRestTheGateForAMinute) {
  askForTheDeveloperPage();
  step(0.3);
  for (int i = 0; i < ParentsGate::kWrongBeforeRest; ++i) {
    ASSERT_FALSE(gate()->resting()) << i;
    typeAnswer(wrongAnswer());
    step(ParentsGate::kWrongShownSeconds + 0.1);
  }
  ASSERT_TRUE(gate()->resting());
  EXPECT_EQ(lastGate("op"), "resting");
  EXPECT_LT(gate()->key(5)->opacity(), 255);
  EXPECT_GT(ParentsGate::restLeft(), 55);
  // Typing the digits of the question asked before counts for nothing.
  std::string asked = gate()->question().answer();
  typeAnswer(asked);
  EXPECT_EQ(gate()->typed(), "");
  EXPECT_NE(gate(), nullptr);

  tap(gate()->closeOnScreen());
  ASSERT_EQ(gate(), nullptr);
  step(20);
  askForTheDeveloperPage();
  ASSERT_NE(gate(), nullptr);
  EXPECT_TRUE(gate()->resting());  // still resting when asked again
  typeAnswer(gate()->question().answer());
  EXPECT_NE(gate(), nullptr);
  step(ParentsGate::kRestSeconds - 20);
  EXPECT_FALSE(gate()->resting());
  EXPECT_EQ(gate()->key(5)->opacity(), 255);
  EXPECT_TRUE(nothingOpened());
  ASSERT_TRUE(passParentsGate());
  EXPECT_EQ(host.count("showMoreApps"), 1u);
}

// Two wrong answers and a right one: the count starts again, so a grown-up
// who mistyped twice is not made to rest the next time.
TEST_F(Gate, ARightAnswerStartsTheWrongCountAgain) {
  askForTheDeveloperPage();
  step(0.3);
  for (int i = 0; i < 2; ++i) {
    typeAnswer(wrongAnswer());
    step(ParentsGate::kWrongShownSeconds + 0.1);
  }
  ASSERT_TRUE(passParentsGate());
  askForTheDeveloperPage();
  step(0.3);
  typeAnswer(wrongAnswer());
  step(ParentsGate::kWrongShownSeconds + 0.1);
  EXPECT_FALSE(gate()->resting());
  EXPECT_EQ(lastGate("in_a_row"), "1");
}

// A tap on the card beside the pad (the question, the digits typed) shows
// where to answer: the keys bounce. It types nothing and closes nothing.
TEST_F(Gate, ATapOnTheQuestionShowsWhereToAnswer) {
  askForTheDeveloperPage();
  step(0.5);
  vz::Vec2 words = gate()->card()->convertToWorldSpace({330, 436});
  tap(words);
  ASSERT_NE(gate(), nullptr);
  EXPECT_EQ(gate()->typed(), "");
  for (int d = 0; d < ParentsGate::kDigitKeys; ++d)
    EXPECT_GT(gate()->key(d)->numberOfRunningActions(), 0u) << d;
}

// One finger at a time: a second finger's taps type nothing while the first
// is down, and the first types its key when it lifts.
TEST_F(Gate, TheFirstFingerDownOwnsThePress) {
  askForTheDeveloperPage();
  step(0.3);
  finger(vz::TouchPhase::Began, 1, gate()->keyOnScreen(4));
  tap(gate()->keyOnScreen(2));
  tap(gate()->closeOnScreen());
  EXPECT_EQ(gate()->typed(), "");
  ASSERT_NE(gate(), nullptr);
  finger(vz::TouchPhase::Ended, 1, gate()->keyOnScreen(4));
  EXPECT_EQ(gate()->typed(), "4");
  press(2);
  EXPECT_EQ(gate()->typed(), "42");
}

TEST_F(Gate, AScreenChangeTakesTheGateAwayUnopened) {
  askForTheDeveloperPage();
  ASSERT_NE(ParentsGate::shown(), nullptr);
  step(0.5);
  std::string answer = gate()->question().answer();
  typeAnswer(answer.substr(0, 3));
  touchDown(gate()->keyOnScreen(answer[3] - '0'));
  ScreenManager::goToScene(PlainScreen::createScene());
  step(2);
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
// round keys stay round), and a gap between neighbouring keys.
TEST_F(Gate, TheCardFitsEverySizeUnstretched) {
  for (vz::Size size : {vz::Size{768, 1024}, {1080, 2340}, {720, 1280}, {1024, 768}}) {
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
    float apart = gate->keyOnScreen(2).x - gate->keyOnScreen(1).x;
    float wide = gate->key(1)->boundingBox().size.width * gate->card()->scaleX();
    EXPECT_GT(apart, wide) << size.width;  // a gap between neighbouring answers
    backKey();
  }
}

// The chance per try of a child who cannot read: whatever four digits it
// types, each digit of the question is drawn on its own from ten, so one try
// in 10,000 is right. Counted over a million questions against one fixed
// guess and against a guess that changes every time.
TEST(GateQuestionTest, AGuessIsRightOneTimeInTenThousand) {
  vz::Random random(7);
  vz::Random child(11);
  const int tries = 1000000;
  int fixedRight = 0, changingRight = 0;
  std::array<int, 10> seen{};
  for (int i = 0; i < tries; ++i) {
    GateQuestion q = GateQuestion::draw(random);
    for (int d : q.digits) ++seen[d];
    fixedRight += q.answer() == "7777";
    std::string guess;
    for (int k = 0; k < GateQuestion::kDigits; ++k)
      guess += static_cast<char>('0' + child.uniformInt(0, 9));
    changingRight += q.answer() == guess;
  }
  // Expected 100 of a million; more than 150 would be a bias (5 sigma).
  EXPECT_LT(fixedRight, 150);
  EXPECT_LT(changingRight, 150);
  for (int n : seen) EXPECT_NEAR(n, 400000, 4000);
  char line[160];
  std::snprintf(line, sizeof line,
                "chance per try: a fixed guess right %d and a random guess right %d times in %d "
                "tries (1 in 10,000 expected)",
                fixedRight, changingRight, tries);
  figure(line);
}

TEST(GateQuestionTest, TheDigitsInWords) {
  GateQuestion q;
  q.digits = {7, 2, 0, 9};
  EXPECT_EQ(q.words(), "seven, two, zero, nine");
  EXPECT_EQ(q.answer(), "7209");
  EXPECT_STREQ(GateQuestion::word(10), "");
}

}  // namespace
