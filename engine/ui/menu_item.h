// Items of a menu. An item is a node whose bounding box (in the menu's
// coordinates) is where it takes touches; while pressed it is "selected";
// released over it, it calls its callback with itself as the sender.
//
// MenuItemImage shows a normal picture, a selected picture while pressed
// (the normal one when it has none) and a disabled picture when disabled
// (the normal one when it has none). Its content size is the normal
// picture's; the anchor is the centre. Its opacity (and every fade of it)
// reaches its pictures, so a faded item shows faded; other children the
// game adds keep their own opacity, as under any node.
#pragma once

#include <functional>
#include <string>

#include "engine/scene/node.h"
#include "engine/scene/sprite.h"

namespace vz {

class MenuItem : public Node {
 public:
  using Callback = std::function<void(Node* sender)>;

  MenuItem();
  void setCallback(Callback callback) { callback_ = std::move(callback); }
  // A disabled item takes no touches (and a pressed one is let go).
  virtual void setEnabled(bool enabled);
  bool isEnabled() const { return enabled_; }
  bool isSelected() const { return selected_; }

  // Press and release, as the menu drives them.
  virtual void selected();
  virtual void unselected();
  // Runs the callback (if enabled); the item stays alive during the call.
  virtual void activate();

 private:
  Callback callback_;
  bool enabled_ = true;
  bool selected_ = false;
};

class MenuItemImage : public MenuItem {
 public:
  // Pictures by asset name; "" = none. A missing picture is drawn as the
  // renderer's placeholder.
  static Ref<MenuItemImage> create(const std::string& normalImage, const std::string& selectedImage,
                                   Callback callback);
  static Ref<MenuItemImage> create(const std::string& normalImage, const std::string& selectedImage,
                                   const std::string& disabledImage, Callback callback);

  void setNormalImage(const Ref<Sprite>& sprite);
  void setSelectedImage(const Ref<Sprite>& sprite);
  void setDisabledImage(const Ref<Sprite>& sprite);
  // By asset name; "" removes the picture (the selected and disabled
  // states then show the normal one).
  void setNormalImage(const std::string& file);
  void setSelectedImage(const std::string& file);
  void setDisabledImage(const std::string& file);
  Sprite* normalImage() const { return normal_.get(); }
  Sprite* selectedImage() const { return selected_.get(); }
  Sprite* disabledImage() const { return disabled_.get(); }

  void setEnabled(bool enabled) override;
  void setOpacity(uint8_t opacity) override;
  void selected() override;
  void unselected() override;

 private:
  void replace(Ref<Sprite>& slot, const Ref<Sprite>& sprite);
  void showState();

  Ref<Sprite> normal_, selected_, disabled_;
};

}  // namespace vz
