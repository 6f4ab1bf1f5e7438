#include "game/promo/popup_layout.h"

#include "engine/scene/director.h"
#include "engine/scene/sprite.h"
#include "game/app/globals.h"
#include "game/app/screen_frame.h"

namespace promo {

PopupLayout PopupLayout::current() {
  // Landscape positions are written for a 1024 x 768 area, so they scale
  // from that; portrait ones from 768 x 1024.
  bool landscape = deviceOrientation == 1;
  vz::Size visible = vz::Director::shared().visibleSize();
  auto s = landscape ? DesignScale::of(visible, 1024, 768) : DesignScale::of(visible);
  return {s.scaleX, s.scaleY, s.scaleMin, landscape};
}

vz::Ref<vz::Sprite> makeBackdrop(const PopupLayout& layout, uint8_t opacity) {
  auto dim = vz::Sprite::create("black_screen.png");
  dim->setPosition(layout.design(384, 512, 512, 384));
  // Stretched over the whole visible area in either orientation.
  vz::Size visible = vz::Director::shared().visibleSize();
  vz::Size picture = dim->contentSize();
  if (picture.width > 0 && picture.height > 0)
    dim->setScale(visible.width / picture.width, visible.height / picture.height);
  dim->setOpacity(opacity);
  return dim;
}

}  // namespace promo
