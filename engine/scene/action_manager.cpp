#include "engine/scene/action_manager.h"

#include <algorithm>
#include <memory>
#include <unordered_map>

#include "engine/action/action.h"
#include "engine/base/log.h"
#include "engine/scene/node.h"

namespace vz {

namespace {

constexpr uint32_t kNone = 0xffffffff;

// A frame reads each action and its target once, after the drawing of the
// last frame (and the rasteriser's threads) took them out of the caches:
// what the step of an entry a few places on will touch is asked for ahead,
// the action (a repeat for ever of tweens is 64 bytes) and the start of its
// target (its class, position, rotation, opacity and flags), each at most
// two cache lines as they fall.
constexpr size_t kFetchAhead = 12;
constexpr int kActionBytes = 64, kTargetBytes = 64;

template <class Entry>
void fetchAhead(const Entry& e) {
  const auto* action = reinterpret_cast<const char*>(e.action.get());
  const auto* target = reinterpret_cast<const char*>(e.target);
  // For writing: the step writes to both.
  __builtin_prefetch(action, 1);
  __builtin_prefetch(action + kActionBytes - 1, 1);
  __builtin_prefetch(target, 1);
  __builtin_prefetch(target + kTargetBytes - 1, 1);
}

// A list that grows in blocks of fixed size: entries never move when it
// grows, and it never holds more than one block it does not use.
template <class T>
class BlockList {
 public:
  static constexpr size_t kShift = 10, kBlock = size_t{1} << kShift;
  size_t size() const { return size_; }
  T& operator[](size_t i) { return blocks_[i >> kShift][i & (kBlock - 1)]; }
  T* block(size_t b) { return blocks_[b].get(); }
  void push_back(T value) {
    if (size_ == blocks_.size() * kBlock) blocks_.push_back(std::make_unique<T[]>(kBlock));
    (*this)[size_++] = std::move(value);
  }
  // Keeps the first `n` (n <= size); of the blocks past them one stays (its
  // entries reset) and the rest are freed, so a list that empties and fills
  // again each frame (a tap's short sequence) allocates no block.
  void truncate(size_t n) {
    for (size_t i = n; i < size_; ++i) (*this)[i] = T();
    size_ = n;
    const size_t used = (n + kBlock - 1) >> kShift;
    if (blocks_.size() > used + 1) blocks_.resize(used + 1);
  }

 private:
  std::vector<std::unique_ptr<T[]>> blocks_;
  size_t size_ = 0;
};

}  // namespace

// The running actions, in the order they were started. Each target's own
// actions form a chain through the list (the node holds where it starts),
// so finding, pausing and removing a node's actions costs only as many
// steps as it has actions, and a frame walks the list without lookups.
//
// The manager keeps a target alive while it has actions. A node in a tree
// is owned by its parent, so the manager holds it only while nothing else
// must: when it runs actions without a parent, or loses its parent (or its
// parent dies) while its actions go on.
struct ActionManager::Impl {
  struct Entry {
    Ref<Action> action;      // empty once removed
    Node* target = nullptr;  // as given when the action was started
    uint32_t next = kNone;   // the target's next entry
    bool fresh = false;      // added in this frame before the step
    bool dead = false;
    bool paused = false;   // the target's, copied here so a frame need not look
    bool endless = false;  // the action never finishes by itself
  };
  // What a removal let go of: released once the list is whole again (a
  // node or action dying here calls back into the manager).
  struct Released {
    Ref<Action> action;
    Ref<Node> node;
  };

  BlockList<Entry> entries;
  size_t deadCount = 0;
  std::unordered_map<Node*, Ref<Node>> kept;  // targets held by the manager
  std::vector<Released> released, releasing;
  std::vector<uint32_t> newPlace;  // compaction's map from old to new places
  bool frameOpen = false;
  bool updating = false;  // in the frame's steps
  bool batching = false;  // removing many at once: released together

  static uint32_t head(const Node* target) { return target->actionHead_ - 1; }
  static bool hasActions(const Node* target) { return target->actionHead_ != 0; }

  void append(Node* target, uint32_t index) {
    if (!hasActions(target)) {
      target->actionHead_ = index + 1;
      return;
    }
    uint32_t last = head(target);
    while (entries[last].next != kNone) last = entries[last].next;
    entries[last].next = index;
  }

  void unlink(Node* target, uint32_t index) {
    if (head(target) == index) {
      const uint32_t next = entries[index].next;
      target->actionHead_ = next == kNone ? 0 : next + 1;
    } else {
      uint32_t at = head(target);
      while (entries[at].next != index) at = entries[at].next;
      entries[at].next = entries[index].next;
    }
    entries[index].next = kNone;
  }

  void keep(Node* target) {
    if (kept.contains(target)) return;
    if (Ref<Node> strong = target->weak().lock()) kept.emplace(target, std::move(strong));
  }

  // Stops the action of live entry `index` and lets go of it.
  void markRemoved(uint32_t index) {
    Entry& e = entries[index];
    Action* action = e.action.get();
    Node* target = e.target;
    e.dead = true;
    ++deadCount;
    Released r{std::move(e.action), nullptr};
    unlink(target, index);
    if (!hasActions(target)) {
      if (auto it = kept.find(target); it != kept.end()) {
        r.node = std::move(it->second);
        kept.erase(it);
      }
    }
    // Inside a frame the node stays alive to the end of it, as the code
    // that removed it may still be running on it.
    if (!r.node && updating) r.node = target->weak().lock();
    released.push_back(std::move(r));
    action->stop();
  }

  // Removes the dead entries, keeping the order of the others; the chains
  // and the nodes' starting points follow them to their new places.
  void compact() {
    const size_t n = entries.size();
    newPlace.resize(n);
    uint32_t to = 0;
    for (uint32_t from = 0; from < n; ++from) {
      Entry& e = entries[from];
      if (e.dead) continue;
      newPlace[from] = to;
      if (e.target->actionHead_ == from + 1) e.target->actionHead_ = to + 1;
      if (to != from) entries[to] = std::move(e);
      ++to;
    }
    entries.truncate(to);
    for (uint32_t i = 0; i < to; ++i) {
      Entry& e = entries[i];
      if (e.next != kNone) e.next = newPlace[e.next];
    }
    deadCount = 0;
  }

  // At the end of an outermost call: compacts when dead entries are at
  // least half the list (or at every frame's end), then releases.
  void settle(bool frameEnd) {
    if (updating || batching) return;
    if (deadCount && (frameEnd || deadCount * 2 >= entries.size())) compact();
    while (!released.empty()) {
      releasing.swap(released);
      releasing.clear();
    }
  }

  // Runs `fn` with removals released together at its end.
  template <class Fn>
  void batch(Fn fn) {
    const bool was = batching;
    batching = true;
    fn();
    batching = was;
    settle(false);
  }

  void setPaused(Node* target, bool paused) {
    if (!hasActions(target)) return;
    target->actionsPaused_ = paused;
    forEachOf(target, [&](uint32_t i) {
      entries[i].paused = paused;
      return false;
    });
  }

  template <class Fn>
  void forEachOf(const Node* target, Fn fn) const {
    if (!hasActions(target)) return;
    for (uint32_t i = head(target); i != kNone; i = const_cast<Impl*>(this)->entries[i].next)
      if (fn(i)) return;
  }

  // Entry of `action` when it runs here, or kNone.
  uint32_t find(const Action* action) {
    uint32_t found = kNone;
    if (const auto* target = dynamic_cast<const Node*>(action->target())) {
      forEachOf(target, [&](uint32_t i) {
        if (entries[i].action.get() != action) return false;
        found = i;
        return true;
      });
    }
    if (found != kNone) return found;
    // An action stopped or restarted on another node outside the manager.
    for (uint32_t i = 0; i < entries.size(); ++i)
      if (!entries[i].dead && entries[i].action.get() == action) return i;
    return kNone;
  }
};

ActionManager::ActionManager() : impl_(std::make_unique<Impl>()) {}
ActionManager::~ActionManager() = default;

void ActionManager::addAction(const Ref<Action>& action, Node* target, bool paused) {
  if (!action || !target) return;
  if (action->target()) {
    log("actions: an action that already runs was started again; ignored");
    return;
  }
  auto& m = *impl_;
  if (!Impl::hasActions(target)) target->actionsPaused_ = paused;
  if (!target->parent()) m.keep(target);
  action->startWithTarget(target);
  const auto index = static_cast<uint32_t>(m.entries.size());
  m.entries.push_back(
      {action, target, kNone, m.frameOpen, false, target->actionsPaused_, !action->canFinish()});
  m.append(target, index);
}

void ActionManager::removeAction(Action* action) {
  if (!action) return;
  const uint32_t i = impl_->find(action);
  if (i == kNone) return;
  impl_->markRemoved(i);
  impl_->settle(false);
}

void ActionManager::removeActionByTag(int tag, Node* target) {
  uint32_t found = kNone;
  impl_->forEachOf(target, [&](uint32_t i) {
    if (impl_->entries[i].action->tag() != tag) return false;
    found = i;
    return true;
  });
  if (found == kNone) return;
  impl_->markRemoved(found);
  impl_->settle(false);
}

void ActionManager::removeAllActionsFromTarget(Node* target) {
  if (!target || !Impl::hasActions(target)) return;
  impl_->batch([&] {
    while (Impl::hasActions(target)) impl_->markRemoved(Impl::head(target));
  });
}

void ActionManager::removeAll() {
  auto& m = *impl_;
  m.batch([&] {
    for (uint32_t i = 0; i < m.entries.size(); ++i)
      if (!m.entries[i].dead) m.markRemoved(i);
  });
  m.settle(true);
}

Action* ActionManager::getActionByTag(int tag, const Node* target) const {
  Action* found = nullptr;
  impl_->forEachOf(target, [&](uint32_t i) {
    Action* a = impl_->entries[i].action.get();
    if (a->tag() != tag) return false;
    found = a;
    return true;
  });
  return found;
}

size_t ActionManager::numberOfRunningActionsInTarget(const Node* target) const {
  size_t count = 0;
  impl_->forEachOf(target, [&](uint32_t) {
    ++count;
    return false;
  });
  return count;
}

void ActionManager::pauseTarget(Node* target) { impl_->setPaused(target, true); }

void ActionManager::resumeTarget(Node* target) { impl_->setPaused(target, false); }

void ActionManager::targetLeftItsParent(Node* target) {
  if (Impl::hasActions(target)) impl_->keep(target);
}

void ActionManager::beginFrame() { impl_->frameOpen = true; }

void ActionManager::update(float dt) {
  auto& m = *impl_;
  m.frameOpen = false;
  bool wasUpdating = m.updating;
  m.updating = true;
  // Actions added by the steps below are appended and wait for next frame.
  // Entries do not move while the list grows, so each is read in place.
  const size_t count = m.entries.size();
  for (size_t first = 0; first < count; first += BlockList<Impl::Entry>::kBlock) {
    Impl::Entry* block = m.entries.block(first >> BlockList<Impl::Entry>::kShift);
    const size_t inBlock = std::min(count - first, BlockList<Impl::Entry>::kBlock);
    for (size_t j = 0; j < inBlock; ++j) {
      if (j + kFetchAhead < inBlock) fetchAhead(block[j + kFetchAhead]);
      Impl::Entry& e = block[j];
      if (e.dead || e.paused) continue;
      Action* action = e.action.get();
      float step = dt;
      if (e.fresh) {  // written only then: most frames leave the entries' lines clean
        step = 0;
        e.fresh = false;
      }
      // The step may add actions, or remove this one and its target from
      // the tree: what it removes is released only after the frame's steps.
      action->step(step);
      if (!e.endless && !e.dead && action->isDone())
        m.markRemoved(static_cast<uint32_t>(first + j));
    }
  }
  m.updating = wasUpdating;
  m.settle(true);
}

}  // namespace vz
