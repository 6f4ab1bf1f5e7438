/*
 * Draws the part of a sprite's picture that a percentage uncovers, and animates that percentage.
 * The sprite is never drawn as a node: its texture, tint, opacity and blend are read at draw time,
 * and the quad is placed by the bar's own transform. The setters store clamped values, from which
 * each draw works out the shown fraction afresh. The action at the end drives the bar through
 * setPercentage, so its values are clamped too.
 */
#include "engine/scene/progress_bar.h"

#include <algorithm>

#include "engine/base/log.h"
#include "engine/render/renderer.h"

namespace vz {

ProgressBar::ProgressBar() { setAnchorPoint({0.5f, 0.5f}); }

Ref<ProgressBar> ProgressBar::create(const std::string& fileName) {
  return create(Sprite::create(fileName));
}

Ref<ProgressBar> ProgressBar::create(const Ref<Sprite>& sprite) {
  auto bar = make<ProgressBar>();
  bar->setSprite(sprite ? sprite : Sprite::createWithTexture(nullptr));
  return bar;
}

void ProgressBar::setSprite(const Ref<Sprite>& sprite) {
  // Null keeps the current picture. The content size is copied below, so a later resize of the
  // sprite reaches the bar through another setSprite.
  if (!sprite) return;
  sprite_ = sprite;
  setContentSize(sprite_->contentSize());
}

void ProgressBar::setPercentage(float percent) { percent_ = std::clamp(percent, 0.0f, 100.0f); }

void ProgressBar::setMidpoint(Vec2 m) {
  midpoint_ = {std::clamp(m.x, 0.0f, 1.0f), std::clamp(m.y, 0.0f, 1.0f)};
}

void ProgressBar::setBarChangeRate(Vec2 rate) {
  rate_ = {std::clamp(rate.x, 0.0f, 1.0f), std::clamp(rate.y, 0.0f, 1.0f)};
}

// At 25 percent with midpoint (0, 0.5) and rate (1, 0), the x span starts as -0.125..0.125 and is
// shifted to 0..0.25, while y stays 0..1. The extent is at most 1, so a shift off one edge does
// not push the span past the other.
Rect ProgressBar::shownFraction() const {
  const float alpha = percent_ / 100.0f;
  // Half the shown extent along each axis: the whole picture where the rate
  // is 0, the percentage where it is 1.
  const Vec2 half{((1.0f - rate_.x) + alpha * rate_.x) * 0.5f,
                  ((1.0f - rate_.y) + alpha * rate_.y) * 0.5f};
  float lo[2] = {midpoint_.x - half.x, midpoint_.y - half.y};
  float hi[2] = {midpoint_.x + half.x, midpoint_.y + half.y};
  // Pushed back inside the picture: a bar from an edge grows from that edge.
  for (int k = 0; k < 2; ++k) {
    if (lo[k] < 0) {
      hi[k] -= lo[k];
      lo[k] = 0;
    }
    if (hi[k] > 1) {
      lo[k] -= hi[k] - 1;
      hi[k] = 1;
    }
  }
  return {lo[0], lo[1], hi[0] - lo[0], hi[1] - lo[1]};
}

void ProgressBar::draw(Renderer& renderer, const Affine& toWorld) {
  // The percentage needs its own test: with a rate of 0.5 on both axes, 0 percent would still give
  // half the picture each way.
  if (!sprite_ || percent_ <= 0) return;
  const Rect f = shownFraction();
  if (f.size.width <= 0 || f.size.height <= 0) return;
  float u0, v0, u1, v1;
  sprite_->textureCoords(u0, v0, u1, v1);
  // Flips are already in the coordinates, so u0 may exceed u1; interpolating from u0 still picks
  // the texels that belong to the shown part.
  const auto lerp = [](float a, float b, float t) { return a + (b - a) * t; };
  const Size size = contentSize();
  const Rect local(f.minX() * size.width, f.minY() * size.height, f.size.width * size.width,
                   f.size.height * size.height);
  const Color3B a = color(), b = sprite_->color();
  // 255 is neutral, and 128 times 128 gives 64.
  const Color3B tint{static_cast<uint8_t>(a.r * b.r / 255), static_cast<uint8_t>(a.g * b.g / 255),
                     static_cast<uint8_t>(a.b * b.b / 255)};
  const auto alphaByte = static_cast<uint8_t>(opacity() * sprite_->opacity() / 255);
  const BlendFunc blend = sprite_->blendFunc();
  Vertex corners[4];
  Renderer::rectCorners(toWorld, local, lerp(u0, u1, f.minX()), lerp(v0, v1, f.minY()),
                        lerp(u0, u1, f.maxX()), lerp(v0, v1, f.maxY()),
                        Renderer::vertexColor(tint, alphaByte, blend), corners);
  renderer.submitQuad(sprite_->texture().get(), blend, corners, globalZOrder());
}

}  // namespace vz

namespace vz::act {
namespace {

class ProgressFromTo : public IntervalAction {
 public:
  // fromCurrent: start at the bar's percentage when the action starts.
  ProgressFromTo(float duration, bool fromCurrent, float from, float to)
      : IntervalAction(duration), fromCurrent_(fromCurrent), from_(from), to_(to) {}

  Ref<Action> clone() const override {
    return std::make_shared<ProgressFromTo>(duration_, fromCurrent_, from_, to_);
  }

  void startWithTarget(ActionTarget* target) override {
    IntervalAction::startWithTarget(target);
    bar_ = dynamic_cast<ProgressBar*>(target);
    if (!bar_ && target) log("progress action: the target is not a progress bar");
    // Read at start rather than at creation, since the percentage may change while the action
    // waits its turn.
    start_ = fromCurrent_ && bar_ ? bar_->percentage() : from_;
  }

  void update(float t) override {
    // The last step sets the target itself, free of rounding. From 20 to 80, t = 0.5 gives 50; a
    // target of 200 from 0 is full at t = 0.5 and stays there.
    if (bar_) bar_->setPercentage(t >= 1 ? to_ : start_ + (to_ - start_) * t);
  }

  void stop() override {
    // The pointer does not own the bar, so it is dropped once the action stops.
    bar_ = nullptr;
    IntervalAction::stop();
  }

 private:
  bool fromCurrent_;
  float from_, to_;
  float start_ = 0;
  ProgressBar* bar_ = nullptr;
};

}  // namespace

Finite progressTo(float duration, float percent) {
  return std::make_shared<ProgressFromTo>(duration, true, 0.0f, percent);
}

Finite progressFromTo(float duration, float fromPercent, float toPercent) {
  return std::make_shared<ProgressFromTo>(duration, false, fromPercent, toPercent);
}

}  // namespace vz::act
