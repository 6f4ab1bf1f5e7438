/*
 * Keeps one scene running, switches scenes with or without a fade, and advances the engine one
 * frame at a time. The scene methods, the frame loop and reset() share the state in a single Impl.
 * A scene that is left exits and is cleaned up at once, but its reference waits in a retired list
 * that frame() or reset() empties as its last step, so code still running inside that scene does
 * not lose it. A scene change that arrives during a fade ends that fade first.
 */
#include "engine/scene/director.h"

#include "engine/base/main_thread.h"
#include "engine/base/trace.h"
#include "engine/event/event_dispatcher.h"
#include "engine/platform/settings.h"
#include "engine/render/renderer.h"
#include "engine/scene/action_manager.h"
#include "engine/scene/class_name.h"
#include "engine/scene/fade_transition.h"
#include "engine/scene/scene.h"
#include "engine/sched/scheduler.h"

namespace vz {
namespace {

constexpr Size kDefaultVisibleSize{768, 1024};
constexpr double kDefaultInterval = 1.0 / 60;

// The name the trace gives a screen: its layer's class (the scene's first
// child), or the scene's own class when it is empty.
std::string screenName(const Scene& scene) {
  // children() is sorted by z-order, so the front one is the child drawn first, not necessarily
  // the one added first.
  const auto& kids = scene.children();
  return kids.empty() ? className(scene) : className(*kids.front());
}

}  // namespace

struct Director::Impl {
  Scheduler scheduler;
  ActionManager actions;
  EventDispatcher events;
  Ref<Scene> running;
  Ref<FadeTransition> transition;
  std::vector<Ref<Node>> retired;  // released at the end of the frame
  Size visibleSize = kDefaultVisibleSize;
  double interval = kDefaultInterval;
  bool displayStats = false;
  bool paused = false;
  bool animating = true;
  bool ending = false;
  double gameTime = 0;
  uint64_t frames = 0;
  // Borrowed, not owned: it must stay valid for as long as it is set.
  Renderer* renderer = nullptr;
  std::function<void()> afterDraw;

  // Exit comes before clean-up, and the reference is parked in the list, so a scene may replace
  // itself from one of its own callbacks. Null is accepted because the first scene has no
  // predecessor.
  void retire(const Ref<Node>& node) {
    if (!node) return;
    if (node->isRunning()) node->onExit();
    node->cleanup();
    retired.push_back(node);
  }

  void enter(const Ref<Scene>& scene) {
    // Set before onEnter, so code there already sees the new scene as the running one. The trace
    // line follows onEnter because a layer added there gives the screen its name.
    running = scene;
    scene->onEnter();
    trace::emit("scene", {{"name", screenName(*scene)}});
  }

  // The fade reached its end: the old scene goes, touches come back.
  void endTransition() {
    // Taking the fade out first means isInTransition() is already false while the old scene exits,
    // and a second call returns at the null check. The local reference also keeps the fade alive
    // while its own callback runs.
    Ref<FadeTransition> t = std::move(transition);
    transition = nullptr;
    if (!t) return;
    Ref<Scene> from = std::static_pointer_cast<Scene>(t->from()->shared_from_this());
    retire(from);
    retire(t);
    events.setEnabled(true);
  }

  void finishTransition() {
    if (transition) transition->finishNow();
  }
};

Director& Director::shared() {
  // Never destroyed: nodes that die during exit still reach it.
  static Director* director = new Director;
  return *director;
}

Director::Director() : impl_(std::make_unique<Impl>()) {
  impl_->events.setListenerOwners(&nodeListenerOwners());
  // Trace lines get their time from the game clock, which moves only in frame(). The captured
  // pointer stays valid because the shared director is never destroyed.
  trace::setTimeSource([this] { return impl_->gameTime; });
}

Director::~Director() = default;

// --- Scenes --------------------------------------------------------------------

void Director::runWithScene(const Ref<Scene>& scene) {
  if (!scene) return;
  if (impl_->running) {
    replaceScene(scene);
    return;
  }
  impl_->enter(scene);
}

void Director::replaceScene(const Ref<Scene>& scene) {
  // Replacing a scene by itself is ignored; it would otherwise be exited and cleaned up just
  // before entering again.
  if (!scene || scene == impl_->running) return;
  // Must come before reading the running scene and retiring it. During a fade the running scene is
  // already the new one, so the fade retires its old scene and the lines below retire the other.
  impl_->finishTransition();
  Ref<Scene> old = impl_->running;
  impl_->retire(old);
  impl_->enter(scene);
}

void Director::replaceSceneWithFade(const Ref<Scene>& scene, float duration) {
  if (!scene || scene == impl_->running) return;
  // With nothing to fade from, or no time to fade in, the change is immediate.
  if (!impl_->running || duration <= 0) {
    replaceScene(scene);
    return;
  }
  impl_->finishTransition();
  Ref<Scene> old = impl_->running;
  // The old scene is not retired here but in endTransition(), since the fade still draws it. The
  // previous fade has to be finished before this assignment, or its end callback would clear the
  // new fade.
  impl_->transition =
      make<FadeTransition>(old, scene, duration, [this] { impl_->endTransition(); });
  impl_->events.setEnabled(false);
  impl_->enter(scene);
  impl_->transition->onEnter();
}

Scene* Director::runningScene() const { return impl_->running.get(); }
bool Director::isInTransition() const { return impl_->transition != nullptr; }

// --- Screen --------------------------------------------------------------------

void Director::setVisibleSize(Size size) {
  // Stored even without a renderer; setRenderer() hands the stored size to one that is attached
  // later.
  impl_->visibleSize = size;
  if (impl_->renderer) impl_->renderer->setVisibleSize(size);
}
Size Director::visibleSize() const { return impl_->visibleSize; }
Vec2 Director::visibleOrigin() const { return {0, 0}; }
void Director::setDisplayStats(bool on) { impl_->displayStats = on; }
bool Director::displayStats() const { return impl_->displayStats; }

// --- Frame loop ----------------------------------------------------------------

void Director::setAnimationInterval(double seconds) {
  // Zero, negative and NaN values leave the previous interval in place.
  if (seconds > 0) impl_->interval = seconds;
}
double Director::animationInterval() const { return impl_->interval; }
void Director::pause() { impl_->paused = true; }
void Director::resume() { impl_->paused = false; }
bool Director::isPaused() const { return impl_->paused; }
void Director::stopAnimation() { impl_->animating = false; }
void Director::startAnimation() { impl_->animating = true; }
bool Director::isAnimating() const { return impl_->animating; }
void Director::end() { impl_->ending = true; }
bool Director::shouldEnd() const { return impl_->ending; }

void Director::frame(float dt) {
  auto& m = *impl_;
  // Returns before the clock moves, so game time and frame count stand still while the loop is
  // stopped.
  if (!m.animating) return;
  if (!(dt >= 0)) dt = 0;  // a clock that went back (or NaN) adds nothing
  m.gameTime += dt;
  ++m.frames;
  m.scheduler.beginFrame();
  m.actions.beginFrame();
  m.events.dispatchQueued();
  // Pausing holds back only these two updates; game time, queued input, main-thread tasks and
  // drawing go on.
  if (!m.paused) {
    m.scheduler.update(dt);
    m.actions.update(dt);
  }
  MainThreadQueue::drain();
  Settings::shared().flushIfDirty();
  if (m.renderer) {
    // During a fade the running scene is already the new one, so drawing it directly would skip
    // the fade.
    Node* root = m.transition ? static_cast<Node*>(m.transition.get()) : m.running.get();
    if (root) m.renderer->drawFrame(*root);
  }
  if (m.afterDraw) m.afterDraw();
  // Released last: their destructors may reach back into the engine.
  std::vector<Ref<Node>> released;
  // After the swap the member list is empty, so a node retired by one of these destructors waits
  // there for the next frame and does not alter the vector being destroyed.
  released.swap(m.retired);
}

double Director::gameTime() const { return impl_->gameTime; }
uint64_t Director::frameCount() const { return impl_->frames; }

void Director::setRenderer(Renderer* renderer) {
  impl_->renderer = renderer;
  if (renderer) renderer->setVisibleSize(impl_->visibleSize);
}
Renderer* Director::renderer() const { return impl_->renderer; }
void Director::setAfterDrawHook(std::function<void()> hook) { impl_->afterDraw = std::move(hook); }

Scheduler& Director::scheduler() { return impl_->scheduler; }
ActionManager& Director::actionManager() { return impl_->actions; }
EventDispatcher& Director::eventDispatcher() { return impl_->events; }

void Director::reset() {
  auto& m = *impl_;
  // The fade is taken apart here without its end callback, so both the old scene and the fade are
  // retired by hand and events are switched on again below.
  Ref<FadeTransition> transition = std::move(m.transition);
  m.transition = nullptr;
  if (transition) {
    m.retire(transition->from()->shared_from_this());
    m.retire(transition);
  }
  Ref<Scene> running = std::move(m.running);
  m.running = nullptr;
  m.retire(running);
  // Runs after the scenes have exited, so it also removes whatever their exit code registered.
  m.scheduler.unscheduleAll();
  m.actions.removeAll();
  m.events.removeAll();
  m.events.setEnabled(true);
  MainThreadQueue::clear();
  m.visibleSize = kDefaultVisibleSize;
  m.interval = kDefaultInterval;
  m.displayStats = false;
  m.paused = false;
  m.animating = true;
  m.ending = false;
  m.gameTime = 0;
  m.frames = 0;
  m.renderer = nullptr;
  m.afterDraw = nullptr;
  std::vector<Ref<Node>> released;
  released.swap(m.retired);
}

}  // namespace vz
