#include "game/levels/picture_table.h"

#include "engine/base/log.h"
#include "engine/scene/sprite.h"

namespace levels {

std::vector<vz::Sprite*> buildPictures(vz::Node& layer, std::span<const PictureRow> rows,
                                       const DesignScale& f) {
  std::vector<vz::Sprite*> pictures(rows.size(), nullptr);
  for (size_t i = 0; i < rows.size(); ++i) {
    const PictureRow& row = rows[i];
    if (row.id != static_cast<int>(i)) vz::log("picture table: row %zu has id %d", i, row.id);
    vz::Node* parent = &layer;
    if (row.parent != kOnLayer) {
      if (row.parent < 0 || row.parent >= static_cast<int>(i) || !pictures[row.parent]) {
        vz::log("picture table: %s names parent %d before it exists", row.file, row.parent);
        continue;
      }
      parent = pictures[row.parent];
    }
    auto sprite = vz::Sprite::create(row.file);
    sprite->setAnchorPoint(row.anchor);
    if (row.atParentCentre) {
      vz::Size s = parent->contentSize();
      sprite->setPosition(s.width / 2, s.height / 2);
    } else {
      sprite->setPosition(row.x * f.factor(row.byX), row.y * f.factor(row.byY));
    }
    sprite->setScale(row.scaleX * f.factor(row.scaleByX), row.scaleY * f.factor(row.scaleByY));
    sprite->setRotation(row.rotation);
    sprite->setVisible(row.visible);
    sprite->setOpacity(row.opacity);
    pictures[i] = sprite.get();
    parent->addChild(sprite, row.z);
  }
  return pictures;
}

}  // namespace levels
