#include "game/promo/popup_layout.h"

#include "engine/scene/director.h"
#include "engine/scene/sprite.h"
#include "game/app/globals.h"
#include "game/app/screen_frame.h"

namespace promo {

PopupLayout PopupLayout::current() {
  auto s = DesignScale::of(vz::Director::shared().visibleSize());
  return {s.scaleX, s.scaleY, s.scaleMin, deviceOrientation == 1};
}

vz::Ref<vz::Sprite> makeBackdrop(const PopupLayout& layout, uint8_t opacity) {
  auto dim = vz::Sprite::create("black_screen.png");
  dim->setPosition(layout.design(384, 512, 512, 384));
  dim->setScale(layout.scaleX, layout.scaleY);
  dim->setOpacity(opacity);
  return dim;
}

}  // namespace promo
