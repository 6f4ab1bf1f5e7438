// The parents' gate: nothing leaves the game (a store page, a web page, the
// host's share sheet) before a grown-up has said yes. Every link out goes
// through it: the screens and popups call ParentsGate::showMoreApps or
// ParentsGate::openURL where they would call the host or the platform, or
// ParentsGate::ask with their own link out.
//
// The gate is a card over the running screen (a child of the scene, above
// every screen, popup and the banner strip) that asks, in words, for four
// digits ("seven, two, five, one") and has a pad of the ten digits. A
// grown-up reads them and types them; the link opens at the fourth right
// digit. A child who cannot read can only guess: one chance in 10,000 per
// try. A wrong answer never looks like a right one (the typed digits shake
// red, a buzz, a new question), and after three wrong answers in a row the
// gate rests for a minute (the digits greyed, the minute counting down),
// also when it is closed and asked for again meanwhile. A tap on the card
// beside the pad makes the digits bounce: that is where to answer.
//
// One finger at a time: the first finger down owns the press, others are
// ignored until it lifts; a key counts when that finger lifts on it. The
// close button, a tap beside the card and the back key go back to the game.
// While the card is up it takes every new finger and the back key, so the
// screen under it hears neither. A screen change takes the gate with it,
// unopened.
//
// Traced as `gate`: op "shown", "passed" or "cancelled" (with `why`: close,
// outside, back, left), and `link`, what it guards; op "wrong" (with
// `in_a_row`) for each wrong answer and "resting" (with `seconds`) when the
// rest begins. With the build setting off (ParentsGateOn false: hosts that
// gate links themselves) every link opens at once, as if there were no gate.
#pragma once

#include <array>
#include <functional>
#include <string>

#include "engine/event/listeners.h"
#include "engine/scene/layer.h"
#include "game/gate/gate_question.h"

namespace vz {
class Label;
class Sprite;
}  // namespace vz

class ParentsGate : public vz::Layer {
 public:
  // What passing the gate opens. It runs on the main thread after the gate
  // has left the screen; a closure that uses a node holds a weak handle.
  using LinkOut = std::function<void()>;

  // Asks for a grown-up, then runs `open`. `link` names what it opens (the
  // trace). Nothing is shown (and nothing opens) when no scene runs or a
  // gate is already up.
  static void ask(const std::string& link, LinkOut open);
  // The game's two ways out, behind the gate: the host opens a store link
  // (AdmobHelper::showMoreApps), the platform opens a web page (vz::openURL).
  static void showMoreApps(const std::string& link);
  static void openURL(const std::string& url);
  // The gate over the running scene, or null.
  static ParentsGate* shown();
  // Game seconds the gate still rests after three wrong answers (0: none).
  static double restLeft();

  static constexpr int kDigitKeys = 10;
  static constexpr int kWrongBeforeRest = 3;
  static constexpr double kRestSeconds = 60;
  static constexpr float kWrongShownSeconds = 0.8f;  // the red digits, before the next question
  static constexpr int kTag = 9000;

  bool init() override;
  void onExit() override;

  // Parts, for tests and the look of the card.
  const GateQuestion& question() const { return question_; }
  const std::string& typed() const { return typed_; }
  bool resting() const { return resting_; }
  vz::Sprite* card() const { return card_; }
  vz::Sprite* closeButton() const { return close_; }
  vz::Sprite* key(int digit) const { return keys_[digit]; }
  // Where a finger presses digit key `digit` / the close button, on screen.
  vz::Vec2 keyOnScreen(int digit) const;
  vz::Vec2 closeOnScreen() const;

 private:
  // What the owning finger went down on.
  enum class Press { None, Close, Key, Card, Outside };

  void build();
  void newQuestion();
  void showTyped(vz::Color4B ink);
  void onTouchesBegan(const vz::Touches& touches);
  void onTouchesMoved(const vz::Touches& touches);
  void onTouchesEnded(const vz::Touches& touches);
  int keyAt(vz::Vec2 worldPoint) const;
  Press pressAt(vz::Vec2 worldPoint, int* key) const;
  void pressKey(int digit, bool down);
  void type(int digit);
  void wrong();
  void rest();
  void restTick();
  void showHowToAnswer();
  void pass();
  void cancel(const char* why);
  void finish(const char* op, const char* why);

  std::string link_;
  LinkOut open_;
  GateQuestion question_;
  std::string typed_;
  float scaleMin_ = 1;
  vz::Sprite* card_ = nullptr;
  vz::Sprite* close_ = nullptr;
  vz::Label* words_ = nullptr;
  vz::Label* typedLabel_ = nullptr;
  std::array<vz::Sprite*, kDigitKeys> keys_{};
  vz::Ref<vz::TouchListener> touches_;
  vz::Ref<vz::KeyboardListener> keyListener_;
  int finger_ = -1;  // the finger that owns the press, -1: none
  Press press_ = Press::None;
  int pressedKey_ = -1;
  bool busy_ = false;  // a wrong answer is being shown
  bool resting_ = false;
  bool finished_ = false;
};
