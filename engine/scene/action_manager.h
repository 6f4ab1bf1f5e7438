// Runs every node's actions, once per frame, in the order they were started.
#pragma once

#include <cstddef>
#include <memory>
#include <vector>

#include "engine/base/ref.h"

namespace vz {

class Action;
class Node;

class ActionManager {
 public:
  ActionManager();
  ~ActionManager();
  // The manager keeps the target alive while it has actions.
  void addAction(const Ref<Action>& action, Node* target, bool paused = false);
  // A parent let go of the target (removed it, or died); if it still runs
  // actions, the manager holds it from now on while they run.
  void targetLeftItsParent(Node* target);
  void removeAction(Action* action);
  void removeActionByTag(int tag, Node* target);
  void removeAllActionsFromTarget(Node* target);
  void removeAll();
  Action* getActionByTag(int tag, const Node* target) const;
  size_t numberOfRunningActionsInTarget(const Node* target) const;
  void pauseTarget(Node* target);
  void resumeTarget(Node* target);
  // Marks the start of a frame (its game time has advanced). Actions added
  // from then until update() started at this frame's time: their first step
  // is 0 s, so no time before their start counts. Actions added at any other
  // moment get the whole next frame time.
  void beginFrame();
  // Steps every running action by dt; finished actions are removed. Actions
  // started or stopped from inside a callback are handled safely (those
  // started during update are first stepped on the next frame).
  void update(float dt);

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace vz
