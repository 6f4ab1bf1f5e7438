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

// Every node of the running scene that is on screen, in draw order: shown
// with all its ancestors and not drawn before the screen's full-screen
// background ("bg.png"), which covers whatever is behind it.
std::vector<Node*> nodesOnScreen();
// The name of the picture a sprite or a menu item shows ("" for others).
std::string pictureOf(const Node& node);
// The first node on screen, topmost first, showing one of `pictures` (at an
// opacity above 0: a picture faded out is not seen).
Node* findShowing(std::initializer_list<const char*> pictures);
// The topmost menu item showing one of `pictures` that takes touches now.
MenuItemImage* findButton(std::initializer_list<const char*> pictures);
// Topmost picture on screen, some of it inside the screen, with one of
// `tags` (whatever its opacity: an invisible tap zone is still there to
// touch). Layers are not pictures.
Node* findTagged(std::initializer_list<int> tags);
// Topmost picture on screen other than `besides` whose box contains `point`.
Node* pictureAt(Vec2 point, const Node* besides);
// Topmost drawing surface on screen (a picture the game drew itself).
Node* findDrawingSurface();
// A menu item that takes touches now: shown, enabled, in an enabled menu.
bool takesTouches(const MenuItemImage& item);
// The screen point of the centre of the node's content and of its anchor.
Vec2 centreOnScreen(const Node& node);
Vec2 anchorOnScreen(const Node& node);
// The node's content box in screen points.
Rect boxOnScreen(const Node& node);

}  // namespace vz::runner
