/*
 * Shows one popup over the current screen, chosen in init from the shared AlertIndexEx, which must
 * be set before the layer is created: a panel of links, a story board that plays by itself, or an
 * exit question. A touch is converted into the picture's own coordinates and handed to the handler
 * for the popup's mode. Closing ends the banner strip's suspension, resets the shared popup state
 * and removes the layer.
 */
#include "game/alerts/ring_alert_extra.h"

#include <string>

#include "engine/action/actions.h"
#include "engine/base/log.h"
#include "engine/event/event_dispatcher.h"
#include "engine/scene/director.h"
#include "engine/scene/sprite.h"
#include "game/app/admob_helper.h"
#include "game/app/build_settings.h"
#include "game/app/globals.h"
#include "game/app/layer_factory.h"
#include "game/app/screen_manager.h"
#include "game/app/sound.h"
#include "game/gate/parents_gate.h"

using namespace vz::act;

namespace {

// Values expected in AlertIndexEx when the popup is created; closing stores 0, which matches no
// touch handler.
enum Mode { kSocial = 3, kStory = 31, kExit = 51 };

struct Placed {
  const char* picture;
  float x, y;  // in the alert picture's own pixels
};

// The order matters: tapSocialPanel reports 8 + index, so index 2 becomes 10, the YouTube page,
// and buildSocialPanel hangs its blinking picture on index 3.
constexpr Placed kSocialButtons[4] = {
    {"BT_facebook.png", 101, 195},
    {"BT_twitter.png", 221, 195},
    {"BT_youtube.png", 341, 195},
    {"privacy.png", 221, 70},
};

// The page each social button opens: closeRingAlertDelay(8 + index).
const char* socialPage(int what) {
  switch (what) {
    case 8:
      return build_settings::kFacebookPage;
    case 9:
      return build_settings::kTwitterPage;
    case 10:
      return build_settings::kYoutubeChannel;
    case 11:
      return build_settings::kPrivacyPolicyPage;
    default:
      return nullptr;
  }
}

struct ExitForm {
  const char* picture;
  Placed dismiss, leave, rate;  // rate.picture null = none
};

// In a level the question is dismissed by the close button at 404, 350; on the title the No button
// does it, in the place the rate button has here.
constexpr ExitForm kExitInLevel = {"Alert_Exit.png",
                                   {"BT_Close.png", 404, 350},
                                   {"BT_Exit_No_now.png", 131, 65},
                                   {"BT_Exit_Rateus.png", 311, 65}};
constexpr ExitForm kExitOnTitle = {
    "Alert_Exit2.png", {"BT_No.png", 311, 65}, {"BT_YES.png", 131, 65}, {nullptr, 0, 0}};

// The parent keeps the sprite alive; the returned pointer owns nothing and is good only while the
// sprite remains its child.
vz::Sprite* addPicture(vz::Node* parent, const Placed& p) {
  auto s = vz::Sprite::create(p.picture);
  s->setPosition(p.x, p.y);
  parent->addChild(s);
  return s.get();
}

}  // namespace

vz::Ref<RingAlertExtra> RingAlertExtra::create() { return createLayer<RingAlertExtra>(); }

RingAlertExtra::~RingAlertExtra() = default;

bool RingAlertExtra::init() {
  if (!vz::Layer::init()) return false;
  auto& director = vz::Director::shared();
  visibleSize = director.visibleSize();

  touchListener = vz::TouchListener::create();
  touchListener->onBegan = [this](const vz::Touches& t) { onTouchesBegan(t); };
  director.eventDispatcher().addTouchListener(touchListener, this);

  // Needed before the backdrop and the builders below, which take their positions and scales from
  // it.
  design = DesignScale::of(visibleSize);

  // The strip is off while an alert is up. The screen's own value comes back
  // when the alert closes, so a level's strip shows again after its story.
  bannerStrip_.begin();

  auto dim = vz::Sprite::create("black_screen.png");
  // A plain shade: stretched over the whole screen, whatever its shape.
  dim->setPosition(design.centre());
  vz::Vec2 over = design.stretchOver(dim->contentSize());
  dim->setScale(over.x, over.y);
  dim->setOpacity(180);
  backdrop = dim.get();
  addChild(dim);

  // Each popup answers as what it was opened as: another one opened over it
  // (the exit question over the social panel) changes the shared mode, not
  // this one's.
  mode_ = AlertIndexEx;
  switch (mode_) {
    case kSocial:
      buildSocialPanel();
      break;
    case kStory:
      buildStory();
      break;
    case kExit:
      buildExitQuestion();
      break;
    default:
      break;
  }
  // Has to follow the switch: the exit buttons become children of the picture built there, and
  // without a picture this call does nothing.
  addMenuItem();
  return true;
}

void RingAlertExtra::buildSocialPanel() {
  sfx::play("popup_open.mp3");
  auto panel = vz::Sprite::create("social_media_alert.png");
  panel->setPosition(design.at(384, 512));
  // Starts at nothing and is grown by the sequence below, which takes 1.3 s (0.2 + 0.5 + 0.3 +
  // 0.3); until it ends tapSocialPanel ignores taps.
  panel->setScale(0);
  alertPicture = panel.get();
  addChild(panel);
  for (int i = 0; i < 4; ++i) socialButtons[i] = addPicture(alertPicture, kSocialButtons[i]);

  vz::Sprite* privacy = socialButtons[3];
  auto blink = vz::Sprite::create("privacy1.png");
  blink->setPosition(privacy->contentSize().width / 2, privacy->contentSize().height / 2);
  blink->setVisible(false);
  // Runs on the overlay and not on the panel, where an endless action would keep tapSocialPanel's
  // idle test false for good.
  blink->runAction(repeatForever(sequence({delay(0.2f), show(), delay(0.2f), hide()})));
  privacy->addChild(blink);

  dismissButton = addPicture(alertPicture, {"BT_Close.png", 408, 351});
  alertPicture->runAction(sequence({
      delay(0.2f),
      scaleTo(0.5f, design.scaleMin, 0.95f * design.scaleMin),
      scaleTo(0.3f, 0.95f * design.scaleMin, design.scaleMin),
      scaleTo(0.3f, design.scaleMin),
  }));
}

// Plays without input for 5.25 s: 0.25 waiting, 0.5 coming down, 4 on show, 0.5 going up, then it
// closes itself. Taps have no effect, as onTouchesBegan has no branch for this mode.
void RingAlertExtra::buildStory() {
  auto board = vz::Sprite::create("mac_story_board.png");
  // It comes down from the screen's top edge, however tall the screen is.
  board->setPosition(design.fromTop(384, 1000));
  board->setScale(design.scaleMin);
  alertPicture = board.get();
  addChild(board);
  auto story = vz::Sprite::create("mac_story_" + std::to_string(LevelNumber) + ".png");
  story->setPosition(board->contentSize().width / 2, board->contentSize().height / 2);
  board->addChild(story);
  board->runAction(sequence({
      delay(0.25f),
      callback([this] { DelaySound(1); }),
      moveTo(0.5f, design.at(384, 512)),
      callback([this] { DelaySound(2); }),
      delay(4.0f),
      moveTo(0.5f, design.at(384, 1512)),
      callback([this] { closeRingAlertDelay(1); }),
  }));
}

void RingAlertExtra::buildExitQuestion() {
  vz::log("ex-init1");
  // indexScene 0 picks the title's form, any other value the level's. addMenuItem and
  // tapExitQuestion read it again, so it must stay the same while the popup is up.
  const ExitForm& form = indexScene != 0 ? kExitInLevel : kExitOnTitle;
  auto picture = vz::Sprite::create(form.picture);
  picture->setPosition(design.at(384, 512));
  picture->setScale(design.scaleMin);
  alertPicture = picture.get();
  addChild(picture);
  vz::log("ex-init2");
}

void RingAlertExtra::addMenuItem() {
  if (mode_ != kExit || !alertPicture) return;
  const ExitForm& form = indexScene != 0 ? kExitInLevel : kExitOnTitle;
  dismissButton = addPicture(alertPicture, form.dismiss);
  leaveButton = addPicture(alertPicture, form.leave);
  if (form.rate.picture) rateButton = addPicture(alertPicture, form.rate);
  // A short pop to 1.1 times the size and back. Unlike the social panel, the exit question takes
  // taps while this runs.
  alertPicture->runAction(sequence(
      {scaleTo(0.2f, 1.1f * design.scaleMin), scaleTo(0.2f, design.scaleMin), delay(0.5f)}));
}

// 1 is the opening sound, 2 the level's voice: LevelNumber 3 plays mac_vocal3.mp3.
void RingAlertExtra::DelaySound(int which) {
  if (which == 1) sfx::play("popup_open.mp3");
  if (which == 2) sfx::play("mac_vocal" + std::to_string(LevelNumber) + ".mp3");
}

// 1 closes the popup; 8 to 11 open a page through the parents' gate and leave the popup up; other
// values do nothing.
void RingAlertExtra::closeRingAlertDelay(int what) {
  if (what == 1) {
    bannerStrip_.end();
    AlertIndexEx = mode_ = 0;
    RingIndex = kPopupClosed;
    vz::Director::shared().resume();
    // Comes last because the parent may hold the last reference to this layer; no member may be
    // used after it.
    removeFromParent();
    return;
  }
  if (const char* page = socialPage(what)) ParentsGate::openURL(page);
}

// Closes like code 1 above but without resume(), which both paths in tapExitQuestion that lead
// here have already called.
void RingAlertExtra::someDelayToSet() {
  bannerStrip_.end();
  RingIndex = kPopupClosed;
  AlertIndexEx = mode_ = 0;
  removeFromParent();
}

void RingAlertExtra::TouchStatus(bool on) { touchListener->setEnabled(on); }

// The point must be in alertPicture's coordinates, since the buttons are its children. A null
// button is never hit, which covers the title's form without a rate button.
bool RingAlertExtra::hits(vz::Sprite* button, vz::Vec2 p) const {
  return button && button->boundingBox().containsPoint(p);
}

void RingAlertExtra::onTouchesBegan(const vz::Touches& touches) {
  if (touches.empty() || !alertPicture) return;
  // Only the first touch counts. The conversion undoes the picture's position and scale, so the
  // button places in picture pixels hold on any screen size.
  vz::Vec2 p = alertPicture->convertToNodeSpace(touches.front().location);
  if (mode_ == kSocial) tapSocialPanel(p);
  if (mode_ == kExit) tapExitQuestion(p);
}

void RingAlertExtra::tapSocialPanel(vz::Vec2 p) {
  // False while the panel is opening or closing. A button's press animation runs on the button
  // itself and does not count, so that case switches the listener off instead.
  bool idle = alertPicture->numberOfRunningActions() == 0;
  if (hits(dismissButton, p) && dismissButton->isVisible() && idle) {
    sfx::play(sfx::kButton);
    // Not switched on again here: the sequence below ends after 1.9 s by removing the layer.
    touchListener->setEnabled(false);
    alertPicture->runAction(sequence({
        delay(0.4f),
        scaleTo(0.5f, 0.95f * design.scaleMin, design.scaleMin),
        scaleTo(0.5f, design.scaleMin, 0.95f * design.scaleMin),
        hide(),
        fadeTo(0.5f, 0),
        callback([this] { closeRingAlertDelay(1); }),
    }));
    dismissButton->runAction(sequence({scaleTo(0.2f, 0.92f), scaleTo(0.2f, 1.0f)}));
    return;
  }
  for (int i = 0; i < 4; ++i) {
    if (!hits(socialButtons[i], p) || !idle) continue;
    sfx::play(sfx::kButton);
    TouchStatus(false);
    socialButtons[i]->runAction(sequence({
        scaleTo(0.2f, 0.9f),
        scaleTo(0.2f, 1.0f),
        delay(0.1f),
        callback([this, i] {
          // The panel stays open after a link, so it has to take touches again.
          TouchStatus(true);
          closeRingAlertDelay(8 + i);
        }),
    }));
    return;
  }
}

void RingAlertExtra::tapExitQuestion(vz::Vec2 p) {
  auto closeSoon = [this] {
    // Runs on the layer itself, which stays in the scene for another 0.25 s before someDelayToSet
    // removes it.
    runAction(sequence({delay(0.25f), callback([this] { someDelayToSet(); })}));
  };
  if (hits(dismissButton, p)) {
    sfx::play(sfx::kButton);
    vz::Director::shared().resume();
    // Cleared at once, not when the layer goes: a second tap during the 0.25 s then matches no
    // mode and cannot close twice.
    AlertIndexEx = mode_ = 0;
    closeSoon();
    return;
  }
  if (hits(leaveButton, p)) {
    AlertIndexEx = mode_ = 0;
    // Must precede the button sound, or it would cut that off too.
    sfx::stopAll();
    sfx::play(sfx::kButton);
    if (indexScene != 0) {
      vz::Director::shared().resume();
      // Takes the popup out of sight at once, while the layer lives on until its delayed closing
      // has run.
      setPosition(50000, 50000);
      closeSoon();
      ScreenManager::onSplash();
    } else if (isAvail) {
      // Used up here, so unless it is set again the next confirmed exit on the title goes straight
      // to end().
      isAvail = false;
      AdmobHelper::setValueForCheckScreen("closeApp");
      AdmobHelper::loadAdmob();
    } else {
      vz::Director::shared().end();
    }
    return;
  }
  // Leaves the mode untouched, so the question stays up and can still be answered afterwards.
  if (hits(rateButton, p)) {
    sfx::play(sfx::kButton);
    ParentsGate::showMoreApps(build_settings::kThisGameStoreLink);
  }
}
