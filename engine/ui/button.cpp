/*
 * Turns one finger's touches into a highlight and a click, and keeps up to three sprites matching
 * the button's state. The listener hands touches to began, moved and ended; began stores the
 * finger's id in touch_, and the other two do nothing unless that finger is among the touches they
 * get. Changes of highlight, enabled flag, zoom or picture end in showState, which picks the
 * visible sprite. cancelPress is the shared way out of a press, used on release, on disabling and
 * on cleanup.
 */
#include "engine/ui/button.h"

#include "engine/event/event_dispatcher.h"
#include "engine/scene/director.h"

namespace vz {

Button::Button()
    : listener_(
          this, [this](const Touches& t) { began(t); }, [this](const Touches& t) { moved(t); },
          [this](const Touches& t) { ended(t, false); },
          [this](const Touches& t) { ended(t, true); }) {
  setAnchorPoint({0.5f, 0.5f});
}

Ref<Button> Button::create(const std::string& normalImage, const std::string& pressedImage,
                           const std::string& disabledImage) {
  auto b = make<Button>();
  b->loadTextureNormal(normalImage);
  b->loadTexturePressed(pressedImage);
  b->loadTextureDisabled(disabledImage);
  return b;
}

void Button::replace(Ref<Sprite>& slot, const std::string& file) {
  if (slot) removeChild(slot.get());
  slot = file.empty() ? nullptr : Sprite::create(file);
  if (slot) {
    // setOpacity reaches only the pictures already loaded, so a new one takes the current value
    // here.
    slot->setOpacity(opacity());
    addChild(slot);
  }
  if (normal_) setContentSize(normal_->contentSize());
  // Pictures sit at the centre, so the press zoom grows them about it.
  const Vec2 centre(contentSize().width / 2, contentSize().height / 2);
  // All three are placed again, not just the new one, because a new normal picture can move the
  // centre: a size of 200 x 80 puts it at (100, 40).
  for (Sprite* s : {normal_.get(), pressed_.get(), disabled_.get()})
    if (s) s->setPosition(centre);
  showState();
}

void Button::loadTextureNormal(const std::string& file) { replace(normal_, file); }
void Button::loadTexturePressed(const std::string& file) { replace(pressed_, file); }
void Button::loadTextureDisabled(const std::string& file) { replace(disabled_, file); }

void Button::setOpacity(uint8_t opacity) {
  Node::setOpacity(opacity);
  for (Sprite* s : {normal_.get(), pressed_.get(), disabled_.get()})
    if (s) s->setOpacity(opacity);
}

void Button::setPressedActionEnabled(bool on) {
  pressedAction_ = on;
  showState();
}

void Button::setZoomScale(float scale) {
  zoomScale_ = scale;
  showState();
}

void Button::setTouchEnabled(bool on) {
  if (!on) cancelPress();
  touchEnabled_ = on;
}

void Button::setEnabled(bool on) {
  if (!on) cancelPress();
  enabled_ = on;
  showState();
}

void Button::cancelPress() {
  touch_.reset();
  setHighlighted(false);
}

void Button::onEnter() {
  Node::onEnter();
  listener_.enter();
}

void Button::cleanup() {
  cancelPress();
  listener_.cleanup();
  Node::cleanup();
}

bool Button::takes(Vec2 worldPoint) const {
  return touchEnabled_ && enabled_ && touch_target::isShownWithAncestors(*this) &&
         touch_target::contentContains(*this, worldPoint) &&
         touch_target::isInsideClippingAncestors(*this, worldPoint);
}

void Button::setHighlighted(bool on) {
  if (highlighted_ == on) return;
  highlighted_ = on;
  showState();
}

void Button::showState() {
  Sprite* shown = normal_.get();
  if (!enabled_ && disabled_) shown = disabled_.get();
  if (enabled_ && highlighted_ && pressed_) shown = pressed_.get();
  // The zoom scales the pictures, not the node, so the content size stays as it was. With the
  // default 0.1 a pressed picture is drawn at scale 1.1.
  const float zoom = enabled_ && highlighted_ && pressedAction_ ? 1 + zoomScale_ : 1;
  for (Sprite* s : {normal_.get(), pressed_.get(), disabled_.get()}) {
    if (!s) continue;
    s->setVisible(s == shown);
    s->setScale(zoom);
  }
}

void Button::began(const Touches& touches) {
  if (touch_.active()) return;
  for (const Touch& t : touches) {
    if (takes(t.location)) {
      touch_.id = t.id;
      if (!touch_target::isInScrollView(*this)) listener_.claim(t.id);
      setHighlighted(true);
      return;
    }
  }
}

void Button::moved(const Touches& touches) {
  const Touch* t = touch_.find(touches);
  // The finger stays tracked after it slides off, so sliding back highlights the button again.
  if (t) setHighlighted(takes(t->location));
}

void Button::ended(const Touches& touches, bool cancelled) {
  const Touch* t = touch_.find(touches);
  if (!t) return;
  const bool click = !cancelled && takes(t->location);
  // The press ends before the callback runs, so the callback finds the button unhighlighted and
  // free to take a new touch.
  cancelPress();
  if (click && click_) {
    // The callback may remove the button from the scene.
    Ref<Node> keep = self();
    // Runs a copy, so a callback that calls setClickCallback does not destroy the function being
    // executed.
    Callback callback = click_;
    callback(this);
  }
}

}  // namespace vz
