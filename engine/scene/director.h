// The director runs one scene at a time and drives the frame:
//   dispatch queued input -> timers and per-frame callbacks -> actions ->
//   main-thread tasks (HTTP answers) -> settings flush -> draw.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>

#include "engine/base/math.h"
#include "engine/base/ref.h"

namespace vz {

class ActionManager;
class EventDispatcher;
class Renderer;
class Scene;
class Scheduler;

class Director {
 public:
  static Director& shared();

  // --- Scenes --------------------------------------------------------------
  void runWithScene(const Ref<Scene>& scene);
  // At once: the old scene exits and is released at the end of this frame.
  void replaceScene(const Ref<Scene>& scene);
  // Through black in `duration` seconds (old fades out, new fades in); the
  // old scene takes no touches during it.
  void replaceSceneWithFade(const Ref<Scene>& scene, float duration = 0.5f);
  Scene* runningScene() const;
  bool isInTransition() const;

  // --- Screen --------------------------------------------------------------
  void setVisibleSize(Size size);  // the platform (runner) sets it
  Size visibleSize() const;
  Vec2 visibleOrigin() const;
  Size winSize() const { return visibleSize(); }
  void setDisplayStats(bool on);
  bool displayStats() const;

  // --- Frame loop ----------------------------------------------------------
  void setAnimationInterval(double seconds);
  double animationInterval() const;
  // Pauses timers and actions (drawing goes on).
  void pause();
  void resume();
  bool isPaused() const;
  // Stops/starts the frame loop entirely (background/foreground).
  void stopAnimation();
  void startAnimation();
  bool isAnimating() const;
  // Asks the loop to end; the platform quits after the current frame.
  void end();
  bool shouldEnd() const;

  // One frame of dt seconds. Does nothing while the frame loop is stopped.
  void frame(float dt);
  // Game seconds until a frame could change something by itself: 0 while
  // an action, a per-frame timer, a fade, queued input or a main-thread
  // task is waiting; else the time to the next timer (infinity for none).
  // Input from outside is not foreseen: the loop wakes for it.
  double secondsUntilWork() const;
  // Game time: the sum of dt of the frames run.
  double gameTime() const;
  uint64_t frameCount() const;

  // The renderer that draws each frame; null = logic only (no drawing).
  void setRenderer(Renderer* renderer);
  Renderer* renderer() const;
  // Called after drawing, with the frame's game time (screenshots, trace).
  void setAfterDrawHook(std::function<void()> hook);

  Scheduler& scheduler();
  ActionManager& actionManager();
  EventDispatcher& eventDispatcher();

  // Tears everything down: scenes, timers, actions, listeners, queued
  // input; game time back to 0. For tests and shutdown.
  void reset();

 private:
  Director();
  ~Director();
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace vz
