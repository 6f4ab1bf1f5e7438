/*
 * Plays one of two roles, chosen in init by isLoadedAllImageFromServer. Until that flag is 1, an
 * instance with a connection only downloads: it saves the game list, copies it into the shared web
 * arrays and fetches the icons one at a time, each decoded icon starting the next request. When
 * CallCount icons are in, it sets the flag. An instance created after that builds the scrolling
 * list from the same arrays without any request, so the arrays are the only link between the two
 * roles.
 */
#include "game/promo/ring_alert_more_game.h"

#include "engine/action/actions.h"
#include "engine/base/log.h"
#include "engine/event/event_dispatcher.h"
#include "engine/platform/message_box.h"
#include "engine/render/texture.h"
#include "engine/render/texture_cache.h"
#include "engine/scene/director.h"
#include "engine/scene/sprite.h"
#include "engine/ui/button.h"
#include "engine/ui/label.h"
#include "engine/ui/scroll_view.h"
#include "game/app/admob_helper.h"
#include "game/app/globals.h"
#include "game/app/layer_factory.h"
#include "game/app/sound.h"
#include "game/promo/more_games_grid.h"
#include "game/promo/popup_end.h"
#include "game/promo/popup_layout.h"
#include "game/promo/promo_documents.h"

namespace {
constexpr int kListMode = 200;
constexpr uint8_t kDimmed = 145;
constexpr const char* kFont = "Arial_Rounded_MT_Bold.ttf";
}  // namespace

vz::Ref<RingAlert_MoreGame> RingAlert_MoreGame::create() {
  return createLayer<RingAlert_MoreGame>();
}

bool RingAlert_MoreGame::init() {
  if (!vz::Layer::init()) return false;
  design = DesignScale::ofDevice();
  vz::TextureCache::shared().removeUnusedTextures();
  fetcher_ = std::make_unique<promo::PromoFetcher>(*this);

  if (isLoadedAllImageFromServer == 1) {
    // The banner strip lies above every popup: in a level it would cover the
    // list's lower boxes and take their taps. It is off while the list is up.
    bannerStrip_.begin();
    buildListLayout();
    // The list was created at scale 0; it grows to 110 % of its final size in 0.5 s and settles in
    // another 0.2 s.
    listPicture->runAction(vz::act::sequence({
        vz::act::scaleTo(0.5f, 1.1f * design.scaleMin),
        vz::act::scaleTo(0.2f, design.scaleMin),
    }));
    touchListener = vz::TouchListener::create();
    touchListener->onMoved = [](const vz::Touches& t) {
      if (!t.empty()) vz::log("Move: X= %f  and  Y=%f", t.front().location.x, t.front().location.y);
    };
    vz::Director::shared().eventDispatcher().addTouchListener(touchListener, this);
  } else if (AdmobHelper::isInternetConnected()) {
    download();
  } else {
    isWebPosterLoaded = 2;
    promo::endPopupWhenAdded(*this, AlertIndex_MoreGame);
    vz::showMessageBox("No connection to store",
                       "Please check your internet connection and try again");
  }
  return true;
}

void RingAlert_MoreGame::buildListLayout() {
  auto dim = promo::makeBackdrop(design, kDimmed);
  backdrop = dim.get();
  // Added before the list at the same order, so it is drawn beneath it.
  addChild(dim);

  auto list =
      vz::Sprite::create(design.landscape ? "web_moregameAlert.png" : "web_moregameAlert1.png");
  list->setPosition(design.oriented(384, 512, 512, 384));
  list->setScale(0);
  listPicture = list.get();
  addChild(list);
  vz::Size frame = list->contentSize();

  auto scroll = vz::ScrollView::create();
  scroll->setDirection(vz::ScrollView::Direction::Vertical);
  scroll->setPosition(0, 18);
  scroll->setTouchEnabled(true);
  scroll->setContentSize({frame.width, design.landscape ? 435.0f : 920.0f});
  scroll->setBounceEnabled(true);
  scroll->setScrollBarEnabled(false);
  // The viewport above has a fixed height for each orientation, while this height follows the
  // number of games; the difference between them is what can be scrolled.
  scroll->setInnerContainerSize({frame.width, promo::gridHeight(CallCount)});
  gameList = scroll.get();
  list->addChild(scroll);
  // CallCount sets how many boxes are wanted, and kWebListSize limits the index addGameBox uses on
  // the web arrays.
  for (int i = 0; i < CallCount && i < kWebListSize; ++i) addGameBox(i);
  // Runs once the inner height is set, since the top position depends on it.
  scroll->jumpToTop();

  auto overlay =
      vz::Button::create(design.landscape ? "web_alert_upper.png" : "web_alert_upper1.png");
  overlay->setPressedActionEnabled(true);
  overlay->setZoomScale(0);
  // The button serves only as a picture. It lies over the scroll view, so with touch enabled it
  // could take the taps meant for the game boxes.
  overlay->setTouchEnabled(false);
  overlay->setPosition(design.landscape ? vz::Vec2{415.5f, 338}
                                        : vz::Vec2{frame.width / 2, frame.height / 2});
  listOverlay = overlay.get();
  list->addChild(overlay);

  auto close = vz::Button::create("web_close.png");
  close->setPressedActionEnabled(true);
  close->setZoomScale(0.01f);
  close->setPosition(design.landscape ? vz::Vec2{788, 636} : vz::Vec2{704, 987});
  close->setClickCallback([this](vz::Node* sender) { onwebClose(sender); });
  closeButton = close.get();
  // Added after the overlay, so it is drawn on top of it.
  list->addChild(close);
}

void RingAlert_MoreGame::addGameBox(int index) {
  auto box = vz::Button::create(design.landscape ? "game_box.png" : "game_box1.png");
  box->setPressedActionEnabled(true);
  box->setZoomScale(0.01f);
  // The tag carries the array index to onwebMoreApp, which looks up the link with it.
  box->setTag(index);
  box->setClickCallback([this](vz::Node* sender) { onwebMoreApp(sender); });
  box->setPosition(promo::gridBoxPosition(index, CallCount));

  // The downloaded icon is stretched into the frame picture's place, so any
  // icon size fits the box.
  auto icon = vz::Sprite::create("web_icon.png");
  // Without a texture the box keeps the placeholder picture.
  if (webTexture[index]) icon->setTextureKeepingRect(webTexture[index]);
  icon->setPosition(59, 59.5f);
  box->addChild(icon);

  auto name = vz::Label::createWithTTF(webStrName[index], kFont, 18, {}, vz::TextHAlign::Left,
                                       vz::TextVAlign::Top);
  name->setTextColor({0, 0, 0, 255});
  // Anchored at its left edge, so names of any length start at x 120, to the right of the icon
  // centred at x 59.
  name->setAnchorPoint({0, 0.5f});
  name->setPosition(120, 90);
  box->addChild(name);

  // Plain pointers that own nothing: they are valid only as long as the boxes remain in the list.
  gameBoxes.push_back(box.get());
  gameIcons.push_back(icon.get());
  gameList->addChild(box);
}

void RingAlert_MoreGame::download() {
  promo::DocumentRequest request;
  request.document = promo::Document::GameList;
  // Asks the global, which endPopup sets to 0, so an answer for an ended mode is dropped.
  request.modeStillSet = [] { return AlertIndex_MoreGame == kListMode; };
  request.onFailed = [this] {
    unscheduleAllCallbacks();
    AlertIndex_MoreGame = 0;
    RingIndex = kPopupClosed;
    isWebPosterLoaded = 2;
  };
  request.onSaved = [this] { onGameList(); };
  request.dumpLine = "Http Test, dump data: ";
  fetcher_->requestDocument(std::move(request));
}

void RingAlert_MoreGame::onGameList() {
  auto games = promo::readGameList(fetcher_->documentPath());
  // Only an empty document ends the popup here; one that does not parse gives an empty vector and
  // passes this test.
  if (!games) {
    promo::endPopup(*this, AlertIndex_MoreGame);
    return;
  }
  for (size_t i = 0; i < games->size(); ++i) {
    const auto& g = (*games)[i];
    webStrIconURL[i] = g.icon;
    webStrMoregameURL[i] = g.gameLink;
    webStrName[i] = g.name;
    int n = static_cast<int>(i);
    vz::log("URL Value icon is%d: %s", n, g.icon.c_str());
    vz::log("URL Value ituneslink is%d: %s", n, g.gameLink.c_str());
    vz::log("URL Value appname is%d: %s", n, g.name.c_str());
  }
  // Holds the number of the one icon in flight. Requests never overlap, so the handlers can read
  // it here instead of capturing an index.
  iconIndex = 0;
  fetcher_->getProfilePictureFromServer(webStrIconURL[0],
                                        [this](const vz::net::HttpResponse& r) { onIcon(r); });
}

void RingAlert_MoreGame::onIcon(const vz::net::HttpResponse& response) {
  // A failed icon breaks the chain: if icon 2 fails, icons 0 and 1 stay in webTexture, no later
  // one is requested and the loaded flag is not set.
  if (!response.ok || AlertIndex_MoreGame != kListMode) return;
  if (!isSplash) {
    AlertIndex_MoreGame = 0;
    RingIndex = kPopupClosed;
    vz::Director::shared().resume();
    return;
  }
  if (iconIndex < 0 || iconIndex >= kWebListSize) return;
  fetcher_->decodePicture(response.body, webStrIconURL[iconIndex],
                          [this](const vz::Ref<vz::Texture>& icon) { onIconDecoded(icon); });
}

void RingAlert_MoreGame::onIconDecoded(const vz::Ref<vz::Texture>& icon) {
  // Tested again after onIcon, because the mode or the screen may have changed while the picture
  // was being decoded.
  if (AlertIndex_MoreGame != kListMode || !isSplash) return;
  // Bytes that are no picture (or one refused by its limits) end the chain
  // like a failed icon.
  if (!icon || iconIndex < 0 || iconIndex >= kWebListSize) return;
  webTexture[iconIndex] = icon;
  ++iconIndex;
  // Uses the index already advanced. With CallCount 3, the values 1 and 2 request the next icon,
  // and 3 means all are in and sets the flag.
  if (iconIndex <= CallCount - 1 && iconIndex < kWebListSize)
    fetcher_->getProfilePictureFromServer(webStrIconURL[iconIndex],
                                          [this](const vz::net::HttpResponse& r) { onIcon(r); });
  else if (iconIndex >= CallCount)
    isLoadedAllImageFromServer = 1;
}

void RingAlert_MoreGame::onwebMoreApp(vz::Node* sender) {
  int index = sender ? sender->tag() : -1;
  // A missing sender or a tag outside the arrays gives an empty link instead of a read past their
  // ends.
  promo::openGameLink(index >= 0 && index < kWebListSize ? webStrMoregameURL[index] : "");
}

void RingAlert_MoreGame::onwebClose(vz::Node*) {
  using namespace vz::act;
  sfx::play(sfx::kButton);
  // Touches and the close button go off before the animation, so a second press cannot start
  // another shrink and run the teardown twice.
  TouchStatus(false);
  closeButton->setEnabled(false);
  // The teardown waits until the shrink has finished, 0.6 s later.
  listPicture->runAction(promo::shrinkAway(design.scaleMin, [this] { onwebCloseDelay(); }));
}

void RingAlert_MoreGame::onwebCloseDelay() {
  // Called before endPopup, since the popup and its members may be gone once it has left its
  // parent.
  bannerStrip_.end();
  isWebPosterLoaded = 2;
  promo::endPopup(*this, AlertIndex_MoreGame);
}

void RingAlert_MoreGame::TouchStatus(bool on) {
  // The listener is created only along with the list, so a popup that is downloading has none.
  if (touchListener) touchListener->setEnabled(on);
}
