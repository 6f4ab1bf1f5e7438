// Runs every node's actions, once per frame, in the order they were started.
#pragma once

#include <cstddef>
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
  void removeAction(Action* action);
  void removeActionByTag(int tag, Node* target);
  void removeAllActionsFromTarget(Node* target);
  void removeAll();
  Action* getActionByTag(int tag, const Node* target) const;
  size_t numberOfRunningActionsInTarget(const Node* target) const;
  void pauseTarget(Node* target);
  void resumeTarget(Node* target);
  // Steps every running action by dt; finished actions are removed. Actions
  // started or stopped from inside a callback are handled safely.
  void update(float dt);

 private:
  struct Impl;
  Impl* impl_;
};

}  // namespace vz
