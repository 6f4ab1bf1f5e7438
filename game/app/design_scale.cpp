#include "game/app/design_scale.h"

#include <algorithm>

#include "engine/scene/director.h"
#include "game/app/globals.h"

DesignScale DesignScale::of(vz::Size visible, bool landscape) {
  vz::Size area = landscape ? kLandscape : kPortrait;
  DesignScale s;
  s.scaleX = visible.width / area.width;
  s.scaleY = visible.height / area.height;
  s.scaleMin = std::min(s.scaleX, s.scaleY);
  s.scaleAvg = (s.scaleX + s.scaleY) / 2;
  s.landscape = landscape;
  return s;
}

DesignScale DesignScale::ofScreen() { return of(vz::Director::shared().visibleSize()); }

DesignScale DesignScale::ofDevice() {
  return of(vz::Director::shared().visibleSize(), deviceOrientation == 1);
}
