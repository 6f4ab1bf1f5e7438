/*
 * Runs an action sequence on a black cover and draws one scene under it, switching scenes while
 * the cover is opaque. Neither scene is a child, so visit() draws the chosen one itself. The
 * sequence and finishNow() both end in finish(), which reports back once.
 */
#include "engine/scene/fade_transition.h"

#include <limits>

#include "engine/action/actions.h"

namespace vz {

FadeTransition::FadeTransition(Ref<Scene> from, Ref<Scene> to, float duration,
                               std::function<void()> done)
    : from_(std::move(from)), to_(std::move(to)), done_(std::move(done)) {
  black_ = ColorLayer::create({0, 0, 0, 255});
  black_->setOpacity(0);
  // Above everything either scene draws, whatever its global z order.
  black_->setGlobalZOrder(std::numeric_limits<float>::max());
  addChild(black_);
  // Each direction gets half the time: 0.5 seconds means 0.25 to black and 0.25 back.
  half_ = duration / 2;
}

void FadeTransition::onEnter() {
  Scene::onEnter();
  if (started_) return;
  started_ = true;
  // Weak handles: the fade's steps must not outlive the transition.
  auto self = std::static_pointer_cast<FadeTransition>(shared_from_this());
  WeakRef<FadeTransition> weak = self;
  black_->runAction(act::sequence({
      act::fadeIn(half_),
      act::callback([weak] {
        if (auto t = weak.lock()) t->showingNew_ = true;
      }),
      act::fadeOut(half_),
      act::callback([weak] {
        if (auto t = weak.lock()) t->finish();
      }),
  }));
}

void FadeTransition::visit(Renderer& renderer, const Affine& parentToWorld) {
  Scene* shown = showingNew_ ? to_.get() : from_.get();
  if (shown) shown->visit(renderer, parentToWorld);
  Node::visit(renderer, parentToWorld);
}

void FadeTransition::finishNow() {
  black_->stopAllActions();
  finish();
}

void FadeTransition::finish() {
  // The flag is set before the callback, so a nested or later call does nothing.
  if (finished_) return;
  finished_ = true;
  showingNew_ = true;
  if (done_) done_();
}

}  // namespace vz
