/*
 * Holds the state and callback of a menu item, and a variant that shows that state with up to
 * three sprites. The base class stores the enabled and selected flags; MenuItemImage overrides the
 * methods that change them, calls the base first and then showState, which reads the flags back.
 * Picture changes go through replace, which ends in showState as well.
 */
#include "engine/ui/menu_item.h"

namespace vz {
namespace {

Ref<Sprite> spriteOrNull(const std::string& file) {
  return file.empty() ? nullptr : Sprite::create(file);
}

}  // namespace

MenuItem::MenuItem() { setAnchorPoint({0.5f, 0.5f}); }

void MenuItem::setEnabled(bool enabled) {
  // Virtual call, made while the item is still enabled, so a subclass can undo its pressed look
  // before the flag changes.
  if (!enabled && selected_) unselected();
  enabled_ = enabled;
}

void MenuItem::selected() { selected_ = true; }
void MenuItem::unselected() { selected_ = false; }

void MenuItem::activate() {
  if (!enabled_ || !callback_) return;
  // The callback may remove the item (or its menu) from the scene.
  Ref<Node> keep = self();
  // Runs a copy, so a callback that calls setCallback does not destroy the function being
  // executed.
  Callback callback = callback_;
  callback(this);
}

Ref<MenuItemImage> MenuItemImage::create(const std::string& normalImage,
                                         const std::string& selectedImage, Callback callback) {
  return create(normalImage, selectedImage, "", std::move(callback));
}

Ref<MenuItemImage> MenuItemImage::create(const std::string& normalImage,
                                         const std::string& selectedImage,
                                         const std::string& disabledImage, Callback callback) {
  auto item = make<MenuItemImage>();
  item->setNormalImage(normalImage);
  item->setSelectedImage(selectedImage);
  item->setDisabledImage(disabledImage);
  item->setCallback(std::move(callback));
  return item;
}

void MenuItemImage::replace(Ref<Sprite>& slot, const Ref<Sprite>& sprite) {
  if (slot) removeChild(slot.get());
  slot = sprite;
  if (slot) {
    // With its anchor and position at the origin, the normal picture covers exactly the item's
    // content size, which is taken from it below.
    slot->setAnchorPoint({0, 0});
    slot->setPosition({0, 0});
    slot->setOpacity(opacity());
    addChild(slot);
  }
  // Without a normal picture the previous content size stays, so removing it does not shrink the
  // item.
  if (normal_) setContentSize(normal_->contentSize());
  showState();
}

void MenuItemImage::setNormalImage(const Ref<Sprite>& sprite) { replace(normal_, sprite); }
void MenuItemImage::setSelectedImage(const Ref<Sprite>& sprite) { replace(selected_, sprite); }
void MenuItemImage::setDisabledImage(const Ref<Sprite>& sprite) { replace(disabled_, sprite); }
// The overloads taking a file name only make the sprite; an empty name becomes null, which makes
// replace clear the slot.
void MenuItemImage::setNormalImage(const std::string& file) { setNormalImage(spriteOrNull(file)); }
void MenuItemImage::setSelectedImage(const std::string& file) {
  setSelectedImage(spriteOrNull(file));
}
void MenuItemImage::setDisabledImage(const std::string& file) {
  setDisabledImage(spriteOrNull(file));
}

void MenuItemImage::setEnabled(bool enabled) {
  // The base goes first because showState reads the flag it sets.
  MenuItem::setEnabled(enabled);
  showState();
}

void MenuItemImage::setOpacity(uint8_t opacity) {
  MenuItem::setOpacity(opacity);
  for (Sprite* s : {normal_.get(), selected_.get(), disabled_.get()})
    if (s) s->setOpacity(opacity);
}

void MenuItemImage::selected() {
  MenuItem::selected();
  showState();
}

void MenuItemImage::unselected() {
  MenuItem::unselected();
  showState();
}

void MenuItemImage::showState() {
  Sprite* shown = normal_.get();
  if (!isEnabled() && disabled_) shown = disabled_.get();
  // Here selected_ is the sprite; the pressed flag is private to MenuItem and is read through
  // isSelected(). An item without this sprite keeps showing the normal one while pressed.
  if (isEnabled() && isSelected() && selected_) shown = selected_.get();
  for (Sprite* s : {normal_.get(), selected_.get(), disabled_.get()})
    if (s) s->setVisible(s == shown);
}

}  // namespace vz
