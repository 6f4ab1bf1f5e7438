// What the player bots see of the running scene: the nodes that are on
// screen (visible with all their ancestors), found by the picture they show
// or by their tag, and where they are in screen points. Read only; nothing
// here calls game code.
#pragma once

#include <initializer_list>
#include <string>
#include <vector>

#include "engine/base/math.h"

namespace vz {
class Node;
class MenuItemImage;
}  // namespace vz

namespace vz::runner {

// Every node of the running scene that is on screen, in draw order.
std::vector<Node*> nodesOnScreen();
// The name of the picture a sprite or a menu item shows ("" for others).
std::string pictureOf(const Node& node);
// The first node on screen, topmost first, showing one of `pictures`.
Node* findShowing(std::initializer_list<const char*> pictures);
// The topmost menu item showing one of `pictures` that takes touches now.
MenuItemImage* findButton(std::initializer_list<const char*> pictures);
// Topmost node on screen with `tag`.
Node* findTagged(int tag);
// A menu item that takes touches now: shown, enabled, in an enabled menu.
bool takesTouches(const MenuItemImage& item);
// The screen point of the centre of the node's content and of its anchor.
Vec2 centreOnScreen(const Node& node);
Vec2 anchorOnScreen(const Node& node);
// The node's content box in screen points.
Rect boxOnScreen(const Node& node);

}  // namespace vz::runner
