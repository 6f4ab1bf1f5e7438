// The full-screen dimming picture of the promotion popups.
#pragma once

#include <cstdint>

#include "engine/base/ref.h"
#include "game/app/design_scale.h"

namespace vz {
class Sprite;
}

namespace promo {

// "black_screen.png" over the whole visible area, in either orientation, at
// the given opacity.
vz::Ref<vz::Sprite> makeBackdrop(const DesignScale& design, uint8_t opacity);

}  // namespace promo
