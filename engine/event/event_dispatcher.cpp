#include "engine/event/event_dispatcher.h"

#include <algorithm>
#include <map>
#include <unordered_map>
#include <unordered_set>
#include <variant>
#include <vector>

#include "engine/base/pointer_set.h"

namespace vz {
namespace {

struct QueuedTouch {
  TouchPhase phase;
  int id;
  Vec2 location;
};
struct QueuedKey {
  KeyCode key;
  bool released;
};
using QueuedInput = std::variant<QueuedTouch, QueuedKey>;

}  // namespace

struct EventDispatcher::Impl {
  struct Registration {
    Ref<TouchListener> touch;
    Ref<KeyboardListener> keyboard;
    ListenerOwner* node = nullptr;
    WeakRef<void> life;
    uint64_t order = 0;
    bool removed = false;
  };
  // Where a finger started and where it was last seen.
  struct TrackedTouch {
    Vec2 start, last;
  };

  std::vector<std::shared_ptr<Registration>> registrations;
  PointerSet pausedNodes;
  std::map<int, TrackedTouch> tracked;
  std::map<int, const TouchListener*> claims;    // finger -> the listener that took it
  const KeyboardListener* keyClaimer = nullptr;  // took the key event being delivered
  std::vector<QueuedInput> queue;
  uint64_t nextOrder = 0;
  const ListenerOwners* owners = nullptr;
  bool enabled = true;
  int dispatching = 0;

  void add(std::shared_ptr<Registration> r, ListenerOwner* node) {
    // A node's first listener: the node did not tell this dispatcher when
    // it paused (it had nothing here), so its pause is taken now.
    if (owners->noteFirstListener(*node) && owners->listenersPaused(*node))
      pausedNodes.insert(node);
    r->node = node;
    r->life = owners->life(*node);
    r->order = nextOrder++;
    registrations.push_back(std::move(r));
  }

  // Drops removed registrations. They are released only after the list is
  // whole again: a handler may hold the last reference to a node, whose
  // destructor calls back into the dispatcher.
  void compact() {
    if (dispatching) return;
    std::vector<std::shared_ptr<Registration>> live, dead;
    live.reserve(registrations.size());
    for (auto& r : registrations) (r->removed ? dead : live).push_back(std::move(r));
    registrations.swap(live);
  }

  // Registrations ordered for delivery: the node drawn on top first; several
  // listeners of one node in the order they were added.
  std::vector<std::shared_ptr<Registration>> inDeliveryOrder(bool keyboard) {
    std::vector<std::shared_ptr<Registration>> out;
    std::unordered_map<const ListenerOwner*, size_t> rank;
    std::vector<ListenerOwner*> roots;
    for (const auto& r : registrations) {
      if (r->removed || !(keyboard ? !!r->keyboard : !!r->touch)) continue;
      if (!owners->listening(*r->node)) continue;
      ListenerOwner* root = &owners->root(*r->node);
      if (std::find(roots.begin(), roots.end(), root) == roots.end()) {
        roots.push_back(root);
        for (ListenerOwner* n : owners->inDrawOrder(*root)) rank.emplace(n, rank.size());
      }
      out.push_back(r);
    }
    std::stable_sort(out.begin(), out.end(), [&rank](const auto& l, const auto& r) {
      return rank[l->node] > rank[r->node];
    });
    return out;
  }

  // Asked only while dispatch is on, the listener is enabled and its node
  // runs and is not paused; checked at the moment of each call, since an
  // earlier handler may have changed any of these.
  bool mayHear(const Registration& r, bool enabledFlag) const {
    return enabled && !r.removed && enabledFlag && owners->listening(*r.node) &&
           !pausedNodes.contains(r.node);
  }

  // The touches a listener hears: all but the claimed fingers whose
  // claimer has already been asked.
  static Touches unclaimed(const Touches& touches, const std::unordered_set<int>& passed) {
    Touches out;
    for (const Touch& t : touches)
      if (!passed.contains(t.id)) out.push_back(t);
    return out;
  }

  void markPassed(const TouchListener* listener, const Touches& touches,
                  std::unordered_set<int>& passed) const {
    for (const Touch& t : touches) {
      auto c = claims.find(t.id);
      if (c != claims.end() && c->second == listener) passed.insert(t.id);
    }
  }

  void deliverTouches(TouchPhase phase, const Touches& touches) {
    ++dispatching;
    std::unordered_set<int> passed;
    for (const auto& r : inDeliveryOrder(false)) {
      const Touches heard = passed.empty() ? touches : unclaimed(touches, passed);
      if (!heard.empty()) deliverTo(*r, phase, heard);
      // A finger claimed by this listener (now or earlier) stops here.
      markPassed(r->touch.get(), touches, passed);
    }
    if (phase == TouchPhase::Ended || phase == TouchPhase::Cancelled)
      for (const Touch& t : touches) claims.erase(t.id);
    --dispatching;
    compact();
  }

  void deliverTo(const Registration& r, TouchPhase phase, const Touches& touches) {
    if (!mayHear(r, r.touch->isEnabled())) return;
    const TouchListener::Handler* handler = nullptr;
    switch (phase) {
      case TouchPhase::Began:
        handler = &r.touch->onBegan;
        break;
      case TouchPhase::Moved:
        handler = &r.touch->onMoved;
        break;
      case TouchPhase::Ended:
        handler = &r.touch->onEnded;
        break;
      case TouchPhase::Cancelled:
        handler = &r.touch->onCancelled;
        break;
    }
    if (!*handler) return;
    Ref<void> keep = r.life.lock();  // the handler may remove its node
    Ref<TouchListener> listener = r.touch;
    TouchListener::Handler call = *handler;  // the handler may replace itself
    call(touches);
  }

  void deliverKey(const QueuedKey& key) {
    ++dispatching;
    keyClaimer = nullptr;
    for (const auto& r : inDeliveryOrder(true)) {
      if (!mayHear(*r, r->keyboard->isEnabled())) continue;
      auto handler = key.released ? r->keyboard->onKeyReleased : r->keyboard->onKeyPressed;
      if (!handler) continue;
      Ref<void> keep = r->life.lock();
      Ref<KeyboardListener> listener = r->keyboard;
      handler(key.key);
      if (keyClaimer == listener.get()) break;
    }
    keyClaimer = nullptr;
    --dispatching;
    compact();
  }

  // Fills in previous and start locations; false for a finger that never
  // began (its moves and ends are dropped).
  bool track(const QueuedTouch& q, Touch& out) {
    out.id = q.id;
    out.location = q.location;
    if (q.phase == TouchPhase::Began) {
      claims.erase(q.id);
      tracked[q.id] = {q.location, q.location};
      out.previousLocation = out.startLocation = q.location;
      return true;
    }
    auto it = tracked.find(q.id);
    if (it == tracked.end()) return false;
    out.previousLocation = it->second.last;
    out.startLocation = it->second.start;
    it->second.last = q.location;
    if (q.phase == TouchPhase::Ended || q.phase == TouchPhase::Cancelled) tracked.erase(it);
    return true;
  }
};

EventDispatcher::EventDispatcher() : impl_(std::make_unique<Impl>()) {}
EventDispatcher::~EventDispatcher() = default;

void EventDispatcher::setListenerOwners(const ListenerOwners* owners) { impl_->owners = owners; }

void EventDispatcher::addTouchListener(const Ref<TouchListener>& listener, ListenerOwner* node) {
  if (!listener || !node || !impl_->owners) return;
  auto r = std::make_shared<Impl::Registration>();
  r->touch = listener;
  impl_->add(std::move(r), node);
}

void EventDispatcher::addKeyboardListener(const Ref<KeyboardListener>& listener,
                                          ListenerOwner* node) {
  if (!listener || !node || !impl_->owners) return;
  auto r = std::make_shared<Impl::Registration>();
  r->keyboard = listener;
  impl_->add(std::move(r), node);
}

void EventDispatcher::removeListenersFor(ListenerOwner* node) {
  bool any = false;
  for (auto& r : impl_->registrations) {
    if (r->node == node && !r->removed) {
      r->removed = true;
      any = true;
    }
  }
  impl_->pausedNodes.erase(node);
  if (any) impl_->compact();
}

void EventDispatcher::removeAll() {
  for (auto& r : impl_->registrations) r->removed = true;
  impl_->pausedNodes.clear();
  impl_->tracked.clear();
  impl_->claims.clear();
  impl_->queue.clear();
  impl_->compact();
}

void EventDispatcher::claimTouch(int touchId, const TouchListener* listener) {
  if (listener) impl_->claims[touchId] = listener;
}

void EventDispatcher::claimKey(const KeyboardListener* listener) {
  if (listener && impl_->dispatching > 0) impl_->keyClaimer = listener;
}

void EventDispatcher::pauseListenersFor(ListenerOwner* node) { impl_->pausedNodes.insert(node); }
void EventDispatcher::resumeListenersFor(ListenerOwner* node) { impl_->pausedNodes.erase(node); }
void EventDispatcher::setEnabled(bool on) { impl_->enabled = on; }
bool EventDispatcher::isEnabled() const { return impl_->enabled; }

void EventDispatcher::queueTouch(TouchPhase phase, int id, Vec2 location) {
  impl_->queue.push_back(QueuedTouch{phase, id, location});
}

void EventDispatcher::queueKey(KeyCode key, bool released) {
  impl_->queue.push_back(QueuedKey{key, released});
}

size_t EventDispatcher::queuedCount() const { return impl_->queue.size(); }

void EventDispatcher::dispatchQueued() {
  std::vector<QueuedInput> queue;
  queue.swap(impl_->queue);  // input queued by handlers waits for next frame
  for (size_t i = 0; i < queue.size();) {
    if (auto* key = std::get_if<QueuedKey>(&queue[i])) {
      impl_->deliverKey(*key);
      ++i;
      continue;
    }
    // One event carries the consecutive touches of one phase, each finger
    // at most once (several fingers moving together).
    TouchPhase phase = std::get<QueuedTouch>(queue[i]).phase;
    Touches touches;
    for (; i < queue.size(); ++i) {
      auto* q = std::get_if<QueuedTouch>(&queue[i]);
      if (!q || q->phase != phase) break;
      bool seen = std::any_of(touches.begin(), touches.end(),
                              [q](const Touch& t) { return t.id == q->id; });
      if (seen) break;
      Touch t;
      if (impl_->track(*q, t)) touches.push_back(t);
    }
    if (!touches.empty()) impl_->deliverTouches(phase, touches);
  }
}

}  // namespace vz
