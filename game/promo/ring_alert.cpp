/*
 * Runs the web poster popup from request to teardown. On the title screen it fetches the document,
 * picks the entry for the stored turn, and takes the picture from the cache or downloads and
 * decodes it; the last screen goes straight to the cache. The download steps test AlertIndex again
 * on arrival, because the mode may have been reset meanwhile, while the member mode keeps the
 * value from init and decides how taps and the close behave. The frame has to be built before a
 * picture is requested, since showPoster works on posterPicture.
 */
#include "game/promo/ring_alert.h"

#include "engine/action/actions.h"
#include "engine/base/log.h"
#include "engine/event/event_dispatcher.h"
#include "engine/platform/files.h"
#include "engine/platform/settings.h"
#include "engine/render/texture.h"
#include "engine/render/texture_cache.h"
#include "engine/scene/director.h"
#include "engine/scene/render_texture.h"
#include "engine/scene/sprite.h"
#include "engine/ui/button.h"
#include "game/app/admob_helper.h"
#include "game/app/globals.h"
#include "game/app/layer_factory.h"
#include "game/app/settings_keys.h"
#include "game/app/sound.h"
#include "game/promo/popup_end.h"
#include "game/promo/popup_layout.h"
#include "game/promo/poster_turns.h"
#include "game/promo/promo_documents.h"

namespace {
constexpr int kTitleMode = 201;
constexpr int kLastScreenMode = 202;
// Outside the visible height: the poster starts its entrance here and returns here when closed on
// the title screen.
constexpr float kOffScreenY = -1500;
constexpr uint8_t kDimmed = 145;
}  // namespace

vz::Ref<RingAlert> RingAlert::create() { return createLayer<RingAlert>(); }

bool RingAlert::init() {
  if (!vz::Layer::init()) return false;
  design = DesignScale::ofDevice();
  vz::TextureCache::shared().removeUnusedTextures();
  mode = AlertIndex;
  fetcher_ = std::make_unique<promo::PromoFetcher>(*this);

  if (mode == kLastScreenMode) {
    int last = vz::Settings::shared().getInt(settings_keys::kLastPosterWas);
    // A stored 0 fails the first test and is never looked up in the cache. With 3 stored and
    // flagged as cached the result is 3; without the flag it is -1 and the popup ends a frame
    // later.
    int cached = last >= 1 && promo::isPosterCached(last) ? last : -1;
    if (cached < 1) {
      promo::endPopupWhenAdded(*this, AlertIndex);
      return true;
    }
    buildPosterFrame();
    showCachedPoster(cached);
    return true;
  }
  if (!AdmobHelper::isInternetConnected()) return true;
  buildPosterFrame();
  requestPoster();
  return true;
}

void RingAlert::buildPosterFrame() {
  auto poster = vz::Sprite::create(design.landscape ? "web_poster1.png" : "web_posterPortrait.png");
  poster->setPosition(design.oriented(384, kOffScreenY, 512, kOffScreenY));
  poster->setScale(design.scaleMin);
  // Hidden until showPoster runs; onTouchesBegan also ignores taps while it is invisible.
  poster->setVisible(false);
  posterPicture = poster.get();
  addChild(poster);

  auto close = vz::Button::create("web_close.png");
  close->setPressedActionEnabled(true);
  close->setZoomScale(0.01f);
  // In the poster's own coordinates, as the button is its child and moves and scales with it.
  close->setPosition(design.landscape ? vz::Vec2{885, 655} : vz::Vec2{655, 885});
  close->setClickCallback([this](vz::Node* sender) { onwebClose(sender); });
  closeButton = close.get();
  poster->addChild(close);

  touchListener = vz::TouchListener::create();
  touchListener->onBegan = [this](const vz::Touches& t) { onTouchesBegan(t); };
  touchListener->onMoved = [](const vz::Touches& t) {
    if (!t.empty()) vz::log("Move: X= %f  and  Y=%f", t.front().location.x, t.front().location.y);
  };
  vz::Director::shared().eventDispatcher().addTouchListener(touchListener, this);
}

void RingAlert::requestPoster() {
  promo::DocumentRequest request;
  request.document = promo::Document::Poster;
  // Tests the global rather than the member mode, because endPopup resets only the global.
  request.modeStillSet = [] { return AlertIndex == kTitleMode; };
  request.onFailed = [this] { promo::endPopup(*this, AlertIndex); };
  request.onSaved = [this] { onPosterDocument(); };
  fetcher_->requestDocument(std::move(request));
}

void RingAlert::onPosterDocument() {
  turn = promo::currentPosterTurn();
  auto entries = promo::readPosterDocument(fetcher_->documentPath(), turn);
  if (!entries) {
    promo::endPopup(*this, AlertIndex);
    return;
  }
  // Each pass overwrites the one before, so of three entries the third is used.
  for (const auto& e : *entries) {
    webPosterURL = design.landscape ? e.landscape : e.portrait;
    webPosterGameLink = e.gameLink;
  }
  auto& settings = vz::Settings::shared();
  // Read before the next line overwrites it. The link identifies the poster: if it is unchanged
  // and the turn is flagged as cached, the stored picture is shown and nothing is downloaded. The
  // picture address takes no part in the comparison.
  std::string old = settings.getString(settings_keys::webPosterGameLink(turn));
  settings.setString(settings_keys::webPosterGameLink(turn), webPosterGameLink);
  if (webPosterGameLink == old && promo::isPosterCached(turn)) {
    isWebPosterLoaded = 1;
    showCachedPoster(turn);
    return;
  }
  fetcher_->getProfilePictureFromServer(
      webPosterURL, [this](const vz::net::HttpResponse& r) { onPosterPicture(r); });
}

void RingAlert::onPosterPicture(const vz::net::HttpResponse& response) {
  if (!response.ok || AlertIndex != kTitleMode) return;
  if (!isSplash) {
    RingIndex = kPopupClosed;
    AlertIndex = 0;
    vz::Director::shared().resume();
    return;
  }
  fetcher_->decodePicture(response.body, webPosterURL, [this](const vz::Ref<vz::Texture>& picture) {
    onPosterDecoded(picture);
  });
}

void RingAlert::onPosterDecoded(const vz::Ref<vz::Texture>& picture) {
  // The title may have moved on while the picture was decoded.
  if (AlertIndex != kTitleMode || !isSplash) return;
  // Bytes that are no picture (or a picture refused by its limits) count as
  // a failed picture: the popup waits.
  if (!picture) {
    vz::log("promo: the poster %s is no picture", webPosterURL.c_str());
    return;
  }
  isWebPosterLoaded = 1;
  // Only a downloaded poster asks to be saved; one from the cache already has its file.
  showPoster(picture, true);
}

void RingAlert::showCachedPoster(int posterTurn) {
  // Set before the picture arrives, because the tap's link lookup and the close both work by this
  // number.
  turn = posterTurn;
  // Whatever stands under the name is read and decoded off the main thread,
  // like a download.
  fetcher_->decodeCachedPicture(
      promo::posterFileName(posterTurn), [this, posterTurn](const vz::Ref<vz::Texture>& picture) {
        if (!picture) vz::log("promo: cached poster %d unreadable; showing its frame", posterTurn);
        showPoster(picture, false);
      });
}

void RingAlert::showPoster(const vz::Ref<vz::Texture>& picture, bool save) {
  using namespace vz::act;
  // The new picture takes the frame's rectangle, so the bounding box used for taps does not depend
  // on the picture's size.
  if (picture) posterPicture->setTextureKeepingRect(picture);
  posterPicture->setVisible(true);

  auto dim = promo::makeBackdrop(design, 0);
  backdrop = dim.get();
  // Order -1 puts the dimming behind the poster, which was added earlier at the default order.
  addChild(dim, -1);
  // From 0 to 145 of 255, about 57 % opaque, in one second; the poster itself settles after 0.4 +
  // 0.2 + 0.2 = 0.8 s.
  dim->runAction(fadeTo(1, kDimmed));

  posterPicture->setPosition(design.oriented(384, kOffScreenY, 512, kOffScreenY));
  // Overshoots the resting height, swings back past it and settles: 552, 472, 512 in portrait and
  // 414, 354, 384 in landscape, so 40 or 30 units to either side.
  std::vector<vz::act::Finite> drop = {
      moveTo(0.4f, design.oriented(384, 552, 512, 414)),
      moveTo(0.2f, design.oriented(384, 472, 512, 354)),
      moveTo(0.2f, design.oriented(384, 512, 512, 384)),
  };
  // Last in the sequence, so drawing and saving the picture do not disturb the movement.
  if (save) drop.push_back(callback([this] { generatePosterImage(); }));
  posterPicture->runAction(sequence(std::move(drop)));
}

void RingAlert::generatePosterImage() {
  const auto& picture = posterPicture->texture();
  if (!picture) return;
  // A second sprite is drawn, so the poster on screen keeps its own position.
  auto copy = vz::Sprite::createWithTexture(picture);
  vz::Size size = copy->contentSize();
  // The file has the scaled size, cut to whole pixels: 768 by 1024 at scale 0.5 gives a 384 by 512
  // surface with the copy centred at (192, 256).
  int width = static_cast<int>(size.width * design.scaleMin);
  int height = static_cast<int>(size.height * design.scaleMin);
  copy->setPosition(size.width * design.scaleMin / 2, size.height * design.scaleMin / 2);
  copy->setScale(design.scaleMin);
  addChild(copy);
  auto surface = vz::RenderTexture::create(width, height);
  surface->beginWithClear({0, 0, 0, 0});
  surface->drawNode(*copy);
  surface->end();
  // The poster's own turn, not the stored one: a close during the drop-in has
  // already moved the stored turn on, and this poster belongs to its turn's
  // cache slot (the one its close flagged as cached).
  surface->saveToFile(promo::posterFileName(turn), vz::ImageFormat::Png);
  copy->setVisible(false);
}

void RingAlert::onTouchesBegan(const vz::Touches& touches) {
  // The test of mode means that a poster on the last screen does not react to taps.
  if (touches.empty() || mode != kTitleMode || !posterPicture) return;
  // The poster is a direct child, so its bounding box is in this layer's space and the touch has
  // to be converted to match.
  vz::Vec2 p = convertToNodeSpace(touches.front().location);
  if (!posterPicture->isVisible() || !posterPicture->boundingBox().containsPoint(p)) return;
  webPosterGameLink = vz::Settings::shared().getString(settings_keys::webPosterGameLink(turn));
  promo::openGameLink(webPosterGameLink);
}

void RingAlert::onwebClose(vz::Node*) {
  using namespace vz::act;
  sfx::play(sfx::kButton);
  // The listener and the button are both switched off before the animation. Otherwise a second
  // press during the exit could run closePosterTurn again and skip a turn.
  TouchStatus(false);
  closeButton->setEnabled(false);
  if (mode == kTitleMode) {
    // Moves the stored turn on at once while the member keeps its number: after closing poster 5,
    // the stored turn is 1 and turn is still 5.
    promo::closePosterTurn(turn);
    posterPicture->runAction(sequence({
        moveTo(0.3f, design.oriented(384, 552, 512, 414)),
        moveTo(0.3f, design.oriented(384, 472, 512, 354)),
        moveTo(0.4f, design.oriented(384, kOffScreenY, 512, kOffScreenY)),
        callback([this] { onwebCloseDelay(); }),
    }));
  } else {
    posterPicture->runAction(promo::shrinkAway(design.scaleMin, [this] { onwebCloseDelay(); }));
  }
}

void RingAlert::onwebCloseDelay() {
  // Has to come before endPopup, which sets AlertIndex to 0 and would make this test true on the
  // last screen as well.
  if (AlertIndex != kLastScreenMode) isWebPosterLoaded = 2;
  promo::endPopup(*this, AlertIndex);
}

void RingAlert::TouchStatus(bool on) {
  // The listener is created in buildPosterFrame, so a popup that never built its frame has none.
  // The close button is not covered by this switch.
  if (touchListener) touchListener->setEnabled(on);
}
