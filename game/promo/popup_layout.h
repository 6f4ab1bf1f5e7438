// The layout factors of a promotion popup, taken when it is built: the
// design-space scale and the device orientation, with design positions that
// differ between portrait and landscape.
#pragma once

#include <cstdint>

#include "engine/base/math.h"
#include "engine/base/ref.h"

namespace vz {
class Sprite;
}

namespace promo {

struct PopupLayout {
  float scaleX = 1, scaleY = 1, scaleMin = 1;
  bool landscape = false;

  // From the visible size and deviceOrientation: the factors of the
  // 768 x 1024 design area in portrait, of 1024 x 768 in landscape.
  static PopupLayout current();
  // (x * scaleX, y * scaleY) of the portrait or the landscape position.
  vz::Vec2 design(float portraitX, float portraitY, float landscapeX, float landscapeY) const {
    return landscape ? vz::Vec2{landscapeX * scaleX, landscapeY * scaleY}
                     : vz::Vec2{portraitX * scaleX, portraitY * scaleY};
  }
};

// The full-screen dimming picture "black_screen.png" at the given opacity.
vz::Ref<vz::Sprite> makeBackdrop(const PopupLayout& layout, uint8_t opacity);

}  // namespace promo
