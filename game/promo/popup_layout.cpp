/*
 * Builds the dimming sprite and leaves adding it to a parent, and fading it, to the caller.
 */
#include "game/promo/popup_layout.h"

#include "engine/scene/director.h"
#include "engine/scene/sprite.h"

namespace promo {

vz::Ref<vz::Sprite> makeBackdrop(const DesignScale& design, uint8_t opacity) {
  auto dim = vz::Sprite::create("black_screen.png");
  dim->setPosition(design.oriented(384, 512, 512, 384));
  // Stretched over the whole visible area in either orientation.
  vz::Size visible = vz::Director::shared().visibleSize();
  vz::Size picture = dim->contentSize();
  // Guards the division against an empty picture. A 512 wide picture on a 1024 wide area gets a
  // horizontal scale of 2.
  if (picture.width > 0 && picture.height > 0)
    dim->setScale(visible.width / picture.width, visible.height / picture.height);
  dim->setOpacity(opacity);
  return dim;
}

}  // namespace promo
