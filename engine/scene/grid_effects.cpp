/*
 * Moves the mesh corners of a GridNode along a sine wave as the action's progress runs from 0 to
 * 1. Starting registers the effect with the grid, updates write depths only while the grid names
 * this effect as mesh owner, and stopping or destroying it takes it off again.
 */
#include "engine/scene/grid_effects.h"

#include <cmath>

#include "engine/base/log.h"

namespace vz::act {
namespace {

class Waves3D : public IntervalAction {
 public:
  Waves3D(float duration, GridSize grid, unsigned waves, float amplitude)
      : IntervalAction(duration), gridSize_(grid), waves_(waves), amplitude_(amplitude) {}

  Ref<Action> clone() const override {
    return std::make_shared<Waves3D>(duration_, gridSize_, waves_, amplitude_);
  }

  void startWithTarget(ActionTarget* target) override {
    IntervalAction::startWithTarget(target);
    grid_ = dynamic_cast<GridNode*>(target);
    if (grid_) {
      gridRef_ = grid_->weak();
      // The age is 0 on the first start, which asks for a new one. A repeat passes the kept age,
      // so a restarted wave does not overtake a newer effect.
      age_ = grid_->attachEffect(this, age_, gridSize_);
    } else if (target) {
      log("grid effect: the target is not a grid node; the effect only keeps time");
    }
  }

  void update(float t) override {
    if (!grid_ || !grid_->isMeshOwner(this)) return;
    const GridSize size = grid_->gridSize();
    // With 2 waves, t = 0.25 gives pi and t = 1 gives 4 pi, whole turns, so a repeat continues
    // without a jump.
    const float phase = kPi * t * static_cast<float>(waves_) * 2.0f;
    // Inclusive bounds: n columns have n + 1 lines of corners.
    for (int i = 0; i <= size.columns; ++i) {
      for (int j = 0; j <= size.rows; ++j) {
        const Vec2 v = grid_->originalVertex(i, j);
        grid_->setVertexDepth(i, j, std::sin(phase + (v.x + v.y) * 0.01f) * amplitude_);
      }
    }
  }

  void stop() override {
    if (grid_) grid_->detachEffect(this);
    grid_ = nullptr;
    gridRef_.reset();
    IntervalAction::stop();
  }

  // An effect dropped without being stopped (inside a composite action)
  // still lets go of its grid, if the grid is still there.
  ~Waves3D() override {
    if (auto grid = gridRef_.lock()) static_cast<GridNode*>(grid.get())->detachEffect(this);
  }

 private:
  GridSize gridSize_;
  unsigned waves_;
  float amplitude_;
  GridNode* grid_ = nullptr;  // valid while running: the target is alive then
  WeakRef<Node> gridRef_;
  uint64_t age_ = 0;
};

}  // namespace

Finite waves3D(float duration, GridSize grid, unsigned waves, float amplitude) {
  return std::make_shared<Waves3D>(duration, grid, waves, amplitude);
}

}  // namespace vz::act
