/*
 * Derives a set of factors from the visible size once, then answers placement questions from them.
 * The result is a snapshot: a later change of screen size needs a new DesignScale.
 */
#include "game/app/design_scale.h"

#include <algorithm>

#include "engine/scene/director.h"
#include "game/app/globals.h"

DesignScale DesignScale::of(vz::Size visible, bool landscape) {
  DesignScale s;
  s.area = landscape ? kLandscape : kPortrait;
  s.visible = visible;
  s.landscape = landscape;
  float byWidth = visible.width / s.area.width;
  float byHeight = visible.height / s.area.height;
  s.scaleMin = std::min(byWidth, byHeight);
  s.scaleX = byWidth;
  // A taller screen does not stretch the stage: it lifts it to the middle.
  s.scaleY = s.scaleMin;
  // For 1080 x 1920 in portrait, byWidth is 1.40625 and byHeight 1.875, so scaleMin is 1.40625,
  // the stage is 1440 high and lift is 240.
  s.lift = (visible.height - s.area.height * s.scaleMin) / 2;
  s.scaleAvg = (s.scaleX + s.scaleY) / 2;
  return s;
}

DesignScale DesignScale::ofScreen() { return of(vz::Director::shared().visibleSize()); }

// Before launch sets deviceOrientation it is 0, which gives the portrait area.
DesignScale DesignScale::ofDevice() {
  return of(vz::Director::shared().visibleSize(), deviceOrientation == 1);
}

float DesignScale::y(float designY, By by) const {
  switch (by) {
    case By::One:
      return designY;
    case By::X:
    case By::ScreenX:
    case By::ScreenY:
      return designY * factor(by);
    case By::Top:
      return visible.height - (area.height - designY) * scaleMin;
    case By::Bottom:
      return designY * scaleMin;
    case By::Y:
    // Y and M share the path below because scaleY equals scaleMin.
    case By::M:
      break;
  }
  // Off the area's bottom or top: as far beyond that edge of the screen.
  if (designY < 0) return designY * scaleMin;
  // On that 1080 x 1920 screen, y = 1024 lands at 1680 but y = 1124 at about 2061, beyond the top
  // edge.
  if (designY > area.height) return visible.height + (designY - area.height) * scaleMin;
  return lift + designY * scaleMin;
}

vz::Vec2 DesignScale::stretchOver(vz::Size size) const {
  if (size.width <= 0 || size.height <= 0) return {1, 1};
  return {visible.width / size.width, visible.height / size.height};
}

float DesignScale::cover(vz::Size size) const {
  if (size.width <= 0 || size.height <= 0) return 1;
  return std::max(visible.width / size.width, visible.height / size.height);
}
