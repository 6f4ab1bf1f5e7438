// A menu: a node holding menu items that it presses and releases from
// touches. A touch that begins on an item (its bounding box, the top-most
// visible and enabled item first) selects it; while the finger is off the
// item it is unselected; released over it, the item is activated. A
// disabled or hidden menu takes no touches, and disabling it lets go of a
// pressed item without activating it. A pressed item takes the finger:
// listeners under the menu do not hear it.
//
// The menu sits at the origin with the visible size as its content size;
// items are placed in its coordinates.
#pragma once

#include <vector>

#include "engine/scene/node.h"
#include "engine/ui/menu_item.h"
#include "engine/ui/touch_target.h"

namespace vz {

class Menu : public Node {
 public:
  Menu();
  static Ref<Menu> create();
  static Ref<Menu> create(const std::vector<Ref<MenuItem>>& items);

  void setEnabled(bool enabled);
  bool isEnabled() const { return enabled_; }
  // The item being pressed, or null.
  MenuItem* pressedItem() const;

  void onEnter() override;
  void cleanup() override;

 private:
  MenuItem* itemAt(Vec2 worldPoint) const;
  void began(const Touches& touches);
  void moved(const Touches& touches);
  void ended(const Touches& touches, bool cancelled);
  // The pressed item while it is still one of this menu's items.
  MenuItem* pressedChild() const;
  void letGo();

  bool enabled_ = true;
  WidgetListener listener_;
  TrackedTouch touch_;
  WeakRef<MenuItem> pressed_;
};

}  // namespace vz
