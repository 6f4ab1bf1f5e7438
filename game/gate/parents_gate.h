// The parents' gate: nothing leaves the game (a store page, a web page, the
// host's share sheet) before a grown-up has said yes. Every link out goes
// through it: the screens and popups call ParentsGate::showMoreApps or
// ParentsGate::openURL where they would call the host or the platform, or
// ParentsGate::ask with their own link out.
//
// The gate is a card over the running screen (a child of the scene, above
// every screen, popup and the banner strip) with a product of two small
// numbers ("6 × 7 = ?") and three answers. A grown-up holds the right answer
// for two seconds and the link opens. A tap, a burst of taps, a hold cut
// short, or a wrong answer held to the end open nothing; the close button,
// a tap beside the card and the back key go back to the game. While the card
// is up it takes every new finger and the back key, so the screen under it
// hears neither. A screen change takes the gate with it, unopened.
//
// Traced as `gate`: op "shown", "passed" or "cancelled" (with `why`: close,
// outside, back, wrong, left), and `link`, what it guards. With the build
// setting off (ParentsGateOn false: hosts that gate links themselves) every
// link opens at once, as if there were no gate.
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

  static constexpr float kHoldSeconds = 2.0f;
  static constexpr int kTag = 9000;

  bool init() override;
  void onExit() override;

  // Parts, for tests and the look of the card.
  const GateQuestion& question() const { return question_; }
  vz::Sprite* card() const { return card_; }
  vz::Sprite* closeButton() const { return close_; }
  vz::Sprite* answer(int i) const { return answers_[i]; }

 private:
  void build();
  void onTouchesBegan(const vz::Touches& touches);
  void onTouchesMoved(const vz::Touches& touches);
  void onTouchesEnded(const vz::Touches& touches);
  int answerAt(vz::Vec2 worldPoint) const;
  void startHold(int answer, int finger);
  void stopHold();
  void held();
  void pass();
  void cancel(const char* why);
  void finish(const char* op, const char* why);
  void leave();

  std::string link_;
  LinkOut open_;
  GateQuestion question_;
  float scaleMin_ = 1;
  vz::Sprite* dim_ = nullptr;
  vz::Sprite* card_ = nullptr;
  vz::Sprite* close_ = nullptr;
  std::array<vz::Sprite*, 3> answers_{};
  std::array<vz::Sprite*, 3> fills_{};
  vz::Ref<vz::TouchListener> touches_;
  vz::Ref<vz::KeyboardListener> keys_;
  int heldAnswer_ = -1;
  int heldFinger_ = -1;
  bool finished_ = false;
};
