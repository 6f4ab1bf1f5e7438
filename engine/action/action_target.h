// What an action drives: a drawn thing with a position, a rotation, a scale,
// an opacity and a visibility. The scene graph's nodes are action targets.
// It extends Drawable so that a node keeps one table of virtual functions
// for both, and no more bytes than before.
#pragma once

#include <cstdint>

#include "engine/base/math.h"
#include "engine/render/drawable.h"

namespace vz {

class ActionTarget : public Drawable {
 public:
  virtual Vec2 animatedPosition() const = 0;
  virtual void setAnimatedPosition(Vec2 position) = 0;
  virtual float animatedRotation() const = 0;  // degrees, clockwise
  virtual void setAnimatedRotation(float degrees) = 0;
  virtual Vec2 animatedScale() const = 0;  // x and y
  virtual void setAnimatedScale(float scaleX, float scaleY) = 0;
  virtual uint8_t animatedOpacity() const = 0;
  virtual void setAnimatedOpacity(uint8_t opacity) = 0;
  virtual void setAnimatedVisible(bool visible) = 0;

 protected:
  ~ActionTarget() = default;
};

}  // namespace vz
