// A level's scene as a table: one row a node, with its id, picture, parent,
// place, scale, z order and initial state. PictureSet builds the rows in
// order (a parent row comes before its children, and ties in z keep the
// table's order) and finds the nodes again by id.
#pragma once

#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

#include "engine/base/math.h"
#include "engine/scene/node.h"
#include "game/app/design_scale.h"

namespace vz {
class Sprite;
}

namespace cooking {

// What a row makes.
enum class Kind {
  Picture,      // a sprite of `file`
  Particles,    // a particle effect of the plist `file`
  Grid,         // a grid node whose children wave effects can deform
  Layer,        // a plain full-screen layer
  RisingMeter,  // a bar meter of `file` filling from the bottom to the top
};

// Where a node stands in its parent: a design point, or the parent's centre
// plus an offset in the parent's pixels.
struct Place {
  DesignPoint point{};
  bool fromCentre = false;
  constexpr Place(DesignPoint p) : point(p) {}  // NOLINT: rows write points plainly
  constexpr Place(DesignPoint offset, bool centre) : point(offset), fromCentre(centre) {}
};
constexpr Place centre(float dx = 0, float dy = 0) { return {PX(dx, dy), true}; }

// Scale of each axis with its factor.
struct Scale {
  float x = 1, y = 1;
  By byX = By::M, byY = By::M;
};
constexpr Scale byMin(float s = 1) { return {s, s, By::M, By::M}; }      // s * scaleMin
constexpr Scale byXY(float x, float y) { return {x, y, By::X, By::Y}; }  // x*scaleX by y*scaleY
constexpr Scale plain(float s = 1) { return {s, s, By::One, By::One}; }  // unscaled
constexpr Scale plain(float x, float y) { return {x, y, By::One, By::One}; }
// A plain fill (a dimming shade) of the design area's size stretched over the
// whole screen, whatever its shape; drawn art is never scaled this way.
constexpr Scale overScreen() { return {1, 1, By::ScreenX, By::ScreenY}; }

struct Init {
  bool visible = true;
  uint8_t opacity = 255;
  float rotation = 0;
  vz::Vec2 anchor{0.5f, 0.5f};
  int tag = vz::kNoTag;
};

struct PictureRow {
  const char* id;
  const char* file;
  const char* parent;  // id of an earlier row; kLayer = the level's layer
  Place at;
  Scale scale;
  int z = 0;
  Init init{};
  Kind kind = Kind::Picture;
};
constexpr const char* kLayer = nullptr;

// A picture that runs a frame animation for ever from the start.
struct FrameLoopRow {
  const char* id;
  const char* frames[3];
  float perFrame;
};

// The nodes of a level by id. The nodes belong to the scene graph; the set
// only names them, for as long as the level that built them runs. A node
// that is gone (an effect that removed itself when it ended) is found as
// null, never as a pointer to what it was.
class PictureSet {
 public:
  void build(vz::Node& layer, std::span<const PictureRow> rows, const DesignScale& design);
  void startLoops(std::span<const FrameLoopRow> rows);
  // A node made later by the level's own code, found by id from then on.
  void add(const char* id, vz::Node* node);
  void remove(const char* id);

  vz::Node* node(std::string_view id) const;
  vz::Sprite* picture(std::string_view id) const;  // null unless it is a sprite
  template <class T>
  T* as(std::string_view id) const {
    return dynamic_cast<T*>(node(id));
  }

 private:
  struct Entry {
    std::string_view id;
    vz::Node* node;
    vz::WeakRef<vz::Node> alive;
    mutable bool goneLogged = false;
  };
  void push(std::string_view id, vz::Node* node);
  const Entry* find(std::string_view id) const;
  std::vector<Entry> entries_;
};

}  // namespace cooking
