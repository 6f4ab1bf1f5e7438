/*
 * Builds frame animations and the action that plays them on a sprite. Frames come from the shared
 * texture cache or from the caller, and the animation holds references to them. Animate turns the
 * progress it is given into a frame index and changes the sprite's texture only when that index
 * changes. It remembers the sprite's texture at the start, so that stop() can put it back.
 */
#include "engine/scene/animation.h"

#include <algorithm>

#include "engine/base/log.h"
#include "engine/render/texture_cache.h"
#include "engine/scene/sprite.h"

namespace vz {

Ref<Animation> Animation::create(const std::vector<std::string>& fileNames, float delayPerFrame,
                                 unsigned loops) {
  std::vector<Ref<Texture>> frames;
  frames.reserve(fileNames.size());
  for (const auto& name : fileNames) frames.push_back(TextureCache::shared().addImage(name));
  return createWithTextures(std::move(frames), delayPerFrame, loops);
}

Ref<Animation> Animation::createWithTextures(std::vector<Ref<Texture>> frames, float delayPerFrame,
                                             unsigned loops) {
  auto a = std::make_shared<Animation>();
  std::erase(frames, nullptr);
  a->frames_ = std::move(frames);
  a->delay_ = delayPerFrame > 0 ? delayPerFrame : 0;
  // At least one loop: with 0, update() would count no steps and have no frame to show.
  a->loops_ = loops > 0 ? loops : 1;
  return a;
}

}  // namespace vz

namespace vz::act {
namespace {

class Animate : public IntervalAction {
 public:
  explicit Animate(Ref<Animation> animation)
      : IntervalAction(animation ? animation->duration() : 0), animation_(std::move(animation)) {}

  Ref<Action> clone() const override { return std::make_shared<Animate>(animation_); }

  void startWithTarget(ActionTarget* target) override {
    IntervalAction::startWithTarget(target);
    sprite_ = dynamic_cast<Sprite*>(target);
    if (!sprite_ && target) log("animate: the target is not a sprite");
    original_ = sprite_ ? sprite_->texture() : nullptr;
    // No frame has this index, so the first update() sets a texture even when it lands on frame 0.
    shown_ = -1;
  }

  void update(float t) override {
    if (!sprite_ || !animation_ || animation_->frames().empty()) return;
    const auto& frames = animation_->frames();
    const long total = static_cast<long>(frames.size() * animation_->loops());
    // Whole delays reached, with the same tolerance as every timed step:
    // frame times that add up a hair short of a delay still reach it.
    const double delay = animation_->delayPerFrame();
    const double time = static_cast<double>(t) * duration_;
    const long reached = delay > 0 ? static_cast<long>((time + kTimeTolerance) / delay) : total;
    // With 4 frames, 2 loops and a delay of 0.25 s, total is 8: at 1.3 s reached is 5, which shows
    // frame 1. At 2 s reached is 8, held to 7, so the last frame stays instead of wrapping to
    // frame 0. A delay of 0 goes straight to the last frame.
    const long step = std::min(reached, total - 1);
    const long index = step % static_cast<long>(frames.size());
    if (index != shown_) {
      sprite_->setTexture(frames[index]);
      shown_ = index;
    }
  }

  void stop() override {
    if (sprite_ && animation_ && animation_->restoresOriginalFrame() && original_) {
      sprite_->setTexture(original_);
    }
    sprite_ = nullptr;
    // Lets go of the texture, so that this action does not keep it in use for
    // TextureCache::removeUnusedTextures.
    original_.reset();
    IntervalAction::stop();
  }

 private:
  Ref<Animation> animation_;
  Sprite* sprite_ = nullptr;
  Ref<Texture> original_;
  long shown_ = -1;
};

}  // namespace

Finite animate(const Ref<Animation>& animation) { return std::make_shared<Animate>(animation); }

}  // namespace vz::act
