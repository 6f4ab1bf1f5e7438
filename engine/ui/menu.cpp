/*
 * Tracks one finger over the menu's child items and activates the item it pressed if it is
 * released there. began finds an item with itemAt and remembers both the finger and the item;
 * moved toggles the selection as the finger leaves and returns; ended decides on activation. letGo
 * clears both memories together, and disabling and cleanup use it too.
 */
#include "engine/ui/menu.h"

#include "engine/event/event_dispatcher.h"
#include "engine/scene/director.h"

namespace vz {

Menu::Menu()
    : listener_(
          this, [this](const Touches& t) { began(t); }, [this](const Touches& t) { moved(t); },
          [this](const Touches& t) { ended(t, false); },
          [this](const Touches& t) { ended(t, true); }) {
  setIgnoreAnchorForPosition(true);
  setAnchorPoint({0.5f, 0.5f});
  setContentSize(Director::shared().visibleSize());
}

Ref<Menu> Menu::create() { return make<Menu>(); }

Ref<Menu> Menu::create(const std::vector<Ref<MenuItem>>& items) {
  auto menu = create();
  for (const auto& item : items)
    if (item) menu->addChild(item);
  return menu;
}

void Menu::onEnter() {
  Node::onEnter();
  listener_.enter();
}

void Menu::cleanup() {
  letGo();
  listener_.cleanup();
  Node::cleanup();
}

MenuItem* Menu::pressedItem() const { return pressedChild(); }

MenuItem* Menu::pressedChild() const {
  // The reference is weak, so an item destroyed during a press gives null, as does one moved to
  // another parent. The raw pointer stays valid after this lock ends because the parent still
  // holds the item.
  Ref<MenuItem> item = pressed_.lock();
  return item && item->parent() == this ? item.get() : nullptr;
}

void Menu::setEnabled(bool enabled) {
  if (!enabled) letGo();
  enabled_ = enabled;
}

MenuItem* Menu::itemAt(Vec2 worldPoint) const {
  if (touch_target::isCollapsed(*this)) return nullptr;
  const Vec2 local = convertToNodeSpace(worldPoint);
  const auto& items = children();
  // Walks the children from last to first, so where two items overlap the later child wins.
  // Children that are not menu items are skipped.
  for (auto it = items.rbegin(); it != items.rend(); ++it) {
    auto* item = dynamic_cast<MenuItem*>(it->get());
    if (item && item->isVisible() && item->isEnabled() && item->boundingBox().containsPoint(local))
      return item;
  }
  return nullptr;
}

void Menu::began(const Touches& touches) {
  if (touch_.active() || !enabled_ || !touch_target::isShownWithAncestors(*this)) return;
  for (const Touch& t : touches) {
    if (MenuItem* item = itemAt(t.location)) {
      touch_.id = t.id;
      listener_.claim(t.id);
      pressed_ = std::static_pointer_cast<MenuItem>(item->self());
      item->selected();
      return;
    }
  }
}

void Menu::moved(const Touches& touches) {
  const Touch* t = touch_.find(touches);
  if (!t) return;
  MenuItem* item = pressedChild();
  if (!item) return letGo();
  // Compares with the item pressed first: sliding onto a neighbour unselects that item but does
  // not select the neighbour.
  const bool over = itemAt(t->location) == item;
  if (over && !item->isSelected()) item->selected();
  if (!over && item->isSelected()) item->unselected();
}

void Menu::ended(const Touches& touches, bool cancelled) {
  const Touch* t = touch_.find(touches);
  if (!t) return;
  MenuItem* item = pressedChild();
  const bool over = item && !cancelled && enabled_ && itemAt(t->location) == item;
  // Keeps the item alive through both unselected() and activate(), since either may run code that
  // removes it.
  Ref<Node> keep = item ? item->self() : nullptr;
  // Runs before activate(), so the callback finds no item pressed and the menu ready for another
  // touch.
  letGo();
  if (over) item->activate();
}

void Menu::letGo() {
  MenuItem* item = pressedChild();
  if (item && item->isSelected()) item->unselected();
  pressed_.reset();
  touch_.reset();
}

}  // namespace vz
