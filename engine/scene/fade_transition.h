// Internal to the scene module: the fade through black between two scenes.
// It is the root the renderer draws while the fade runs: the old scene under
// a black that thickens, then the new scene under a black that clears.
#pragma once

#include <functional>

#include "engine/scene/layer.h"
#include "engine/scene/scene.h"

namespace vz {

class FadeTransition : public Scene {
 public:
  // `done` runs when the fade has cleared; the transition is then over.
  FadeTransition(Ref<Scene> from, Ref<Scene> to, float duration, std::function<void()> done);
  // Starts the fade (the director enters the transition once).
  void onEnter() override;
  void visit(Renderer& renderer, const Affine& parentToWorld) override;
  Scene* from() const { return from_.get(); }
  Scene* to() const { return to_.get(); }
  // Ends the fade at once (another scene change arrived first).
  void finishNow();

 private:
  void finish();
  Ref<Scene> from_, to_;
  Ref<ColorLayer> black_;
  std::function<void()> done_;
  float half_ = 0;
  bool started_ = false;
  bool showingNew_ = false;
  bool finished_ = false;
};

}  // namespace vz
