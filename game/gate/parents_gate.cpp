#include "game/gate/parents_gate.h"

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
constexpr float kGateFade = 0.2f;  // the shade's fade in and out
constexpr const char* kFont = "Arial_Rounded_MT_Bold.ttf";
constexpr vz::Color4B kInk{59, 42, 32, 255};  // the pictures' outline colour

// Places on the card, in its own pixels from the lower left (the card's
// picture leaves room for them).
constexpr vz::Vec2 kQuestionAt{260, 315};
constexpr vz::Vec2 kCloseAt{480, 440};
constexpr vz::Vec2 kAnswerAt[3] = {{110, 175}, {260, 175}, {410, 175}};
constexpr vz::Vec2 kAnswerFaceCentre{65, 68};  // in the answer's own pixels

vz::Sprite* addSprite(vz::Node* parent, const char* picture, vz::Vec2 at, int z = 0) {
  auto sprite = vz::Sprite::create(picture);
  sprite->setPosition(at);
  parent->addChild(sprite, z);
  return sprite.get();
}

vz::Ref<vz::Label> inkLabel(const std::string& text, float size, vz::Vec2 at) {
  auto label = vz::Label::createWithTTF(text, kFont, size);
  label->setTextColor(kInk);
  label->setPosition(at);
  return label;
}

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
  if (shown()) {
    vz::log("gate: already asking, %s stays closed", link.c_str());
    return;
  }
  auto gate = createLayer<ParentsGate>();
  if (!gate) return;
  gate->link_ = link;
  gate->open_ = std::move(open);
  scene->addChild(gate, kGateZ, kTag);
  vz::trace::emit("gate", {{"op", "shown"}, {"link", link}, {"question", gate->question_.text()}});
}

void ParentsGate::showMoreApps(const std::string& link) {
  ask(link, [link] { AdmobHelper::showMoreApps(link); });
}

void ParentsGate::openURL(const std::string& url) {
  ask(url, [url] { vz::openURL(url); });
}

ParentsGate* ParentsGate::shown() {
  vz::Scene* scene = vz::Director::shared().runningScene();
  return scene ? scene->getChildByTag<ParentsGate>(kTag) : nullptr;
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
  touches_->onCancelled = touches_->onEnded;
  events.addTouchListener(touches_, this);

  // The back key goes back to the game, and the screen under the card does
  // not hear it (it would open its exit question).
  keys_ = vz::KeyboardListener::create();
  keys_->onKeyPressed = [this](vz::KeyCode) {
    vz::Director::shared().eventDispatcher().claimKey(keys_.get());
  };
  keys_->onKeyReleased = [this](vz::KeyCode) {
    vz::Director::shared().eventDispatcher().claimKey(keys_.get());
    cancel("back");
  };
  events.addKeyboardListener(keys_, this);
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
  dim->runAction(fadeTo(kGateFade, kDimmed));
  dim_ = dim.get();
  addChild(dim);

  // The card grows from nothing, so it never appears at once.
  card_ = addSprite(this, "gate_panel.png", centre);
  card_->setScale(0);
  card_->runAction(sequence({scaleTo(0.2f, 1.05f * scaleMin_), scaleTo(0.1f, scaleMin_)}));
  card_->addChild(inkLabel(question_.text(), 64, kQuestionAt));
  close_ = addSprite(card_, "BT_Close.png", kCloseAt);
  for (int i = 0; i < 3; ++i) {
    answers_[i] = addSprite(card_, "gate_answer.png", kAnswerAt[i]);
    fills_[i] = addSprite(answers_[i], "gate_hold.png", kAnswerFaceCentre);
    fills_[i]->setScale(0);
    answers_[i]->addChild(inkLabel(std::to_string(question_.answers[i]), 52, kAnswerFaceCentre));
  }
}

void ParentsGate::onExit() {
  // The screen went away with the gate still up: nothing opens.
  if (!finished_) finish("cancelled", "left");
  vz::Layer::onExit();
}

int ParentsGate::answerAt(vz::Vec2 worldPoint) const {
  vz::Vec2 p = card_->convertToNodeSpace(worldPoint);
  for (int i = 0; i < 3; ++i)
    if (answers_[i]->boundingBox().containsPoint(p)) return i;
  return -1;
}

void ParentsGate::onTouchesBegan(const vz::Touches& touches) {
  auto& events = vz::Director::shared().eventDispatcher();
  for (const vz::Touch& t : touches) events.claimTouch(t.id, touches_.get());
  if (finished_ || heldAnswer_ >= 0 || touches.empty()) return;
  const vz::Touch& t = touches.front();
  if (close_->boundingBox().containsPoint(card_->convertToNodeSpace(t.location))) {
    cancel("close");
  } else if (int i = answerAt(t.location); i >= 0) {
    startHold(i, t.id);
  } else if (!card_->boundingBox().containsPoint(convertToNodeSpace(t.location))) {
    cancel("outside");
  }
}

void ParentsGate::onTouchesMoved(const vz::Touches& touches) {
  for (const vz::Touch& t : touches)
    if (t.id == heldFinger_ && answerAt(t.location) != heldAnswer_) stopHold();
}

void ParentsGate::onTouchesEnded(const vz::Touches& touches) {
  for (const vz::Touch& t : touches)
    if (t.id == heldFinger_) stopHold();
}

// The answer fills with green for the hold time (that is its only answer:
// no click, so a child pressing it hears no reward); lifting or sliding off
// before it is full lets it go.
void ParentsGate::startHold(int answer, int finger) {
  heldAnswer_ = answer;
  heldFinger_ = finger;
  fills_[answer]->stopAllActions();
  fills_[answer]->setScale(0);
  fills_[answer]->runAction(vz::act::scaleTo(kHoldSeconds, 1));
  scheduleOnce([this](float) { held(); }, kHoldSeconds, "held");
}

void ParentsGate::stopHold() {
  if (heldAnswer_ < 0) return;
  unschedule("held");
  fills_[heldAnswer_]->stopAllActions();
  fills_[heldAnswer_]->runAction(vz::act::scaleTo(0.15f, 0));
  heldAnswer_ = heldFinger_ = -1;
}

void ParentsGate::held() {
  if (heldAnswer_ == question_.correct) {
    pass();
  } else {
    sfx::play("beep.mp3");
    cancel("wrong");
  }
}

void ParentsGate::pass() {
  LinkOut open = std::move(open_);
  vz::Ref<vz::Node> keep = self();
  finish("passed", nullptr);
  leave();
  if (open) open();
}

void ParentsGate::cancel(const char* why) {
  if (finished_) return;
  if (std::string(why) != "wrong") sfx::play(sfx::kButton);
  vz::Ref<vz::Node> keep = self();
  finish("cancelled", why);
  leave();
}

// Answered: the shade fades and the card shrinks away, then the gate goes.
void ParentsGate::leave() {
  using namespace vz::act;
  setTag(vz::kNoTag);  // answered: no longer the gate that is asking
  // Touches and keys go to the screen again while it fades.
  if (touches_) touches_->setEnabled(false);
  if (keys_) keys_->setEnabled(false);
  if (dim_) {
    dim_->stopAllActions();
    dim_->runAction(fadeTo(kGateFade, 0));
  }
  if (card_) {
    card_->stopAllActions();
    card_->runAction(scaleTo(kGateFade, 0));
  }
  runAction(sequence({delay(kGateFade), callback([this] { removeFromParent(); })}));
}

void ParentsGate::finish(const char* op, const char* why) {
  finished_ = true;
  open_ = nullptr;
  if (why)
    vz::trace::emit("gate", {{"op", op}, {"link", link_}, {"why", why}});
  else
    vz::trace::emit("gate", {{"op", op}, {"link", link_}});
}
