// The design space. Layouts are written for a portrait area of 768 x 1024
// units (popups laid out for a landscape device use 1024 x 768); when a screen
// or popup is built, the factors below map that area onto the visible size.
// A design point is (x * scaleX, y * scaleY), or (x * scaleX, y * scaleMin)
// for pictures that keep their distance to the table; pictures scale by
// scaleMin; a child of a picture is placed in its parent's own pixels.
#pragma once

#include "engine/base/math.h"

// The factor a design number is multiplied by: 1 (a parent's own pixels),
// scaleX, scaleY or scaleMin.
enum class By { One, X, Y, M };

// A point written in design units with the factor of each axis, so tables
// can name positions before the screen's size is known. `minX` / `minY` are
// further offsets in scaleMin units (a hint placed 40 * scaleMin left of a
// tool at x * scaleX).
struct DesignPoint {
  float x = 0, y = 0;
  By byX = By::X, byY = By::Y;
  float minX = 0, minY = 0;

  constexpr DesignPoint plusMin(float dx, float dy) const {
    DesignPoint p = *this;
    p.minX += dx;
    p.minY += dy;
    return p;
  }
};

// Design points as the layout tables write them.
// (x * scaleX, y * scaleY)
constexpr DesignPoint XY(float x, float y) { return {x, y, By::X, By::Y}; }
// (x * scaleX, y * scaleMin)
constexpr DesignPoint XM(float x, float y) { return {x, y, By::X, By::M}; }
// (x, y) in a parent picture's own pixels
constexpr DesignPoint PX(float x, float y) { return {x, y, By::One, By::One}; }

struct DesignScale {
  float scaleX = 1, scaleY = 1, scaleMin = 1, scaleAvg = 1;
  bool landscape = false;  // laid out on the 1024 x 768 area

  static constexpr vz::Size kPortrait{768, 1024};
  static constexpr vz::Size kLandscape{1024, 768};

  // The factors of `visible` against the portrait area, or the landscape one.
  static DesignScale of(vz::Size visible, bool landscape = false);
  // The running screen's factors (portrait area).
  static DesignScale ofScreen();
  // For popups that follow the device: the landscape area when the device
  // is held in landscape.
  static DesignScale ofDevice();

  float factor(By by) const {
    return by == By::X ? scaleX : by == By::Y ? scaleY : by == By::M ? scaleMin : 1;
  }
  vz::Vec2 at(float x, float y) const { return {x * scaleX, y * scaleY}; }
  vz::Vec2 atMin(float x, float y) const { return {x * scaleX, y * scaleMin}; }
  vz::Vec2 place(const DesignPoint& p) const {
    return {p.x * factor(p.byX) + p.minX * scaleMin, p.y * factor(p.byY) + p.minY * scaleMin};
  }
  // The portrait or the landscape position, as the layout is.
  vz::Vec2 oriented(float portraitX, float portraitY, float landscapeX, float landscapeY) const {
    return landscape ? at(landscapeX, landscapeY) : at(portraitX, portraitY);
  }
};
