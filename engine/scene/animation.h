// Frame animations: a list of pictures shown one after the other on a
// sprite, `delayPerFrame` seconds each, `loops` times.
#pragma once

#include <string>
#include <vector>

#include "engine/action/actions.h"
#include "engine/base/ref.h"
#include "engine/render/texture.h"

namespace vz {

class Animation {
 public:
  // Pictures by file name, through the texture cache (a missing one shows
  // the placeholder).
  static Ref<Animation> create(const std::vector<std::string>& fileNames, float delayPerFrame,
                               unsigned loops = 1);
  static Ref<Animation> createWithTextures(std::vector<Ref<Texture>> frames, float delayPerFrame,
                                           unsigned loops = 1);

  const std::vector<Ref<Texture>>& frames() const { return frames_; }
  float delayPerFrame() const { return delay_; }
  unsigned loops() const { return loops_; }
  float duration() const { return delay_ * frames_.size() * loops_; }
  // When set, the sprite gets its picture back when the animation ends.
  void setRestoreOriginalFrame(bool restore) { restore_ = restore; }
  bool restoresOriginalFrame() const { return restore_; }

 private:
  std::vector<Ref<Texture>> frames_;
  float delay_ = 0;
  unsigned loops_ = 1;
  bool restore_ = false;
};

}  // namespace vz

namespace vz::act {

// Plays the animation on a sprite (each frame's picture replaces the
// sprite's, rectangle reset); on any other node it only keeps time.
Finite animate(const Ref<Animation>& animation);

}  // namespace vz::act
