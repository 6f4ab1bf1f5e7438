// The owner of event listeners as the dispatcher knows it. Owners are the
// scene graph's nodes; the dispatcher asks about them through the questions
// below, answered by the scene graph (the director hands its answers over).
// An owner carries no data of its own, so owning listeners costs a node
// nothing.
#pragma once

#include <vector>

#include "engine/base/ref.h"

namespace vz {

class ListenerOwner {
 protected:
  ListenerOwner() = default;
  ~ListenerOwner() = default;
};

class ListenerOwners {
 public:
  // In the running scene: only then are its listeners asked.
  virtual bool listening(const ListenerOwner& owner) const = 0;
  // Paused: its listeners wait until it resumes.
  virtual bool listenersPaused(const ListenerOwner& owner) const = 0;
  // Notes that the dispatcher holds a listener of `owner`, so that from now
  // on it reports pausing, resuming and leaving. True the first time only.
  virtual bool noteFirstListener(ListenerOwner& owner) const = 0;
  // The top of its tree, and every owner of the tree under `root` in draw
  // order (the one drawn first first).
  virtual ListenerOwner& root(ListenerOwner& owner) const = 0;
  virtual std::vector<ListenerOwner*> inDrawOrder(ListenerOwner& root) const = 0;
  // Held while one of its handlers runs: a handler may let go of it.
  virtual WeakRef<void> life(ListenerOwner& owner) const = 0;

 protected:
  ~ListenerOwners() = default;
};

}  // namespace vz
