/*
 * Gives a screen its common frame: touch routing, advertisement calls, the menu bar with its
 * drawer, and popups. initFrame comes first, because it sets the scale by which addMenuItem places
 * the buttons; finishFrame starts the frame poll and the key listener. Opening a popup switches
 * the screen's touches and menu bar off, and the poll switches them on again once RingIndex says a
 * popup has closed. Touches pass through the route methods, which hand the screen's handlers one
 * finger at a time.
 */
#include "game/frame/screen_frame.h"

#include "engine/action/actions.h"
#include "engine/audio/audio.h"
#include "engine/event/event_dispatcher.h"
#include "engine/platform/settings.h"
#include "engine/scene/director.h"
#include "engine/ui/menu.h"
#include "engine/ui/menu_item.h"
#include "game/alerts/ring_alert_extra.h"
#include "game/app/admob_helper.h"
#include "game/app/build_settings.h"
#include "game/app/globals.h"
#include "game/app/screen_manager.h"
#include "game/app/settings_keys.h"
#include "game/app/sound.h"
#include "game/gate/parents_gate.h"
#include "game/promo/my_ads.h"
#include "game/promo/ring_alert_more_game.h"

namespace {
constexpr int kMenuZ = 15;
// Above the popups at 101, which is why a popup has to hold the strip off while it is up.
constexpr int kBannerZ = 105;
constexpr int kBannerTag = 500;
constexpr int kExitQuestionZ = 101;
constexpr int kMoreGamesZ = 101;
constexpr int kMoreGamesTag = 1001;
constexpr const char* kSoundOn = "BT_Sound.png";
constexpr const char* kSoundOff = "BT_Mute.png";

void showSoundPicture(vz::MenuItemImage* button, const char* picture) {
  if (!button) return;
  button->setNormalImage(picture);
  button->setSelectedImage(picture);
}
}  // namespace

bool ScreenFrame::initFrame(const FrameProfile& profile) {
  if (!vz::Layer::init()) return false;
  profile_ = profile;
  auto& director = vz::Director::shared();
  visibleSize = director.visibleSize();
  visibleOrigin = director.visibleOrigin();

  // Kept in a member so that TouchStatus can switch it off while a popup is up.
  touchListener = vz::TouchListener::create();
  touchListener->onBegan = [this](const vz::Touches& t) { routeBegan(t); };
  touchListener->onMoved = [this](const vz::Touches& t) { routeMoved(t); };
  touchListener->onEnded = [this](const vz::Touches& t) { routeEnded(t, false); };
  // A cancelled touch takes the same route as a lifted one, so the held finger is freed either
  // way.
  touchListener->onCancelled = [this](const vz::Touches& t) { routeEnded(t, true); };
  director.eventDispatcher().addTouchListener(touchListener, this);

  if (profile.hostCall == FrameProfile::HostCall::HideAd)
    AdmobHelper::hideAd();
  else
    AdmobHelper::showAd();
  if (profile.adLoad == FrameProfile::AdLoad::Admob) AdmobHelper::loadAdmob();
  if (profile.adLoad == FrameProfile::AdLoad::ChartBoost) AdmobHelper::loadChartBoost();
  AdManage = profile.adManage;
  if (auto ads = MyAds::create()) addChild(ads, kBannerZ, kBannerTag);

  design = DesignScale::of(visibleSize);
  // Comes to 0 when scaleY equals scaleMin, as on screens taller than the design area, whatever
  // factor the profile gives.
  yShift = (design.scaleY - design.scaleMin) * profile.yShiftK;
  return true;
}

void ScreenFrame::finishFrame() {
  schedule([this](float dt) { checkSchedule(dt); }, "checkSchedule");
  auto keys = vz::KeyboardListener::create();
  keys->onKeyReleased = [this](vz::KeyCode) { onBackKey(); };
  vz::Director::shared().eventDispatcher().addKeyboardListener(keys, this);
}

void ScreenFrame::addMenuItem(const std::string& nextPicture) {
  auto bar = vz::Menu::create();
  bar->setPosition(0, 0);
  // Each button starts at the menu button's place, 1024 - 950 = 74 design units below the top
  // edge. Sound and home wait there hidden until onMenu slides them out; more and next are moved
  // to the right side.
  auto item = [this](const std::string& picture, void (ScreenFrame::*handler)(vz::Node*)) {
    auto button = vz::MenuItemImage::create(picture, picture,
                                            [this, handler](vz::Node* s) { (this->*handler)(s); });
    button->setScale(design.scaleMin);
    button->setPosition(design.fromTop(68, 950));
    return button;
  };
  auto sound = item(kSoundOn, &ScreenFrame::onSound);
  sound->setVisible(false);
  auto home = item("BT_Home.png", &ScreenFrame::onHome);
  home->setVisible(false);
  auto more = item("BT_Level_MoreApps.png", &ScreenFrame::onMoreGame);
  more->setPosition(design.fromTop(710, 950));
  more->runAction(vz::act::repeatForever(vz::act::sequence({
      vz::act::rotateTo(0.5f, 8),
      vz::act::rotateTo(0.5f, 0),
      vz::act::rotateTo(0.5f, -8),
      vz::act::rotateTo(0.5f, 0),
  })));
  auto menu = item("BT_Menu.png", &ScreenFrame::onMenu);
  auto next = item(nextPicture, &ScreenFrame::onNextLevel);
  next->setPosition(design.fromTop(710, 830));
  next->setVisible(false);
  next->setEnabled(false);
  // scaleTo takes the final scale, not a factor on the present one, so scaleMin is multiplied in:
  // at scaleMin 1.5 the button swings between 1.425 and 1.575.
  next->runAction(vz::act::repeatForever(vz::act::sequence({
      vz::act::scaleTo(0.5f, 0.95f * design.scaleMin),
      vz::act::scaleTo(0.5f, 1.05f * design.scaleMin),
  })));

  // These members are bare pointers: the bar keeps the buttons alive as its children, and the
  // layer keeps the bar.
  soundButton = sound.get();
  homeButton = home.get();
  moreGamesButton = more.get();
  menuButton = menu.get();
  nextButton = next.get();
  for (auto& b : {sound, home, more, menu, next}) bar->addChild(b);
  menuBar = bar.get();
  addChild(bar, kMenuZ);
}

void ScreenFrame::onMenu(vz::Node*) {
  using namespace vz::act;
  sfx::play(sfx::kButton);
  if (!drawerOpen) {
    homeButton->setVisible(true);
    homeButton->runAction(moveTo(0.2f, design.fromTop(178, 950)));
    soundButton->setVisible(true);
    soundButton->runAction(moveTo(0.2f, design.fromTop(288, 950)));
    drawerOpen = true;
  } else {
    // hide() runs only after the slide, so the buttons stay visible on their way back.
    homeButton->runAction(sequence({moveTo(0.2f, design.fromTop(68, 950)), hide()}));
    soundButton->runAction(sequence({moveTo(0.2f, design.fromTop(68, 950)), hide()}));
    drawerOpen = false;
  }
  // All three stay disabled until enableMenu runs after 0.1 + 0.1 = 0.2 seconds, the length of the
  // slides. A second tap therefore cannot start an opposite move halfway.
  homeButton->setEnabled(false);
  soundButton->setEnabled(false);
  menuButton->setEnabled(false);
  menuButton->runAction(
      sequence({scaleTo(0.1f, 1.05f * design.scaleMin), scaleTo(0.1f, design.scaleMin),
                callback([this] { enableMenu(); })}));
}

void ScreenFrame::enableMenu() {
  // The three buttons are disabled together, so the sound button's state stands for all of them.
  if (soundButton->isEnabled()) return;
  homeButton->setEnabled(true);
  soundButton->setEnabled(true);
  menuButton->setEnabled(true);
}

void ScreenFrame::SoundChecking() {
  auto& audio = vz::audio();
  if (vz::Settings::shared().getBool(settings_keys::kIsSound)) {
    // If the tune is already playing it carries on instead of starting over, and the button keeps
    // the sound-on picture it was built with.
    if (!audio.isMusicPlaying()) {
      sfx::startMusic();
      audio.setEffectsVolume(1);
      showSoundPicture(soundButton, kSoundOn);
    }
  } else {
    audio.pauseMusic();
    audio.setEffectsVolume(0);
    showSoundPicture(soundButton, kSoundOff);
  }
}

void ScreenFrame::onSound(vz::Node*) {
  using namespace vz::act;
  soundButton->runAction(
      sequence({scaleTo(0.2f, 0.9f * design.scaleMin), scaleTo(0.2f, design.scaleMin)}));
  sfx::play(sfx::kButton);
  auto& audio = vz::audio();
  auto& settings = vz::Settings::shared();
  if (settings.getBool(settings_keys::kIsSound)) {
    audio.pauseMusic();
    audio.setEffectsVolume(0);
    showSoundPicture(soundButton, kSoundOff);
    settings.setBool(settings_keys::kIsSound, false);
  } else {
    audio.resumeMusic();
    audio.setEffectsVolume(1);
    // A tune that was never started, as when the game was launched muted, cannot be resumed, so it
    // starts from the beginning here.
    if (!audio.isMusicPlaying()) sfx::startMusic();
    showSoundPicture(soundButton, kSoundOn);
    settings.setBool(settings_keys::kIsSound, true);
  }
}

void ScreenFrame::onHome(vz::Node*) {
  // Stopping comes before the click, which it could otherwise cut off.
  sfx::stopAll();
  sfx::play(sfx::kButton);
  // Keeps a second tap from asking for the title screen again.
  if (menuBar) menuBar->setEnabled(false);
  ScreenManager::onSplash();
}

void ScreenFrame::onMoreGame(vz::Node*) {
  using namespace vz::act;
  moreGamesButton->runAction(
      sequence({scaleTo(0.2f, 0.9f * design.scaleMin), scaleTo(0.2f, design.scaleMin)}));
  sfx::play(sfx::kButton);
  openMoreGames();
}

void ScreenFrame::openMoreGames() {
  // Offline the button does nothing more. Online it opens the list popup if the list has loaded,
  // and otherwise the developer's store page behind the parents' gate.
  if (!AdmobHelper::isInternetConnected()) return;
  if (isLoadMoreGames) {
    AlertIndex_MoreGame = 200;
    // Touches go off only inside openPopup, so they stay on if the popup cannot be built.
    if (auto popup = RingAlert_MoreGame::create()) openPopup(popup, kMoreGamesZ, kMoreGamesTag);
  } else {
    ParentsGate::showMoreApps(build_settings::kDeveloperPageLink);
  }
}

void ScreenFrame::TouchStatus(bool on) {
  if (touchListener) touchListener->setEnabled(on);
  if (menuBar) menuBar->setEnabled(on);
}

bool ScreenFrame::menuBarEnabled() const { return menuBar && menuBar->isEnabled(); }

void ScreenFrame::checkSchedule(float) {
  if (RingIndex == kPopupClosed) {
    // Cleared first, so one closing is handled once. Touches are back on before onPopupClosed
    // runs, which leaves that handler free to switch them off again.
    RingIndex = 0;
    TouchStatus(true);
    onPopupClosed();
  }
  afterPoll();
}

void ScreenFrame::openPopup(const vz::Ref<vz::Node>& popup, int z, int tag) {
  TouchStatus(false);
  addChild(popup, z, tag);
}

void ScreenFrame::openExitQuestion() {
  sfx::play(sfx::kButton);
  // The host answers later through isAvail; the question opens without waiting for it.
  if (profile_.exitAsksForAd) AdmobHelper::isAvailAd();
  TouchStatus(false);
  // Must be set before create, because the popup chooses its content from this value while it is
  // built.
  AlertIndexEx = 51;
  if (auto popup = RingAlertExtra::create()) addChild(popup, kExitQuestionZ);
}

// The menu bar is off while a popup is up, so the back key cannot stack a second question on the
// first.
bool ScreenFrame::backKeyAllowed() const { return profile_.backKeyOpensExit && menuBarEnabled(); }

void ScreenFrame::onBackKey() {
  if (backKeyAllowed()) openExitQuestion();
}

// A second finger (a palm resting on a tablet, a sibling's hand) never takes
// over what the first one holds: it cannot move it, drop it or let it go.
void ScreenFrame::routeBegan(const vz::Touches& touches) {
  forgetFingerIfLetGo();
  if (touches.empty() || heldFinger_ != kNoFinger) return;
  const vz::Touches first{touches.front()};
  onTouchesBegan(first);
  // The finger is claimed only if the handler picked something up. After a touch on nothing,
  // heldFinger_ stays kNoFinger and the next finger is heard as well.
  if (holdsFinger()) heldFinger_ = first.front().id;
}

void ScreenFrame::routeMoved(const vz::Touches& touches) {
  forgetFingerIfLetGo();
  if (touches.empty()) return;
  // With nothing held the first touch is passed on; otherwise only the holder's. If finger 2 holds
  // a tool and the list has fingers 5 and 2, the handler gets 2 alone.
  const vz::Touch* touch = heldFinger_ == kNoFinger ? &touches.front() : heldTouchIn(touches);
  if (!touch) return;
  onTouchesMoved(vz::Touches{*touch});
  forgetFingerIfLetGo();
}

void ScreenFrame::routeEnded(const vz::Touches& touches, bool cancelled) {
  forgetFingerIfLetGo();
  if (touches.empty()) return;
  const vz::Touch* touch = heldFinger_ == kNoFinger ? &touches.front() : heldTouchIn(touches);
  if (!touch) return;
  // Freed before the handler runs, so the next touch can begin afresh whatever the handler does.
  heldFinger_ = kNoFinger;
  const vz::Touches one{*touch};
  if (cancelled)
    onTouchesCancelled(one);
  else
    onTouchesEnded(one);
}

const vz::Touch* ScreenFrame::heldTouchIn(const vz::Touches& touches) const {
  for (const vz::Touch& t : touches)
    if (t.id == heldFinger_) return &t;
  return nullptr;
}

void ScreenFrame::forgetFingerIfLetGo() {
  // A screen may let go of its item between touches. If the old id stayed, routeBegan would turn
  // away each new finger.
  if (heldFinger_ != kNoFinger && !holdsFinger()) heldFinger_ = kNoFinger;
}

vz::Vec2 ScreenFrame::firstTouchInLayer(const vz::Touches& touches) const {
  // The route methods pass on exactly one touch, so the default point is only for callers with an
  // empty list.
  if (touches.empty()) return {};
  return convertToNodeSpace(touches.front().location);
}
