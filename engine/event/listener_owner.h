// What the event dispatcher asks of the owner of a listener (a node of the
// scene graph): whether it hears events now, where it is drawn, and how to
// keep it alive while its handler runs.
#pragma once

#include <vector>

#include "engine/base/ref.h"

namespace vz {

class ListenerOwner {
 public:
  // In the running scene: only then are its listeners asked.
  virtual bool listening() const = 0;
  // Paused: its listeners wait until it resumes.
  virtual bool listenersPaused() const = 0;
  // Notes that the dispatcher holds a listener of it, so that from now on it
  // reports pausing, resuming and leaving. True the first time only.
  virtual bool noteFirstListener() = 0;
  // The top of its tree, and every owner of that tree in draw order (the
  // one drawn first first).
  virtual ListenerOwner& listenerRoot() = 0;
  virtual std::vector<ListenerOwner*> listenerOwnersInDrawOrder() = 0;
  // Held while one of its handlers runs: a handler may let go of it.
  virtual WeakRef<void> listenerLife() = 0;

 protected:
  ~ListenerOwner() = default;
};

}  // namespace vz
