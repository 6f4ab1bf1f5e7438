// Event listeners. A touch listener is all-at-once (it gets every touch of
// an event together). Listeners do not swallow: every enabled listener whose
// node is running hears the event, the one drawn on top first.
#pragma once

#include <functional>

#include "engine/base/ref.h"
#include "engine/event/touch.h"

namespace vz {

class Node;

class TouchListener {
 public:
  using Handler = std::function<void(const Touches&)>;
  static Ref<TouchListener> create() { return std::make_shared<TouchListener>(); }
  Handler onBegan, onMoved, onEnded, onCancelled;
  void setEnabled(bool on) { enabled_ = on; }
  bool isEnabled() const { return enabled_; }

 private:
  bool enabled_ = true;
};

class KeyboardListener {
 public:
  using Handler = std::function<void(KeyCode)>;
  static Ref<KeyboardListener> create() { return std::make_shared<KeyboardListener>(); }
  Handler onKeyPressed, onKeyReleased;
  void setEnabled(bool on) { enabled_ = on; }
  bool isEnabled() const { return enabled_; }

 private:
  bool enabled_ = true;
};

}  // namespace vz
