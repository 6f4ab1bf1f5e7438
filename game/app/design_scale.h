// The design space. Layouts are written for a portrait area of 768 x 1024
// units (popups laid out for a landscape device use 1024 x 768); when a screen
// or popup is built, the factors below map that area onto the visible size.
//
// The design area is drawn as one stage, never stretched: a design unit is
// scaleMin pixels on both axes. On a screen taller than the area (phones,
// 9:16 to 9:20) the stage sits in the middle of the screen, `lift` pixels
// above its bottom edge, and scaleY equals scaleMin; the backgrounds are
// drawn taller than the area and fill the screen above and below it. On a
// screen wider than the area, x spreads by scaleX as before.
//
// Where a point lands:
// - A design point inside the area, (x * scaleX, y * scaleY) or
//   (x * scaleX, y * scaleMin) alike, lands in the stage: things keep their
//   place relative to one another, whatever the screen.
// - A point beyond the area's top or bottom (a picture waiting off screen)
//   keeps its distance to that edge of the screen, so it stays off screen.
// - Bars that belong to the screen's edges (menu bar, banner strip, the
//   title's corner buttons) are written with XT / XB: their distance to the
//   top or bottom edge of the screen is held, in scaleMin units.
// - A child of a picture is placed in its parent's own pixels.
#pragma once

#include "engine/base/math.h"

// The factor a design number is multiplied by: 1 (a parent's own pixels),
// scaleX, scaleY or scaleMin; for y, Top and Bottom hold the distance to that
// screen edge (scaleMin units). ScreenX / ScreenY are the screen's own width
// and height over the area's: they stretch a plain fill over the whole screen.
enum class By { One, X, Y, M, Top, Bottom, ScreenX, ScreenY };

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
// x * scaleX, and as far below the screen's top edge as y is below the
// area's top (1024 - y design units)
constexpr DesignPoint XT(float x, float y) { return {x, y, By::X, By::Top}; }
// x * scaleX, and y design units above the screen's bottom edge
constexpr DesignPoint XB(float x, float y) { return {x, y, By::X, By::Bottom}; }

struct DesignScale {
  float scaleX = 1, scaleY = 1, scaleMin = 1, scaleAvg = 1;
  bool landscape = false;       // laid out on the 1024 x 768 area
  vz::Size visible{768, 1024};  // the screen, in pixels
  vz::Size area{768, 1024};     // the design area
  float lift = 0;               // pixels between the screen's bottom and the stage's

  static constexpr vz::Size kPortrait{768, 1024};
  static constexpr vz::Size kLandscape{1024, 768};

  // The factors of `visible` against the portrait area, or the landscape one.
  static DesignScale of(vz::Size visible, bool landscape = false);
  // The running screen's factors (portrait area).
  static DesignScale ofScreen();
  // For popups that follow the device: the landscape area when the device
  // is held in landscape.
  static DesignScale ofDevice();

  // The factor of a size or a distance.
  float factor(By by) const {
    switch (by) {
      case By::X:
        return scaleX;
      case By::Y:
        return scaleY;
      case By::M:
      case By::Top:
      case By::Bottom:
        return scaleMin;
      case By::ScreenX:
        return visible.width / area.width;
      case By::ScreenY:
        return visible.height / area.height;
      case By::One:
        break;
    }
    return 1;
  }
  // Where design y lands on screen, by the rules above.
  float y(float designY, By by = By::Y) const;
  vz::Vec2 place(const DesignPoint& p) const {
    return {p.x * factor(p.byX) + p.minX * scaleMin, y(p.y, p.byY) + p.minY * scaleMin};
  }
  vz::Vec2 at(float x, float y) const { return place(XY(x, y)); }
  vz::Vec2 atMin(float x, float y) const { return place(XM(x, y)); }
  vz::Vec2 fromTop(float x, float y) const { return place(XT(x, y)); }
  vz::Vec2 fromBottom(float x, float y) const { return place(XB(x, y)); }
  // The portrait or the landscape position, as the layout is.
  vz::Vec2 oriented(float portraitX, float portraitY, float landscapeX, float landscapeY) const {
    return landscape ? at(landscapeX, landscapeY) : at(portraitX, portraitY);
  }
  // The middle of the screen (and of the stage).
  vz::Vec2 centre() const { return {visible.width / 2, visible.height / 2}; }
  // Scale factors that stretch a picture of `size` over the whole screen:
  // only for plain fills (a dimming shade), never for drawn art.
  vz::Vec2 stretchOver(vz::Size size) const;
  // The one scale at which a picture of `size` covers the whole screen.
  float cover(vz::Size size) const;
};
