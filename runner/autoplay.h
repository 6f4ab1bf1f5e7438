// The player bot of --autoplay. It plays whatever screens exist the way a
// child would, only through touches queued into the same input path as the
// mouse: it looks at the running scene (the hint hands, the tool with tag
// 10, the buttons shown) and
//   - taps the close button of a popup that waits for one,
//   - taps Next when it is shown and takes touches, and the play button,
//   - eats the served dish once its photo is taken, bite by bite all over
//     the bowl, and on the poster of the last screen shares it once, then
//     goes home (so the whole game loops),
//   - waits for a hint, then taps the control it is for (tap hint) or picks
//     the tool up and drags it to where the hint hand points after the
//     pick-up, rubbing around there if the drop does not come at once,
//   - turns a knob whose turn hint shows: presses it under the hint and
//     goes round it clockwise (right, then down) until it is set;
//   - when no hand points anywhere once the tool is held, or the hand goes
//     away on the way while the tool stays usable, the tool is for a
//     gesture where it is (stirring, grating, mixing): it moves the finger
//     there as the hint hand moved, up and down when the hand swayed up and
//     down, round and round the tool otherwise, for as long as the tool
//     stays usable.
// It never calls game code. Each decision is traced ("autoplay").
//
// A sloppy bot plays as a careless child: the first time it goes for each
// thing (a button, a tool, a knob, the bowl) it is too fast (a tap of one
// frame, drags, turns and rubbing five times as fast), off target by a
// finger's width, or lifts early (a tool let go as soon as it is picked up,
// a knob at a quarter turn, rubbing after a second and a half); the next
// time it does it properly, as a child who tries again.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/base/math.h"
#include "engine/base/ref.h"
#include "runner/monkey.h"
#include "runner/options.h"

namespace vz {
class EventDispatcher;
class Node;
}  // namespace vz

namespace vz::runner {

enum class Sloppy { None, TooFast, OffTarget, LiftedEarly };

class Autoplay {
 public:
  Autoplay() = default;
  explicit Autoplay(Sloppy sloppy) : sloppy_(sloppy) {}
  // Queues the touches due by `gameTime` (called before each frame).
  void queueDue(double gameTime, EventDispatcher& events);
  // Lifts a finger still down (when the bot stops).
  void release(EventDispatcher& events);
  // Its finger is down (holding a tool, turning, rubbing or tapping).
  bool fingerDown() const { return fingerDown_; }

  static constexpr int kFinger = 0;
  static constexpr double kReaction = 0.6;      // seconds from a hint to the touch
  static constexpr double kTapHold = 0.1;       // a tap's finger down time
  static constexpr double kPatience = 1.0;      // between taps on the same button
  static constexpr double kRubTime = 3.0;       // rubbing around a target before giving up
  static constexpr double kGestureTime = 30;    // a gesture before giving up
  static constexpr float kDragSpeed = 700;      // screen points a second
  static constexpr double kStuckAfter = 30;     // nothing to do for this long: traced
  static constexpr float kTurnSpeed = 240;      // degrees a second round a knob
  static constexpr float kTooFast = 5;          // how much faster a hasty child goes
  static constexpr float kFingerWidth = 45;     // design units, off target by this much
  static constexpr double kEarlyGesture = 1.5;  // rubbing lifted early after this

 private:
  enum class Phase { Looking, Tapping, Holding, Dragging, Rubbing, Turning, Gesturing };
  void look(double t, EventDispatcher& events);
  // True once `seen` has been in sight for the reaction time.
  bool reacted(const Node* seen, double t);
  void tap(Node& node, const char* what, double t, EventDispatcher& events);
  void tapAt(Vec2 point, const std::string& what, double t, EventDispatcher& events);
  // Level 5 and the last screen; true when the bot found something to do.
  bool eat(double t, EventDispatcher& events);
  bool onPoster(double t, EventDispatcher& events);
  void pickUp(Node& tool, double t, EventDispatcher& events);
  void drag(double t, EventDispatcher& events);
  void rub(double t, EventDispatcher& events);
  void startTurning(Node& knob, Node& hint, double t, EventDispatcher& events);
  void turn(double t, EventDispatcher& events);
  void startGesture(double t);
  bool wayTurnedIntoGesture() const;
  void gesture(double t, EventDispatcher& events);
  // Follows how the hint hand moves while the bot reacts to it.
  void watchHand(const Node& hand);
  void lift(double t, EventDispatcher& events);
  bool holdingStillUsable() const;
  // Whether this go at `what` is a sloppy one (the first at each thing),
  // and the sloppy way's changes.
  bool sloppyGo(const std::string& what);
  Vec2 offTarget(Vec2 point) const;
  float speedUp() const { return sloppyNow_ && sloppy_ == Sloppy::TooFast ? kTooFast : 1.0f; }
  bool liftsEarly() const { return sloppyNow_ && sloppy_ == Sloppy::LiftedEarly; }

  Phase phase_ = Phase::Looking;
  double until_ = 0;            // the current phase's next deadline
  const Node* seen_ = nullptr;  // what the bot is about to go for (compared, never used)
  double seenSince_ = 0;
  double lastAction_ = -1;  // -1 = not started
  double lastStuckReport_ = 0;
  Vec2 finger_;
  Vec2 dragTo_;
  double rubStart_ = 0;
  double lastMove_ = 0;
  WeakRef<Node> tool_;
  int toolTag_ = 0;  // the tag the tool had when the finger went for it
  Vec2 knobCentre_;  // turning: the finger goes round here
  float turnRadius_ = 0;
  double startAngle_ = 0;  // radians clockwise from twelve o'clock
  double turnStart_ = 0;
  Vec2 handLow_, handHigh_;  // the corners of the hint hand's way so far
  bool upAndDown_ = false;   // the gesture: strokes up and down, or circles
  float reach_ = 0;          // its stroke length or circle radius
  Vec2 roundCentre_;         // the centre of the circles, which follows the tool
  bool fingerDown_ = false;
  std::string repeatedTap_;  // the last tap's target, and since when it has been the same
  Vec2 repeatedAt_;
  double repeatedSince_ = 0;
  WeakRef<Node> repeatedOn_;  // the scene it was tapped on
  unsigned bites_ = 0;        // bites taken, to spread them over the bowl
  WeakRef<Node> sharedOn_;    // the scene whose poster the bot has shared
  Sloppy sloppy_ = Sloppy::None;
  bool sloppyNow_ = false;               // the go under way is a sloppy one
  std::vector<std::string> sloppyDone_;  // what it has been sloppy with already
  unsigned sloppyGoes_ = 0;              // turns the way it misses
};

// The bots a run asks for: the monkey, autoplay, or both: the monkey for its
// share of the run and then autoplay, which finds the game wherever the
// monkey left it; or, taking turns, the monkey for the first seconds of
// every screen and autoplay until the next one, so that the monkey plays on
// every screen of the game. The monkey's share may also end after a number
// of input events.
class PlayerBots {
 public:
  explicit PlayerBots(const Options& options);
  void queueDue(double gameTime, EventDispatcher& events);
  // The monkey's input events so far (0 without a monkey).
  uint64_t monkeyEvents() const { return monkeyEvents_; }
  bool hasMonkey() const { return hadMonkey_; }

  static constexpr double kDefaultMonkeyShare = 60;

 private:
  // True while the monkey plays now; ends its share when it is over.
  bool monkeysTurn(double gameTime, EventDispatcher& events);
  void monkeyDone(double gameTime, EventDispatcher& events);

  std::optional<Monkey> monkey_;
  std::optional<Autoplay> autoplay_;
  bool hadMonkey_ = false;
  double monkeyUntil_ = 0;     // 0 = for the whole run
  double monkeyEach_ = 0;      // > 0: the monkey's turn on each screen
  uint64_t eventBudget_ = 0;   // 0 = no limit
  uint64_t monkeyEvents_ = 0;  // sent so far
  WeakRef<Node> turnScene_;    // the screen of the monkey's last turn
  double turnUntil_ = 0;
  bool monkeyPlaying_ = false;
};

}  // namespace vz::runner
