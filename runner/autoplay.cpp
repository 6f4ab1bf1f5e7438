#include "runner/autoplay.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/base/trace.h"
#include "engine/event/event_dispatcher.h"
#include "engine/scene/director.h"
#include "engine/scene/node.h"
#include "engine/scene/scene.h"
#include "engine/ui/menu_item.h"
#include "runner/scene_look.h"
#include "runner/screen_targets.h"

namespace vz::runner {

namespace {
using namespace targets;

constexpr double kPickUpLook = 0.15;  // the hint hand moves to the target on pick-up
constexpr double kAfterTap = 0.4;
constexpr double kAfterLift = 0.3;
constexpr float kRubRadius = 40;
constexpr double kRubTurn = 0.8;  // seconds a circle
// A hint hand that sways up and down this far (screen points) asks for
// strokes up and down; a bobbing hand moves 20.
constexpr float kSwayNoticed = 25;
constexpr double kStrokeTime = 0.8;  // seconds a stroke down and back up
// How fast the centre of a round gesture drifts towards the tool (a share
// of the way a second).
constexpr float kCircleFollows = 2.0f;

// Where in the bowl's box the bites go, one after the other: all over the
// food, which fills the top of the bowl.
constexpr Vec2 kBiteSpots[] = {{0.5f, 0.85f},  {0.25f, 0.8f}, {0.75f, 0.8f},
                               {0.4f, 0.9f},   {0.6f, 0.9f},  {0.15f, 0.75f},
                               {0.85f, 0.75f}, {0.5f, 0.7f},  {0.5f, 0.95f}};
bool isTapHint(const Node& hand) { return pictureOf(hand) != "Indication_Hand.png"; }

void traceDo(const char* what, const std::string& target, Vec2 at) {
  trace::emit("autoplay", {{"do", what}, {"what", target}, {"x", at.x}, {"y", at.y}});
}
}  // namespace

void Autoplay::queueDue(double t, EventDispatcher& events) {
  if (lastAction_ < 0) lastAction_ = lastStuckReport_ = t;  // the bot starts now
  bool moving = phase_ == Phase::Dragging || phase_ == Phase::Rubbing || phase_ == Phase::Turning ||
                phase_ == Phase::Gesturing;
  if (t < until_ && !moving) return;
  switch (phase_) {
    case Phase::Looking:
      look(t, events);
      break;
    case Phase::Tapping:
      lift(t, events);
      break;
    case Phase::Holding: {
      // A switch does its work as it is pressed: nothing to drag.
      if (!holdingStillUsable() || liftsEarly()) return lift(t, events);
      Node* hand = findShowing(kHintHands);
      if (!hand) {
        startGesture(t);
        break;
      }
      dragTo_ = anchorOnScreen(*hand);
      if (sloppyNow_ && sloppy_ == Sloppy::OffTarget) dragTo_ = offTarget(dragTo_);
      phase_ = Phase::Dragging;
      lastMove_ = t;
      traceDo("drag", pictureOf(*hand), dragTo_);
      break;
    }
    case Phase::Dragging:
      drag(t, events);
      break;
    case Phase::Rubbing:
      rub(t, events);
      break;
    case Phase::Turning:
      turn(t, events);
      break;
    case Phase::Gesturing:
      gesture(t, events);
      break;
  }
}

bool Autoplay::reacted(const Node* seen, double t) {
  if (seen != seen_) {
    seen_ = seen;
    seenSince_ = t;
    handLow_ = {1e9f, 1e9f};
    handHigh_ = {-1e9f, -1e9f};
  }
  return seen && t - seenSince_ >= kReaction;
}

void Autoplay::look(double t, EventDispatcher& events) {
  if (t - lastAction_ > kStuckAfter && t - lastStuckReport_ > kStuckAfter) {
    lastStuckReport_ = t;
    trace::emit("autoplay", {{"do", "stuck"}, {"since", lastAction_}});
  }
  // What a child would go for, most pressing first; each only after it has
  // been in sight for a moment.
  if (Node* close = findShowing(kCloseButtons)) {
    if (reacted(close, t)) tap(*close, "close", t, events);
    return;
  }
  if (MenuItemImage* next = findButton(kNextButtons)) {
    if (reacted(next, t)) tap(*next, "next", t, events);
    return;
  }
  if (Node* play = findShowing(kPlayButtons)) {
    if (reacted(play, t)) tap(*play, "play", t, events);
    return;
  }
  if (Node* hint = findShowing(kTurnHints)) {
    Node* knob = pictureAt(centreOnScreen(*hint), hint);
    if (knob && reacted(hint, t)) startTurning(*knob, *hint, t, events);
    return;
  }
  if (eat(t, events) || onPoster(t, events)) return;
  Node* hand = findShowing(kHintHands);
  Node* tool = hand ? findTagged(kUsableTags) : nullptr;
  bool ready = reacted(tool, t);
  if (tool) watchHand(*hand);
  if (!ready) return;
  if (isTapHint(*hand))
    tap(*tool, "control", t, events);
  else
    pickUp(*tool, t, events);
}

// Once the dish photo is taken (the game's own picture covers the dish) the
// bowl is eaten, one bite at a time, until the camera comes.
bool Autoplay::eat(double t, EventDispatcher& events) {
  if (!findShowing(kServingPlate)) return false;
  Node* bowl = findShowing(kServedBowl);
  Node* photo = findDrawingSurface();
  if (!bowl || !reacted(photo, t)) return true;  // served, not ready yet
  Rect box = boxOnScreen(*bowl);
  Vec2 spot = kBiteSpots[bites_++ % std::size(kBiteSpots)];
  tapAt(box.origin + Vec2(box.size.width * spot.x, box.size.height * spot.y),
        "bite " + pictureOf(*bowl), t, events);
  return true;
}

// The poster of the last screen: share it once, then home.
bool Autoplay::onPoster(double t, EventDispatcher& events) {
  if (!findShowing(kPoster)) return false;
  Scene* scene = Director::shared().runningScene();
  bool shared = scene && sharedOn_.lock().get() == scene;
  MenuItemImage* button = findButton(shared ? kHomeButton : kShareButton);
  if (!reacted(button, t)) return true;
  if (!shared) sharedOn_ = scene->weak();
  tap(*button, shared ? "home" : "share", t, events);
  return true;
}

void Autoplay::tap(Node& node, const char* what, double t, EventDispatcher& events) {
  tapAt(centreOnScreen(node), std::string(what) + " " + pictureOf(node), t, events);
}

void Autoplay::tapAt(Vec2 point, const std::string& what, double t, EventDispatcher& events) {
  // The same button tapped again and again for as long as the bot's
  // patience lasts does nothing: a way on that leads nowhere.
  Scene* scene = Director::shared().runningScene();
  if (what != repeatedTap_ || point != repeatedAt_ || !scene || repeatedOn_.lock().get() != scene) {
    repeatedTap_ = what;
    repeatedAt_ = point;
    repeatedSince_ = t;
    if (scene) repeatedOn_ = scene->weak();
  } else if (t - repeatedSince_ > kStuckAfter && t - lastStuckReport_ > kStuckAfter) {
    lastStuckReport_ = t;
    trace::emit("autoplay", {{"do", "stuck"}, {"since", repeatedSince_}, {"what", what}});
  }
  bool sloppy = sloppyGo(what);
  finger_ = sloppy && sloppy_ == Sloppy::OffTarget ? offTarget(point) : point;
  traceDo(sloppy ? "sloppy_tap" : "tap", what, finger_);
  events.queueTouch(TouchPhase::Began, kFinger, finger_);
  fingerDown_ = true;
  phase_ = Phase::Tapping;
  until_ = t + (sloppy && sloppy_ != Sloppy::OffTarget ? 0.01 : kTapHold);
  lastAction_ = t;
}

bool Autoplay::sloppyGo(const std::string& what) {
  sloppyNow_ = sloppy_ != Sloppy::None &&
               std::find(sloppyDone_.begin(), sloppyDone_.end(), what) == sloppyDone_.end();
  if (sloppyNow_) {
    sloppyDone_.push_back(what);
    ++sloppyGoes_;
  }
  return sloppyNow_;
}

// A finger's width beside the point: right, below, left, above in turn.
Vec2 Autoplay::offTarget(Vec2 point) const {
  Size s = Director::shared().visibleSize();
  float width = kFingerWidth * std::min(s.width / 768, s.height / 1024);
  constexpr Vec2 kWays[] = {{1, 0}, {0, -1}, {-1, 0}, {0, 1}};
  return point + kWays[sloppyGoes_ % 4] * width;
}

void Autoplay::pickUp(Node& tool, double t, EventDispatcher& events) {
  repeatedTap_.clear();
  bool sloppy = sloppyGo("pick_up " + pictureOf(tool));
  finger_ = centreOnScreen(tool);
  if (sloppy && sloppy_ == Sloppy::OffTarget) finger_ = offTarget(finger_);
  tool_ = tool.weak();
  toolTag_ = tool.tag();
  traceDo(sloppy ? "sloppy_pick_up" : "pick_up", pictureOf(tool), finger_);
  events.queueTouch(TouchPhase::Began, kFinger, finger_);
  fingerDown_ = true;
  phase_ = Phase::Holding;
  until_ = t + kPickUpLook;
  lastAction_ = t;
}

bool Autoplay::holdingStillUsable() const {
  auto tool = tool_.lock();
  return tool && tool->tag() == toolTag_;
}

// The hand that showed the way has gone while the tool is still held and
// usable: the tool has met its place and is used there (the spoon touched
// the bowl and mixing began).
bool Autoplay::wayTurnedIntoGesture() const {
  return holdingStillUsable() && !findShowing(kHintHands);
}

void Autoplay::drag(double t, EventDispatcher& events) {
  if (!holdingStillUsable()) return lift(t, events);
  if (wayTurnedIntoGesture()) return startGesture(t);
  Vec2 way = dragTo_ - finger_;
  float step = kDragSpeed * speedUp() * static_cast<float>(t - lastMove_);
  lastMove_ = t;
  if (way.length() <= step) {
    finger_ = dragTo_;
    phase_ = Phase::Rubbing;
    rubStart_ = t;
  } else {
    finger_ += way * (step / way.length());
  }
  events.queueTouch(TouchPhase::Moved, kFinger, finger_);
  lastAction_ = t;
}

void Autoplay::rub(double t, EventDispatcher& events) {
  if (!holdingStillUsable()) return lift(t, events);
  if (wayTurnedIntoGesture()) return startGesture(t);
  if (t - rubStart_ > kRubTime) {
    traceDo("give_up", "", finger_);
    return lift(t, events);
  }
  double a = 2 * std::numbers::pi * (t - rubStart_) / kRubTurn;
  finger_ = dragTo_ + Vec2(kRubRadius * static_cast<float>(std::cos(a)) - kRubRadius,
                           kRubRadius * static_cast<float>(std::sin(a)));
  events.queueTouch(TouchPhase::Moved, kFinger, finger_);
  lastAction_ = t;
}

// The finger goes down on the knob under its hint (above the knob's
// centre) and round the centre clockwise: right at first, then down. The
// knob takes the touch as it goes down and is held (tag 10) until set.
void Autoplay::startTurning(Node& knob, Node& hint, double t, EventDispatcher& events) {
  repeatedTap_.clear();
  bool sloppy = sloppyGo("turn " + pictureOf(knob));
  finger_ = centreOnScreen(hint);
  if (sloppy && sloppy_ == Sloppy::OffTarget) finger_ = offTarget(finger_);
  knobCentre_ = centreOnScreen(knob);
  turnRadius_ = (finger_ - knobCentre_).length();
  startAngle_ = std::atan2(finger_.x - knobCentre_.x, finger_.y - knobCentre_.y);
  tool_ = knob.weak();
  toolTag_ = 10;
  traceDo(sloppy ? "sloppy_turn" : "turn", pictureOf(knob), finger_);
  events.queueTouch(TouchPhase::Began, kFinger, finger_);
  fingerDown_ = true;
  phase_ = Phase::Turning;
  turnStart_ = lastMove_ = t;
  lastAction_ = t;
}

void Autoplay::turn(double t, EventDispatcher& events) {
  if (t - turnStart_ > kPickUpLook && !holdingStillUsable()) return lift(t, events);
  if (t - turnStart_ > kRubTime) {
    traceDo("give_up", "", finger_);
    return lift(t, events);
  }
  if (t == lastMove_) return;
  lastMove_ = t;
  double degrees = std::min(180.0, kTurnSpeed * speedUp() * (t - turnStart_));
  if (liftsEarly() && degrees >= 90) return lift(t, events);
  double a = degrees * std::numbers::pi / 180 + startAngle_;
  // Screen y is up: from where the finger went down, clockwise.
  finger_ = knobCentre_ + Vec2(turnRadius_ * static_cast<float>(std::sin(a)),
                               turnRadius_ * static_cast<float>(std::cos(a)));
  events.queueTouch(TouchPhase::Moved, kFinger, finger_);
  lastAction_ = t;
}

void Autoplay::watchHand(const Node& hand) {
  Vec2 at = anchorOnScreen(hand);
  handLow_ = {std::min(handLow_.x, at.x), std::min(handLow_.y, at.y)};
  handHigh_ = {std::max(handHigh_.x, at.x), std::max(handHigh_.y, at.y)};
}

// The tool is held and no hand shows where to take it: it is used where it
// is. The finger moves as the hint hand did, over about the tool's size:
// strokes of its height, or circles of half its smaller side.
void Autoplay::startGesture(double t) {
  auto tool = tool_.lock();
  Rect box = tool ? boxOnScreen(*tool) : Rect{};
  Vec2 way = handHigh_ - handLow_;
  upAndDown_ = way.y > kSwayNoticed && way.y > way.x;
  reach_ = upAndDown_ ? box.size.height : std::min(box.size.width, box.size.height) / 2;
  dragTo_ = finger_;
  roundCentre_ = finger_ - Vec2(reach_, 0);
  rubStart_ = lastMove_ = t;
  phase_ = Phase::Gesturing;
  traceDo("gesture", upAndDown_ ? "up_down" : "round", finger_);
}

void Autoplay::gesture(double t, EventDispatcher& events) {
  if (!holdingStillUsable()) return lift(t, events);
  double since = (t - rubStart_) * speedUp();
  if (liftsEarly() && t - rubStart_ > kEarlyGesture) return lift(t, events);
  if (since > kGestureTime) {
    traceDo("give_up", "", finger_);
    return lift(t, events);
  }
  if (upAndDown_) {
    // Down by the reach and back up, starting where the finger went down.
    double phase = std::fmod(since / kStrokeTime, 1.0);
    float down = reach_ * static_cast<float>(1 - std::abs(2 * phase - 1));
    finger_ = dragTo_ - Vec2(0, down);
  } else {
    // Round the tool where it is: the circles' centre drifts towards the
    // tool, so a tool that follows the finger only in part of the circle
    // (the spoon, held inside the bowl) is gone round again from where it
    // stopped; one that follows all the way keeps the circle in place.
    if (auto tool = tool_.lock()) {
      Vec2 lag = centreOnScreen(*tool) - finger_;
      float k = std::min(1.0f, kCircleFollows * static_cast<float>(t - lastMove_));
      roundCentre_ += lag * k;
    }
    lastMove_ = t;
    double a = 2 * std::numbers::pi * since / kRubTurn;
    finger_ = roundCentre_ + Vec2(reach_ * static_cast<float>(std::cos(a)),
                                  reach_ * static_cast<float>(std::sin(a)));
  }
  events.queueTouch(TouchPhase::Moved, kFinger, finger_);
  lastAction_ = t;
}

void Autoplay::lift(double t, EventDispatcher& events) {
  if (fingerDown_) events.queueTouch(TouchPhase::Ended, kFinger, finger_);
  fingerDown_ = false;
  bool wasTap = phase_ == Phase::Tapping;
  phase_ = Phase::Looking;
  seen_ = nullptr;
  until_ = t + (wasTap ? kAfterTap : kAfterLift);
  lastAction_ = t;
}

void Autoplay::release(EventDispatcher& events) {
  if (fingerDown_) events.queueTouch(TouchPhase::Ended, kFinger, finger_);
  fingerDown_ = false;
  phase_ = Phase::Looking;
  seen_ = nullptr;
  until_ = 0;
  lastAction_ = -1;  // when it plays again, its patience starts then
}

PlayerBots::PlayerBots(const Options& o) {
  if (o.monkeySeed) monkey_.emplace(*o.monkeySeed);
  if (o.autoplay) autoplay_.emplace();
  hadMonkey_ = monkey_.has_value();
  eventBudget_ = o.monkeyEvents.value_or(0);
  if (monkey_ && autoplay_) {
    monkeyEach_ = o.monkeyEach.value_or(0);
    if (monkeyEach_ == 0) monkeyUntil_ = o.monkeySeconds.value_or(kDefaultMonkeyShare);
  }
}

void PlayerBots::monkeyDone(double t, EventDispatcher& events) {
  monkey_->release(t, events);
  monkeyEvents_ = monkey_->events();
  trace::emit("monkey",
              {{"do", "done"}, {"gestures", monkey_->gestures()}, {"events", monkeyEvents_}});
  monkey_.reset();
}

bool PlayerBots::monkeysTurn(double t, EventDispatcher& events) {
  if (!monkey_) return false;
  monkeyEvents_ = monkey_->events();
  if (eventBudget_ && monkeyEvents_ >= eventBudget_) {
    monkeyDone(t, events);
    return false;
  }
  if (monkeyEach_ > 0) {
    Scene* running = Director::shared().runningScene();
    if (running && running != turnScene_.lock().get()) {
      // A new screen: the monkey plays its first seconds; the bot lets go.
      turnScene_ = running->weak();
      turnUntil_ = t + monkeyEach_;
      if (autoplay_) autoplay_->release(events);
    }
    bool playing = t < turnUntil_;
    if (!playing && monkeyPlaying_) monkey_->release(t, events);
    monkeyPlaying_ = playing;
    return playing;
  }
  if (monkeyUntil_ == 0 || t < monkeyUntil_) return true;
  monkeyDone(t, events);
  return false;
}

void PlayerBots::queueDue(double t, EventDispatcher& events) {
  if (monkeysTurn(t, events)) {
    monkey_->queueDue(t, events);
    monkeyEvents_ = monkey_->events();
    return;
  }
  if (autoplay_) autoplay_->queueDue(t, events);
}

}  // namespace vz::runner
