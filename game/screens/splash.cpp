/*
 * Runs the title screen, from a loading overlay to the tap that starts level 1. init() builds the
 * whole scene under the overlay and starts the downloads; when the bar is full, startArrival()
 * sends the pieces in, and PlayEnable() opens the screen to touches 3.5 s later. Beside that, the
 * featured game goes from document to icon to texture to badge, each step started by the callback
 * of the one before. Globals such as AlertIndex, isSplash and isWebPosterLoaded tie the screen to
 * its popups. Taps on the play button and the badge are found by hand in onTouchesBegan(), the
 * corner buttons by the menu.
 */
#include "game/screens/splash.h"

#include "engine/action/actions.h"
#include "engine/audio/audio.h"
#include "engine/base/log.h"
#include "engine/base/random.h"
#include "engine/fx/particle_system.h"
#include "engine/platform/files.h"
#include "engine/platform/settings.h"
#include "engine/render/texture.h"
#include "engine/scene/grid_effects.h"
#include "engine/scene/grid_node.h"
#include "engine/scene/progress_bar.h"
#include "engine/scene/scene.h"
#include "engine/scene/sprite.h"
#include "engine/ui/menu.h"
#include "engine/ui/menu_item.h"
#include "game/alerts/ring_alert_extra.h"
#include "game/app/admob_helper.h"
#include "game/app/build_settings.h"
#include "game/app/globals.h"
#include "game/app/layer_factory.h"
#include "game/app/screen_manager.h"
#include "game/app/settings_keys.h"
#include "game/app/sound.h"
#include "game/gate/parents_gate.h"
#include "game/promo/promo_documents.h"
#include "game/promo/ring_alert.h"
#include "game/promo/ring_alert_more_game.h"

namespace {

// The order matters: the loading overlay (15) has to cover the menu, title and badge while they
// are set up, yet stay below the popups, which start at 101.
constexpr int kMenuZ = 5;
constexpr int kTitleGridZ = 13;
constexpr int kBadgeZ = 14;
constexpr int kLoadingZ = 15;
constexpr int kMoreGamesZ = 101;
constexpr int kMoreGamesTag = 1001;
constexpr int kPosterZ = 102;
// tapPlay() finds the poster again by this tag, so it has to match the one given in init().
constexpr int kPosterTag = 102;
constexpr int kSocialZ = 105;
constexpr float kTickInterval = 0.01f;
// A more-games document this short is empty or an error answer.
constexpr size_t kShortListBytes = 15;

// Dish i: its spot on the table (design units) and the side it comes from.
struct Dish {
  float spotX, spotY;
  float startX;
};
constexpr Dish kDishes[4] = {
    {180, 323, -175},
    {588, 306, 945},
    {634, 455, 945},
    {154, 478, -175},
};

// The sounds of DelaySound, by code.
struct DelayedSound {
  int code;
  const char* file;
};
// A code with no row here plays nothing, as DelaySound() just finds no match.
constexpr DelayedSound kDelayedSounds[] = {
    {1, "whoo_came.mp3"},
    {6, "welcome_splash.mp3"},
};

// For ever: rotate through the angles, `step` seconds each.
vz::Ref<vz::Action> wobble(std::initializer_list<float> angles, float step) {
  // The angles are absolute, so a list should end where the loop can pick up smoothly: {6, 0, -9,
  // 0} at 0.3 s ends upright after 1.2 s and then leans to 6 again.
  std::vector<vz::act::Finite> steps;
  for (float a : angles) steps.push_back(vz::act::rotateTo(step, a));
  return vz::act::repeatForever(vz::act::sequence(std::move(steps)));
}

// Scale to `peak` and back to `rest`, `half` seconds each way.
vz::act::Finite pulse(float peak, float rest, float half) {
  // `rest` has to be the scale the node normally has, since the node is left at it. On a button
  // that is design.scaleMin, not 1.
  return vz::act::sequence({vz::act::scaleTo(half, peak), vz::act::scaleTo(half, rest)});
}

}  // namespace

vz::Ref<vz::Scene> Splash::createScene() { return sceneWith<Splash>(); }

vz::Ref<Splash> Splash::create() { return createLayer<Splash>(); }

// The order counts: initFrame() comes first because the builders need `design`, and the fetcher
// has to exist before requestNewGameIconWeb() uses it. The builders also fill the picture pointers
// that startArrival() later moves, so they must all have run before the loading bar fills.
bool Splash::init() {
  FrameProfile profile;
  profile.hostCall = FrameProfile::HostCall::HideAd;
  profile.adManage = true;
  profile.yShiftK = 0;
  profile.backKeyOpensExit = true;
  profile.exitAsksForAd = true;
  if (!initFrame(profile)) return false;
  indexScene = 0;
  fetcher_ = std::make_unique<promo::PromoFetcher>(*this);

  buildTable();
  addMenuItem();
  SoundChecking();
  Generatebird();
  ForMoreAlert();
  if (AdmobHelper::isInternetConnected()) {
    // The icon callbacks drop their result once this is false; tapPlay() clears it.
    isSplash = true;
    // The popup's mode travels in a global, not as an argument, so it is set before create(). The
    // last screen opens the same class with 202.
    AlertIndex = 201;
    if (auto poster = RingAlert::create()) addChild(poster, kPosterZ, kPosterTag);
  }
  requestNewGameIconWeb();
  finishFrame();
  return true;
}

void Splash::buildTable() {
  using namespace vz::act;
  auto bg = vz::Sprite::create("splash_bg.png");
  bg->setPosition(design.at(384, 512));
  bg->setScale(design.scaleX, design.scaleY);
  background = bg.get();
  addChild(bg, 0);

  auto table = vz::Sprite::create("splash_table.png");
  table->setPosition(design.at(384, 267));
  table->setScale(design.scaleX, design.scaleY);
  tablePicture = table.get();
  addChild(table, 0);

  auto grid = vz::GridNode::create();
  grid->setPosition(0, 0);
  titleGrid = grid.get();
  addChild(grid, kTitleGridZ);
  auto title = vz::Sprite::create("title.png");
  title->setPosition(design.at(389, 760));
  title->setScale(design.scaleMin);
  titlePicture = title.get();
  grid->addChild(title);
  // The waves act on the grid node, so only the title, its child, ripples; the rest of the scene
  // stays still.
  grid->runAction(repeatForever(waves3D(30, {15, 10}, 5, 15)));

  for (int i = 0; i < 4; ++i) {
    // The spot is kept for the jump in startArrival(). The dish waits at the same height but off
    // to the side; its start x is only multiplied by the scale, so -175 stays left of zero
    // whatever the screen's size.
    foodSpots[i] = design.at(kDishes[i].spotX, kDishes[i].spotY);
    auto food = vz::Sprite::create("food_" + std::to_string(i + 1) + ".png");
    food->setPosition(kDishes[i].startX * design.scaleX, foodSpots[i].y);
    food->setScale(design.scaleMin);
    foodPictures[i] = food.get();
    addChild(food, 0);
  }
}

void Splash::addMenuItem() {
  using namespace vz::act;
  auto play = vz::Sprite::create("play_btn.png");
  play->setPosition(design.at(406, 483));
  // Starts at nothing; startArrival() spins it up to size.
  play->setScale(0);
  playButton = play.get();
  addChild(play, 0);
  auto label = vz::Sprite::create("play_btn1.png");
  // Anchored at its bottom middle, so the wobble swings the label about its foot and not its
  // centre.
  label->setAnchorPoint({0.5f, 0});
  label->setPosition(87, play->contentSize().height / 4);
  label->runAction(wobble({6, 0, -9, 0}, 0.3f));
  playLabel = label.get();
  play->addChild(label);

  // The buttons of the corners keep to the screen's edges; the play button
  // and the dishes stay with the table in the design area.
  auto item = [this](const char* picture, auto handler, vz::Vec2 position) {
    // One picture serves both states, so a press shows only through the pulse that the handler
    // runs.
    auto button = vz::MenuItemImage::create(picture, picture,
                                            [this, handler](vz::Node* s) { (this->*handler)(s); });
    button->setScale(design.scaleMin);
    button->setPosition(position);
    return button;
  };
  // Sound and more-games wait below the bottom edge at y -100 until startArrival() bounces them up
  // to 70.
  auto sound = item("BT_Sound.png", &Splash::onSound, design.fromBottom(700, -100));
  auto more = item("BT_Level_MoreApps.png", &Splash::onMoreGame, design.fromBottom(92, -100));
  auto rate = item("BT_Rateus_splash.png", &Splash::onRateUs, design.fromTop(690, 955));
  rate->runAction(
      repeatForever(sequence({scaleTo(0.5f, 0.96f * design.scaleMin),
                              scaleTo(0.2f, 0.9f * design.scaleMin, design.scaleMin)})));
  auto info = item("BT_info.png", &Splash::onSocial, design.fromBottom(384, 70));
  // Already in its place but invisible; startArrival() fades it in.
  info->setOpacity(0);
  info->runAction(wobble({8, 0, -8, 0}, 0.3f));

  soundButton = sound.get();
  moreGamesButton = more.get();
  rateUsButton = rate.get();
  infoButton = info.get();
  auto bar = vz::Menu::create();
  bar->setPosition(0, 0);
  for (auto& b : {sound, more, rate, info}) bar->addChild(b);
  menuBar = bar.get();
  addChild(bar, kMenuZ);
}

// Despite its name, builds the loading overlay and starts the timer that fills its bar.
void Splash::Generatebird() {
  using namespace vz::act;
  auto overlay = vz::Layer::create();
  loadingLayer = overlay.get();
  addChild(overlay, kLoadingZ);

  auto bg = vz::Sprite::create("loading_bg.png");
  bg->setPosition(design.at(384, 512));
  bg->setScale(design.scaleX, design.scaleY);
  overlay->addChild(bg);
  auto rays = vz::Sprite::create("loading_rays.png");
  rays->setPosition(design.at(384, 675));
  rays->setScale(design.scaleMin);
  rays->runAction(repeatForever(rotateBy(5, 360)));
  overlay->addChild(rays);
  auto title = vz::Sprite::create("loading_title.png");
  title->setPosition(design.at(384, 675));
  title->setScale(0.5f * design.scaleMin);
  title->runAction(repeatForever(sequence({
      scaleTo(0.5f, design.scaleMin, 0.95f * design.scaleMin),
      scaleTo(0.5f, 0.95f * design.scaleMin, design.scaleMin),
      scaleTo(0.5f, design.scaleMin),
  })));
  overlay->addChild(title);
  auto back = vz::Sprite::create("loading_bar_back.png");
  back->setPosition(design.at(384, 265));
  back->setScale(design.scaleX, design.scaleY);
  overlay->addChild(back);
  auto bar = vz::ProgressBar::create("loadnig_line_inside.png");
  // The bar grows along x only, starting from its left end.
  bar->setBarChangeRate({1, 0});
  bar->setMidpoint({0, 1});
  bar->setPercentage(0);
  bar->setPosition(243, 23);
  loadingBar = bar.get();
  back->addChild(bar);

  schedule([this](float dt) { updateLines(dt); }, "updateLines", kTickInterval);
}

void Splash::updateLines(float) {
  if (!loadingBar || loadingBar->percentage() >= 100) return;
  ++loadingTicks;
  // Dividing by 2.0 and not 2 keeps the half when the rate is an odd whole number.
  double percent = (loading_Rate / 2.0) * loadingTicks;
  loadingBar->setPercentage(static_cast<float>(percent));
  if (percent < 100) return;
  unschedule("updateLines");
  // The bar is part of the overlay and goes with it, so its pointer is cleared too; the check at
  // the top then stops any further tick.
  loadingBar = nullptr;
  loadingLayer->removeFromParent();
  loadingLayer = nullptr;
  startArrival();
}

// Everything is timed from this call. Dishes leave at 0, 0.5, 1 and 1.5 s, the last landing at 2
// s; the corner buttons come in from 1.5 s; the play button spins up from 2.5 to 3.5 s, just when
// PlayEnable() is due. Change one delay and the others need to follow.
void Splash::startArrival() {
  using namespace vz::act;
  for (int i = 0; i < 4; ++i)
    foodPictures[i]->runAction(
        sequence({delay(0.5f * i), jumpTo(0.5f, foodSpots[i], 50 * design.scaleMin, 1)}));
  runAction(sequence({delay(1.5f), callback([this] { StartAction(3); })}));
  soundButton->runAction(sequence({
      delay(1.5f),
      callback([this] { DelaySound(1); }),
      easeBounceOut(moveTo(0.5f, design.fromBottom(700, 70))),
  }));
  moreGamesButton->runAction(
      sequence({delay(1.5f), easeBounceOut(moveTo(0.5f, design.fromBottom(68, 70)))}));
  infoButton->runAction(sequence({delay(1.5f), fadeTo(1, 255)}));
  // The title moves to where it already is, so this is just a 0.2 s wait before the welcome sound.
  titlePicture->runAction(
      sequence({moveTo(0.2f, titlePicture->position()), callback([this] { StartAction(1); })}));
  playButton->runAction(sequence({
      delay(2.5f),
      spawn({rotateBy(1, 360), scaleTo(1, design.scaleMin)}),
      callback([this] {
        // An endless repeat cannot be a step of a finite sequence, so the idle pulse is started
        // from a callback once the spin is over.
        playButton->runAction(repeatForever(sequence({
            scaleTo(0.5f, design.scaleMin, 0.9f * design.scaleMin),
            scaleTo(0.2f, 0.9f * design.scaleMin, design.scaleMin),
            scaleTo(0.2f, design.scaleMin),
        })));
      }),
  }));
  scheduleOnce([this](float) { PlayEnable(); }, 3.5f, "PlayEnable");
}

// Code 1 plays the welcome sound. Code 3 pulses a random dish and calls itself again after 1.5 s,
// so each round makes a new pick; a pulse lasts 1 s, so it is over before the next begins, even
// when the same dish comes up twice.
void Splash::StartAction(int code) {
  using namespace vz::act;
  if (code == 1) {
    DelaySound(6);
  } else if (code == 3) {
    uint32_t i = vz::rng().next() % 4;
    foodPictures[i]->runAction(pulse(0.95f * design.scaleMin, design.scaleMin, 0.5f));
    runAction(sequence({delay(1.5f), callback([this] { StartAction(3); })}));
  }
}

// Until playReady is set, onTouchesBegan() ignores both the play button and the badge, and the
// back key is refused.
void Splash::PlayEnable() {
  TouchStatus(true);
  playReady = true;
  auto stars = vz::ParticleSystem::create("giftShopSuccessStars-1.plist");
  stars->setPosition(103, 115);
  playButton->addChild(stars, 50);
}

// Starts the hidden more-games download. The popup must be in the scene but not seen, so it sits
// far outside the screen at scale 0. The touches it turns off come back with PlayEnable().
void Splash::ForMoreAlert() {
  if (!AdmobHelper::isInternetConnected()) return;
  TouchStatus(false);
  AlertIndex_MoreGame = 200;
  auto popup = RingAlert_MoreGame::create();
  if (!popup) return;
  popup->setPosition(50000, 6000);
  popup->setScale(0);
  addChild(popup, kMoreGamesZ, kMoreGamesTag);
}

void Splash::requestNewGameIconWeb() {
  using namespace vz::act;
  auto badge = vz::Sprite::create("web_New_Game_Frame.png");
  badge->setPosition(design.fromTop(80, 920));
  badge->setScale(design.scaleMin);
  // Hidden until showBadge() has a real icon for it, so a failed download leaves no empty badge on
  // the screen.
  badge->setVisible(false);
  badge->runAction(repeatForever(pulse(0.95f * design.scaleMin, design.scaleMin, 0.25f)));
  newGameBadge = badge.get();
  addChild(badge, kBadgeZ);
  vz::Size frame = badge->contentSize();
  auto icon = vz::Sprite::create("web_new_game_icon.png");
  icon->setPosition(frame.width / 2, frame.height / 2 + 13);
  icon->setScale(1.0784314f);
  newGameIcon = icon.get();
  badge->addChild(icon, -1);
  auto rays = vz::Sprite::create("web_rays.png");
  rays->setPosition(frame.width / 2, frame.height / 2);
  rays->runAction(repeatForever(rotateBy(4, 360)));
  badge->addChild(rays, -2);

  // A texture already held is shown at once, without a new request.
  if (isNewGameTextureLoaded) {
    showBadge(webNewGameTexture);
    return;
  }
  if (!AdmobHelper::isInternetConnected()) return;
  promo::DocumentRequest request;
  request.document = promo::Document::Featured;
  request.onSaved = [this] { onFeaturedDocument(); };
  fetcher_->requestDocument(std::move(request));
}

// Every game in the document overwrites the same two values, so the last one wins: with games A
// and B, the badge gets B's icon and link.
void Splash::onFeaturedDocument() {
  auto games = promo::readFeaturedGame(fetcher_->documentPath());
  if (!games) return;
  int n = 0;
  for (const auto& g : *games) {
    webStrIconURL1[1] = g.icon;
    webIconLink_Stable = g.gameLink;
    vz::log("URL Value icon is%d: %s", n++, g.icon.c_str());
  }
  fetcher_->getProfilePictureFromServer(
      webStrIconURL1[1], [this](const vz::net::HttpResponse& r) { onFeaturedIcon(r); });
}

void Splash::onFeaturedIcon(const vz::net::HttpResponse& response) {
  // After play is tapped the screen is on its way out, so a late answer is dropped.
  // onFeaturedDecoded() checks again, because the tap may come while the picture is being decoded.
  if (!response.ok || !isSplash) return;
  fetcher_->decodePicture(response.body, webStrIconURL1[1],
                          [this](const vz::Ref<vz::Texture>& icon) { onFeaturedDecoded(icon); });
}

void Splash::onFeaturedDecoded(const vz::Ref<vz::Texture>& icon) {
  if (!isSplash) return;
  if (!icon) {
    vz::log("promo: the featured icon %s is no picture", webStrIconURL1[1].c_str());
    return;
  }
  webNewGameTexture = icon;
  isNewGameTextureLoaded = true;
  showBadge(icon);
}

// The downloaded icon is stretched into the frame's icon place.
void Splash::showBadge(const vz::Ref<vz::Texture>& icon) {
  if (icon) newGameIcon->setTextureKeepingRect(icon);
  newGameBadge->setVisible(true);
}

// Play is tested first and wins where the two boxes overlap. The background's running action
// serves as a lock: while tapBadge() or onRateUs() has a delay on it, the badge does not react.
void Splash::onTouchesBegan(const vz::Touches& touches) {
  if (touches.empty()) return;
  vz::Vec2 p = firstTouchInLayer(touches);
  if (playReady && playButton->boundingBox().containsPoint(p)) {
    tapPlay();
  } else if (isNewGameTextureLoaded && playReady && newGameBadge->isVisible() &&
             newGameBadge->boundingBox().containsPoint(p) &&
             background->numberOfRunningActions() == 0) {
    tapBadge();
  }
}

// playReady stays true, so it is turning the touches off that keeps a second tap from starting the
// game again. The poster is removed first so that it does not stay over the leaving screen.
void Splash::tapPlay() {
  using namespace vz::act;
  isSplash = false;
  leaving_ = true;
  if (getChildByTag(kPosterTag)) removeChildByTag(kPosterTag);
  TouchStatus(false);
  sfx::play(sfx::kButton);
  auto fireworks = vz::ParticleSystem::create("fW_Yellow.plist");
  vz::Size size = playButton->contentSize();
  fireworks->setPosition(size.width / 2, size.height / 2);
  playButton->addChild(fireworks, 500);
  playButton->runAction(sequence(
      {delay(0.2f), scaleTo(0.2f, 1.1f * design.scaleMin), scaleTo(0.2f, design.scaleMin)}));
  scheduleOnce([this](float) { Next_Wait(); }, 0.5f, "Next_Wait");
}

void Splash::tapBadge() {
  using namespace vz::act;
  sfx::play(sfx::kButton);
  // The 0.3 s delay moves nothing; it is the lock, and lasts as long as the pulse below (0.15 s
  // each way). onRateUs() uses the same one, so the badge and the rate button also block each
  // other.
  background->runAction(delay(0.3f));
  newGameBadge->runAction(sequence({pulse(0.95f * design.scaleMin, design.scaleMin, 0.15f),
                                    callback([this] { DelayTask(1); })}));
}

void Splash::Next_Wait() {
  TouchStatus(false);
  ScreenManager::onVizedavere_Level1();
  // afterPoll() acts only on 1 and 2, so 3 puts it to rest.
  isWebPosterLoaded = 3;
}

void Splash::onSound(vz::Node*) {
  using namespace vz::act;
  soundButton->runAction(pulse(0.9f * design.scaleMin, design.scaleMin, 0.2f));
  sfx::play(sfx::kButton);
  auto& audio = vz::audio();
  auto& settings = vz::Settings::shared();
  // `on` is the new state, the opposite of the stored one. Stored false gives true: music starts,
  // effects go to full volume, the button shows BT_Sound.png and true is saved.
  bool on = !settings.getBool(settings_keys::kIsSound);
  if (on) {
    sfx::startMusic();
    audio.setEffectsVolume(1);
  } else {
    audio.pauseMusic();
    audio.setEffectsVolume(0);
  }
  const char* picture = on ? "BT_Sound.png" : "BT_Mute.png";
  soundButton->setNormalImage(picture);
  soundButton->setSelectedImage(picture);
  settings.setBool(settings_keys::kIsSound, on);
}

// Opens the popup only when the saved list is longer than 15 bytes and all its icons are loaded;
// otherwise the developer's page is offered through the parents' gate. Offline, the tap gives just
// the pulse and the click.
void Splash::onMoreGame(vz::Node*) {
  moreGamesButton->runAction(pulse(0.9f * design.scaleMin, design.scaleMin, 0.2f));
  sfx::play(sfx::kButton);
  if (!AdmobHelper::isInternetConnected()) return;
  std::vector<uint8_t> list;
  vz::files::readFile(
      vz::files::writablePath(promo::documentInfo(promo::Document::GameList).fileName), list,
      vz::files::kMaxDocumentBytes);
  if (list.size() <= kShortListBytes || isLoadedAllImageFromServer != 1) {
    ParentsGate::showMoreApps(build_settings::kDeveloperPageLink);
    return;
  }
  isLoadMoreGames = true;
  AlertIndex_MoreGame = 200;
  if (auto popup = RingAlert_MoreGame::create()) openPopup(popup, kMoreGamesZ, kMoreGamesTag);
}

void Splash::onRateUs(vz::Node*) {
  using namespace vz::act;
  if (background->numberOfRunningActions() != 0) return;
  sfx::play(sfx::kButton);
  background->runAction(delay(0.3f));
  rateUsButton->runAction(sequence({pulse(1.05f * design.scaleMin, design.scaleMin, 0.15f),
                                    callback([this] { DelayTask(2); })}));
}

void Splash::onSocial(vz::Node*) {
  infoButton->runAction(pulse(1.05f * design.scaleMin, design.scaleMin, 0.2f));
  sfx::play(sfx::kButton);
  // Picks the popup's mode, so it has to come before create().
  AlertIndexEx = 3;
  if (auto popup = RingAlertExtra::create()) openPopup(popup, kSocialZ);
}

void Splash::DelaySound(int code) {
  for (const auto& s : kDelayedSounds)
    if (s.code == code) sfx::play(s.file);
}

// Code 1 is the badge, 2 the rate button; both run when the pulse ends and go through the parents'
// gate.
void Splash::DelayTask(int code) {
  if (code == 1) ParentsGate::showMoreApps(webIconLink_Stable);
  if (code == 2) ParentsGate::showMoreApps(build_settings::kThisGameStoreLink);
}

// While isWebPosterLoaded is 1 the touches are held off. A 2 that comes before the play button is
// ready is left standing until playReady is set; then it becomes 3, so the touches are given back
// once and not on every poll.
void Splash::afterPoll() {
  if (isWebPosterLoaded == 1 && menuBarEnabled()) TouchStatus(false);
  if (isWebPosterLoaded == 2 && playReady) {
    isWebPosterLoaded = 3;
    if (!menuBarEnabled()) TouchStatus(true);
  }
}

// A popup that ends after play was pressed (a late icon of the hidden
// more-games download) must not hand the leaving title its touches back:
// a second play tap would start the game twice.
void Splash::onPopupClosed() {
  if (leaving_) TouchStatus(false);
}

// The back key works only after the arrival is over and while the menu takes touches, so not
// during loading.
bool Splash::backKeyAllowed() const { return menuBarEnabled() && playReady; }
