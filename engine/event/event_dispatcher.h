// Delivers queued input to listeners at the start of a frame.
//
// Listeners registered with scene-graph priority for a node are asked in draw
// order reversed (the node drawn on top first). A listener is asked only while
// it is enabled, its node is running and not paused, and dispatch is enabled
// (the director turns it off during scene transitions). Removing a node with
// cleanup removes its listeners.
//
// Listeners do not swallow, with two exceptions: a widget that takes a touch
// (a button or menu item pressed) claims it, and from then on the listeners
// asked after it (drawn below it) no longer hear that finger; and a listener
// that claims a key (a modal layer on top) keeps that key event from the
// listeners asked after it.
#pragma once

#include <cstddef>
#include <memory>

#include "engine/base/ref.h"
#include "engine/event/listener_owner.h"
#include "engine/event/listeners.h"

namespace vz {

class EventDispatcher {
 public:
  EventDispatcher();
  ~EventDispatcher();

  // Who answers what the dispatcher asks about listeners' owners (the scene
  // graph). Until it is set, listeners are not taken.
  void setListenerOwners(const ListenerOwners* owners);

  void addTouchListener(const Ref<TouchListener>& listener, ListenerOwner* node);
  void addKeyboardListener(const Ref<KeyboardListener>& listener, ListenerOwner* node);
  void removeListenersFor(ListenerOwner* node);
  void removeAll();
  void pauseListenersFor(ListenerOwner* node);
  void resumeListenersFor(ListenerOwner* node);
  void setEnabled(bool on);
  bool isEnabled() const;

  // From a began handler of `listener`: the finger `touchId` is not given to
  // the listeners asked after it, in this event and until the finger lifts.
  void claimTouch(int touchId, const TouchListener* listener);
  // From a key handler of `listener`: this key event (press or release) is
  // not given to the listeners asked after it.
  void claimKey(const KeyboardListener* listener);

  // Input from the platform (runner, host): queued, delivered by dispatchQueued.
  void queueTouch(TouchPhase phase, int id, Vec2 location);
  void queueKey(KeyCode key, bool released);
  void dispatchQueued();
  size_t queuedCount() const;

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace vz
