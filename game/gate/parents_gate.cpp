/*
 * Puts a card over the running scene and, while ParentsGateOn is set, runs the caller's closure
 * only once the four digits match. ask() hands link and closure to a new gate; the touch handlers
 * turn a finished press into type(), cancel() or a bounce of the keys. type() leads to pass() or
 * wrong(), and wrong() to newQuestion() or rest(). Each ending goes through finish(), which sets
 * finished_ and drops the closure. The wrong-answer count and the end of the rest are globals, so
 * they outlive a single card.
 */
#include "game/gate/parents_gate.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "engine/action/actions.h"
#include "engine/base/log.h"
#include "engine/base/random.h"
#include "engine/base/trace.h"
#include "engine/event/event_dispatcher.h"
#include "engine/platform/open_url.h"
#include "engine/scene/director.h"
#include "engine/scene/scene.h"
#include "engine/scene/sprite.h"
#include "engine/ui/label.h"
#include "game/app/admob_helper.h"
#include "game/app/design_scale.h"
#include "game/app/globals.h"
#include "game/app/layer_factory.h"
#include "game/app/sound.h"

namespace {

constexpr int kGateZ = 10000;  // above the screen and everything on it
constexpr uint8_t kDimmed = 170;
constexpr const char* kFont = "Arial_Rounded_MT_Bold.ttf";
constexpr vz::Color4B kInk{59, 42, 32, 255};  // the pictures' outline colour
constexpr vz::Color4B kWrongInk{214, 48, 38, 255};
constexpr vz::Color4B kRightInk{46, 140, 60, 255};
constexpr vz::Color3B kKeyNormal{255, 255, 255};
constexpr vz::Color3B kKeyPressed{190, 190, 190};
constexpr uint8_t kKeyResting = 90;  // the greyed digits while the gate rests

// The card is the plain wooden board (660 x 580); places on it in its own
// pixels from the lower left, inside its cream face (x 34..626, y 42..548).
constexpr const char* kCardPicture = "mac_story_board.png";
constexpr vz::Vec2 kCloseAt{612, 546};
constexpr vz::Vec2 kHeaderAt{330, 498};
constexpr vz::Vec2 kWordsAt{330, 436};
constexpr vz::Vec2 kTypedAt{330, 352};
// The pad: 1 to 5 above, 6 to 9 and 0 below, 112 apart.
constexpr float kKeyRowY[2] = {242, 122};
constexpr float kKeyFirstX = 106, kKeyApart = 112;
// A key is 130 * 0.72 = 93.6 card pixels wide, which leaves about 18 between neighbours that stand
// 112 apart.
constexpr float kKeyScale = 0.72f;          // "gate_answer.png" is 130 x 130
constexpr vz::Vec2 kKeyFaceCentre{65, 68};  // in the key's own pixels
constexpr const char* kHeader = "For grown-ups: type these numbers";
constexpr float kShake = 12;  // card pixels, a wrong answer's shake

// Zero takes the last slot, after 9. Digit 7 is slot 6, so column 1 of the lower row: x = 106 +
// 112 = 218, y = 122. Digit 0 is slot 9: x = 554, y = 122.
vz::Vec2 keyPlace(int digit) {
  int slot = digit == 0 ? 9 : digit - 1;
  return {kKeyFirstX + kKeyApart * static_cast<float>(slot % 5), kKeyRowY[slot / 5]};
}

vz::Sprite* addSprite(vz::Node* parent, const char* picture, vz::Vec2 at, int z = 0) {
  auto sprite = vz::Sprite::create(picture);
  sprite->setPosition(at);
  parent->addChild(sprite, z);
  return sprite.get();
}

vz::Label* addLabel(vz::Node* parent, const std::string& text, float size, vz::Vec2 at) {
  auto label = vz::Label::createWithTTF(text, kFont, size);
  label->setTextColor(kInk);
  label->setPosition(at);
  parent->addChild(label);
  return label.get();
}

double now() { return vz::Director::shared().gameTime(); }

}  // namespace

void ParentsGate::ask(const std::string& link, LinkOut open) {
  if (!ParentsGateOn) {
    if (open) open();
    return;
  }
  vz::Scene* scene = vz::Director::shared().runningScene();
  if (!scene) {
    vz::log("gate: no screen to ask over, %s stays closed", link.c_str());
    return;
  }
  // One gate at a time: a second request is dropped, not queued, and its closure never runs.
  if (shown()) {
    vz::log("gate: already asking, %s stays closed", link.c_str());
    return;
  }
  auto gate = createLayer<ParentsGate>();
  if (!gate) return;
  gate->link_ = link;
  gate->open_ = std::move(open);
  scene->addChild(gate, kGateZ, kTag);
  vz::trace::emit("gate", {{"op", "shown"}, {"link", link}, {"question", gate->question_.words()}});
}

void ParentsGate::showMoreApps(const std::string& link) {
  // The link is captured by value because the closure runs long after the caller's reference may
  // have ended.
  ask(link, [link] { AdmobHelper::showMoreApps(link); });
}

void ParentsGate::openURL(const std::string& url) {
  ask(url, [url] { vz::openURL(url); });
}

ParentsGate* ParentsGate::shown() {
  vz::Scene* scene = vz::Director::shared().runningScene();
  return scene ? scene->getChildByTag<ParentsGate>(kTag) : nullptr;
}

double ParentsGate::restLeft() {
  double left = GateRestUntil - now();
  // A clock set back (a new run in the same process) ends the rest.
  if (left > kRestSeconds) GateRestUntil = 0;
  // With the rest ending at 160, a clock at 130 gives 30. A clock set back to 5 gives 155, more
  // than a rest can last, so this call already answers 0.
  return left > 0 && left <= kRestSeconds ? left : 0;
}

bool ParentsGate::init() {
  if (!vz::Layer::init()) return false;
  question_ = GateQuestion::draw(vz::rng());
  build();

  auto& events = vz::Director::shared().eventDispatcher();
  touches_ = vz::TouchListener::create();
  touches_->onBegan = [this](const vz::Touches& t) { onTouchesBegan(t); };
  touches_->onMoved = [this](const vz::Touches& t) { onTouchesMoved(t); };
  touches_->onEnded = [this](const vz::Touches& t) { onTouchesEnded(t); };
  // A finger taken by the system releases its key and frees the gate for the next finger, without
  // typing or closing anything.
  touches_->onCancelled = [this](const vz::Touches& t) {
    for (const vz::Touch& touch : t)
      if (touch.id == finger_) {
        pressKey(pressedKey_, false);
        finger_ = -1;
        press_ = Press::None;
      }
  };
  events.addTouchListener(touches_, this);

  // The back key goes back to the game, and the screen under the card does
  // not hear it (it would open its exit question).
  keyListener_ = vz::KeyboardListener::create();
  keyListener_->onKeyPressed = [this](vz::KeyCode) {
    vz::Director::shared().eventDispatcher().claimKey(keyListener_.get());
  };
  keyListener_->onKeyReleased = [this](vz::KeyCode) {
    vz::Director::shared().eventDispatcher().claimKey(keyListener_.get());
    cancel("back");
  };
  events.addKeyboardListener(keyListener_, this);
  // A gate asked for during a rest starts out resting. This has to follow build(), since rest()
  // works on the keys and labels made there.
  if (restLeft() > 0) rest();
  return true;
}

void ParentsGate::build() {
  using namespace vz::act;
  vz::Size visible = vz::Director::shared().visibleSize();
  vz::Vec2 centre(visible.width / 2, visible.height / 2);
  const DesignScale design = DesignScale::ofScreen();
  scaleMin_ = design.scaleMin;

  // A plain black picture, so stretching it to the screen changes nothing
  // of its look.
  auto dim = vz::Sprite::create("black_screen.png");
  dim->setPosition(centre);
  vz::Vec2 over = design.stretchOver(dim->contentSize());
  dim->setScale(over.x, over.y);
  dim->setOpacity(0);
  dim->runAction(fadeTo(0.2f, kDimmed));
  addChild(dim);

  card_ = addSprite(this, kCardPicture, centre);
  card_->setScale(0.8f * scaleMin_);
  card_->runAction(sequence({scaleTo(0.15f, 1.05f * scaleMin_), scaleTo(0.1f, scaleMin_)}));
  addLabel(card_, kHeader, 30, kHeaderAt);
  words_ = addLabel(card_, question_.words(), 40, kWordsAt);
  typedLabel_ = addLabel(card_, "", 64, kTypedAt);
  showTyped(kInk);
  close_ = addSprite(card_, "BT_Close.png", kCloseAt);
  for (int d = 0; d < kDigitKeys; ++d) {
    keys_[d] = addSprite(card_, "gate_answer.png", keyPlace(d));
    keys_[d]->setScale(kKeyScale);
    addLabel(keys_[d], std::to_string(d), 60, kKeyFaceCentre);
  }
}

// "7 2 _ _": what is typed so far, a line for each digit still to come.
void ParentsGate::showTyped(vz::Color4B ink) {
  std::string text;
  for (int i = 0; i < GateQuestion::kDigits; ++i) {
    if (i) text += ' ';
    text += i < static_cast<int>(typed_.size()) ? typed_[i] : '_';
  }
  typedLabel_->setString(text);
  typedLabel_->setTextColor(ink);
}

// Ends both the red display of a wrong answer and a rest; clearing busy_ is what lets the keys
// type again after a wrong answer.
void ParentsGate::newQuestion() {
  question_ = GateQuestion::draw(vz::rng());
  typed_.clear();
  busy_ = false;
  words_->setString(question_.words());
  showTyped(kInk);
}

// pass() and cancel() set finished_ before they remove the gate, so an ending they have already
// traced is not traced again here.
void ParentsGate::onExit() {
  // The screen went away with the gate still up: nothing opens.
  if (!finished_) finish("cancelled", "left");
  vz::Layer::onExit();
}

vz::Vec2 ParentsGate::keyOnScreen(int digit) const {
  return card_->convertToWorldSpace(keys_[digit]->position());
}

vz::Vec2 ParentsGate::closeOnScreen() const {
  return card_->convertToWorldSpace(close_->position());
}

// The keys are children of the card, so their boxes are in card coordinates and the point is
// converted to those first.
int ParentsGate::keyAt(vz::Vec2 worldPoint) const {
  vz::Vec2 p = card_->convertToNodeSpace(worldPoint);
  for (int d = 0; d < kDigitKeys; ++d)
    if (keys_[d]->boundingBox().containsPoint(p)) return d;
  return -1;
}

ParentsGate::Press ParentsGate::pressAt(vz::Vec2 worldPoint, int* key) const {
  *key = -1;
  vz::Vec2 onCard = card_->convertToNodeSpace(worldPoint);
  // The order settles overlaps: the close button and the keys lie on the card, so the card itself
  // is tested after them. Its box is in this layer's coordinates, hence the different conversion.
  // *key stays -1 unless a key was hit.
  if (close_->boundingBox().containsPoint(onCard)) return Press::Close;
  if ((*key = keyAt(worldPoint)) >= 0) return Press::Key;
  if (card_->boundingBox().containsPoint(convertToNodeSpace(worldPoint))) return Press::Card;
  return Press::Outside;
}

void ParentsGate::onTouchesBegan(const vz::Touches& touches) {
  auto& events = vz::Director::shared().eventDispatcher();
  // Every new finger is claimed before the early return, so even one the gate ignores does not
  // reach the screen below.
  for (const vz::Touch& t : touches) events.claimTouch(t.id, touches_.get());
  if (finished_ || finger_ >= 0 || touches.empty()) return;
  const vz::Touch& t = touches.front();
  finger_ = t.id;
  press_ = pressAt(t.location, &pressedKey_);
  if (press_ == Press::Key) pressKey(pressedKey_, true);
}

// The owning finger slid off what it went down on: lifting it then does
// nothing.
void ParentsGate::onTouchesMoved(const vz::Touches& touches) {
  for (const vz::Touch& t : touches) {
    if (t.id != finger_ || press_ == Press::None) continue;
    int key = -1;
    // The key is compared as well as the kind: sliding from 3 to 4 is still Press::Key but ends
    // the press. finger_ stays set, so sliding back does not revive it and other fingers wait for
    // the lift.
    if (pressAt(t.location, &key) == press_ && key == pressedKey_) continue;
    pressKey(pressedKey_, false);
    press_ = Press::None;
  }
}

void ParentsGate::onTouchesEnded(const vz::Touches& touches) {
  for (const vz::Touch& t : touches) {
    if (t.id != finger_) continue;
    // The press is copied and cleared before it is acted on, because cancel() and type() can take
    // the gate off the screen. Nothing of the gate is touched after them.
    Press press = press_;
    int key = pressedKey_;
    pressKey(key, false);
    finger_ = -1;
    press_ = Press::None;
    pressedKey_ = -1;
    if (finished_) return;
    switch (press) {
      case Press::Close:
        cancel("close");
        return;
      case Press::Outside:
        cancel("outside");
        return;
      case Press::Key:
        type(key);
        return;
      case Press::Card:
        showHowToAnswer();
        return;
      case Press::None:
        return;
    }
  }
}

void ParentsGate::pressKey(int digit, bool down) {
  // Presses on anything but a key carry -1, so callers may release without checking what was
  // pressed.
  if (digit < 0 || digit >= kDigitKeys) return;
  keys_[digit]->setColor(down && !resting_ ? kKeyPressed : kKeyNormal);
}

void ParentsGate::type(int digit) {
  if (resting_ || busy_) return showHowToAnswer();
  typed_ += static_cast<char>('0' + digit);
  // Nothing is compared before the fourth digit, so a wrong first digit gives no hint until the
  // whole answer is in.
  if (static_cast<int>(typed_.size()) < GateQuestion::kDigits) return showTyped(kInk);
  if (typed_ == question_.answer()) {
    showTyped(kRightInk);
    return pass();
  }
  wrong();
}

// The typed digits turn red and the card shakes, with a buzz; then a new
// question, or the rest after the third wrong answer in a row.
void ParentsGate::wrong() {
  using namespace vz::act;
  // Blocks typing while the red digits show; otherwise a further digit would be added to the full
  // answer and counted as another wrong one.
  busy_ = true;
  showTyped(kWrongInk);
  sfx::play("beep.mp3");
  ++GateWrongInARow;
  vz::trace::emit("gate", {{"op", "wrong"}, {"link", link_}, {"in_a_row", GateWrongInARow}});
  // The card's position is in layer units, so the shake is scaled from card pixels. The moves take
  // 0.3 s in all and end where they began, well inside the 0.8 s before the next question.
  vz::Vec2 at = card_->position();
  float s = kShake * scaleMin_;
  card_->runAction(sequence({moveTo(0.05f, {at.x - s, at.y}), moveTo(0.1f, {at.x + s, at.y}),
                             moveTo(0.1f, {at.x - s, at.y}), moveTo(0.05f, at)}));
  if (GateWrongInARow >= kWrongBeforeRest) {
    // Starting again from 0 gives three fresh tries after the rest. The end time is set now, not
    // when rest() runs, so closing the card during the red digits does not escape it.
    GateWrongInARow = 0;
    GateRestUntil = now() + kRestSeconds;
    vz::trace::emit("gate", {{"op", "resting"}, {"link", link_}, {"seconds", kRestSeconds}});
    scheduleOnce([this](float) { rest(); }, kWrongShownSeconds, "next");
    return;
  }
  scheduleOnce([this](float) { newQuestion(); }, kWrongShownSeconds, "next");
}

// Resting: no question, the digits greyed, the time left counting down;
// the keys only bounce. When the minute is over a new question comes.
void ParentsGate::rest() {
  resting_ = true;
  busy_ = false;
  typed_.clear();
  for (vz::Sprite* key : keys_) key->setOpacity(kKeyResting);
  typedLabel_->setTextColor(kInk);
  // Called once directly so the countdown appears at once instead of after the first quarter
  // second.
  restTick();
  schedule([this](float) { restTick(); }, "rest", 0.25f);
}

void ParentsGate::restTick() {
  double left = restLeft();
  if (left <= 0) {
    unschedule("rest");
    resting_ = false;
    for (vz::Sprite* key : keys_) key->setOpacity(255);
    newQuestion();
    return;
  }
  // Rounded up, so 42.3 seconds left reads "0:43" and the clock does not show "0:00" while the
  // rest still runs.
  int seconds = static_cast<int>(std::ceil(left));
  char clock[16];
  std::snprintf(clock, sizeof clock, "%d:%02d", seconds / 60, seconds % 60);
  words_->setString("Resting. Try again in");
  typedLabel_->setString(clock);
}

// The pad is where to answer: its digits bounce once.
void ParentsGate::showHowToAnswer() {
  using namespace vz::act;
  for (vz::Sprite* key : keys_) {
    // A key still bouncing is left alone, so quick taps do not stack scale actions. At its largest
    // a key is about 108 pixels wide, still under the 112 spacing.
    if (key->numberOfRunningActions() > 0) continue;
    key->runAction(sequence({scaleTo(0.12f, kKeyScale * 1.15f), scaleTo(0.12f, kKeyScale)}));
  }
}

void ParentsGate::pass() {
  GateWrongInARow = 0;
  // Taken out first because finish() clears open_. keep holds the gate alive through its own
  // removal, and the closure runs last, when the card is already gone.
  LinkOut open = std::move(open_);
  vz::Ref<vz::Node> keep = self();
  finish("passed", nullptr);
  removeFromParent();
  if (open) open();
}

void ParentsGate::cancel(const char* why) {
  // Guards against a second ending, such as a back key released after the gate has finished.
  if (finished_) return;
  sfx::play(sfx::kButton);
  vz::Ref<vz::Node> keep = self();
  finish("cancelled", why);
  removeFromParent();
}

void ParentsGate::finish(const char* op, const char* why) {
  finished_ = true;
  // Drops the closure and whatever it captured, so a cancelled gate can no longer open its link.
  open_ = nullptr;
  if (why)
    vz::trace::emit("gate", {{"op", op}, {"link", link_}, {"why", why}});
  else
    vz::trace::emit("gate", {{"op", op}, {"link", link_}});
}
