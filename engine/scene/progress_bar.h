// A bar progress meter: a picture of which only a part is shown, growing
// with the percentage (0-100). The midpoint is where the bar starts (in
// fractions of the picture) and the change rate which axes it grows along:
//   left to right:  midpoint (0, y), change rate (1, 0)
//   bottom to top:  midpoint (x, 0), change rate (0, 1)
// A change rate of 0 on an axis shows the whole picture along it.
#pragma once

#include <string>

#include "engine/action/actions.h"
#include "engine/scene/sprite.h"

namespace vz {

class ProgressBar : public Node {
 public:
  ProgressBar();
  static Ref<ProgressBar> create(const std::string& fileName);
  static Ref<ProgressBar> create(const Ref<Sprite>& sprite);

  // Clamped to 0..100.
  void setPercentage(float percent);
  float percentage() const { return percent_; }
  void setMidpoint(Vec2 midpoint);
  Vec2 midpoint() const { return midpoint_; }
  void setBarChangeRate(Vec2 rate);
  Vec2 barChangeRate() const { return rate_; }
  // The picture shown; its colour and opacity multiply the bar's.
  void setSprite(const Ref<Sprite>& sprite);
  Sprite* sprite() const { return sprite_.get(); }

  // The shown part in fractions of the picture, origin bottom left.
  Rect shownFraction() const;

  void draw(Renderer& renderer, const Affine& toWorld) override;

 private:
  Ref<Sprite> sprite_;
  float percent_ = 0;
  Vec2 midpoint_{0.5f, 0.5f};
  Vec2 rate_{1, 1};
};

}  // namespace vz

namespace vz::act {

// From the bar's percentage when the action starts to `percent`.
Finite progressTo(float duration, float percent);
Finite progressFromTo(float duration, float fromPercent, float toPercent);

}  // namespace vz::act
