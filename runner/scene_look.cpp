/*
 * Flattens the running scene into a draw-order list and answers every search from it. The list is
 * built anew for each call, and the finders walk it backwards so that the node drawn last, on top,
 * wins. They differ in what they skip: faded, flat, off-screen or disabled nodes. Positions go
 * through the node's world transform, so parents' moves and scaling count. The pointers returned
 * are plain ones into the scene and are not kept alive here.
 */
#include "runner/scene_look.h"

#include <algorithm>

#include "engine/scene/director.h"
#include "engine/scene/render_texture.h"
#include "engine/scene/scene.h"
#include "engine/scene/sprite.h"
#include "engine/ui/menu.h"
#include "engine/ui/menu_item.h"

namespace vz::runner {

namespace {
bool shownWithAncestors(const Node* node) {
  for (; node; node = node->parent())
    if (!node->isVisible()) return false;
  return true;
}
constexpr const char* kBackground = "bg.png";

// Both sides must exceed one point, so a node scaled down to nothing is not taken for something to
// touch.
bool hasArea(const Node& node) {
  Rect box = boxOnScreen(node);
  return box.size.width > 1 && box.size.height > 1;
}
// Some of the node lies on the screen (a tool waiting off screen is not seen).
bool meetsTheScreen(const Node& node) {
  Size s = Director::shared().visibleSize();
  return boxOnScreen(node).intersectsRect(Rect{{0, 0}, s});
}
}  // namespace

std::vector<Node*> nodesOnScreen() {
  std::vector<Node*> out;
  Scene* scene = Director::shared().runningScene();
  // During a transition the list stays empty, so every finder returns null until the new scene
  // runs alone.
  if (!scene || Director::shared().isInTransition()) return out;
  for (Node* n : nodesInDrawOrder(*scene)) {
    if (!shownWithAncestors(n)) continue;
    // Clearing comes before the push, so the background itself stays in the list: A, bg.png, B
    // gives bg.png, B.
    if (pictureOf(*n) == kBackground) out.clear();  // what was drawn so far is behind it
    out.push_back(n);
  }
  return out;
}

std::string pictureOf(const Node& node) {
  // A menu item answers with its normal image's name, whatever state it is in.
  if (auto* item = dynamic_cast<const MenuItemImage*>(&node))
    return item->normalImage() ? pictureOf(*item->normalImage()) : "";
  if (auto* sprite = dynamic_cast<const Sprite*>(&node))
    return sprite->texture() ? sprite->texture()->name() : "";
  return "";
}

Node* findShowing(std::initializer_list<const char*> pictures) {
  auto nodes = nodesOnScreen();
  for (auto it = nodes.rbegin(); it != nodes.rend(); ++it) {
    std::string shown = pictureOf(**it);
    // Only the node's own opacity is tested, not its ancestors'.
    if (shown.empty() || (*it)->opacity() == 0 || !hasArea(**it)) continue;
    // The topmost node decides, not the order of `pictures`.
    for (const char* p : pictures)
      if (shown == p) return *it;
  }
  return nullptr;
}

MenuItemImage* findButton(std::initializer_list<const char*> pictures) {
  auto nodes = nodesOnScreen();
  for (auto it = nodes.rbegin(); it != nodes.rend(); ++it) {
    auto* item = dynamic_cast<MenuItemImage*>(*it);
    if (!item || !takesTouches(*item)) continue;
    std::string shown = pictureOf(*item);
    for (const char* p : pictures)
      if (shown == p) return item;
  }
  return nullptr;
}

Node* findTagged(std::initializer_list<int> tags) {
  auto nodes = nodesOnScreen();
  for (auto it = nodes.rbegin(); it != nodes.rend(); ++it) {
    if (pictureOf(**it).empty() || !hasArea(**it) || !meetsTheScreen(**it)) continue;
    for (int tag : tags)
      if ((*it)->tag() == tag) return *it;
  }
  return nullptr;
}

Node* pictureAt(Vec2 point, const Node* besides) {
  auto nodes = nodesOnScreen();
  for (auto it = nodes.rbegin(); it != nodes.rend(); ++it)
    if (*it != besides && !pictureOf(**it).empty() && boxOnScreen(**it).containsPoint(point))
      return *it;
  return nullptr;
}

Node* findDrawingSurface() {
  auto nodes = nodesOnScreen();
  for (auto it = nodes.rbegin(); it != nodes.rend(); ++it)
    if (dynamic_cast<RenderTexture*>(*it) && hasArea(**it)) return *it;
  return nullptr;
}

bool takesTouches(const MenuItemImage& item) {
  if (!item.isEnabled() || !shownWithAncestors(&item)) return false;
  auto* menu = dynamic_cast<const Menu*>(item.parent());
  // An item whose direct parent is no Menu has nothing to disable it and counts as touchable.
  return !menu || menu->isEnabled();
}

Vec2 centreOnScreen(const Node& node) {
  Size s = node.contentSize();
  return node.convertToWorldSpace({s.width / 2, s.height / 2});
}

Vec2 anchorOnScreen(const Node& node) {
  Size s = node.contentSize();
  Vec2 a = node.anchorPoint();
  return node.convertToWorldSpace({s.width * a.x, s.height * a.y});
}

Rect boxOnScreen(const Node& node) {
  Size s = node.contentSize();
  // All four corners are needed because a rotated node's extremes can be any of them: a 100 by 40
  // node turned 90 degrees gives a box 40 wide and 100 high.
  Vec2 corners[4] = {node.convertToWorldSpace({0, 0}), node.convertToWorldSpace({s.width, 0}),
                     node.convertToWorldSpace({0, s.height}),
                     node.convertToWorldSpace({s.width, s.height})};
  float x0 = corners[0].x, x1 = x0, y0 = corners[0].y, y1 = y0;
  for (const Vec2& c : corners) {
    x0 = std::min(x0, c.x);
    x1 = std::max(x1, c.x);
    y0 = std::min(y0, c.y);
    y1 = std::max(y1, c.y);
  }
  return Rect{{x0, y0}, {x1 - x0, y1 - y0}};
}

}  // namespace vz::runner
