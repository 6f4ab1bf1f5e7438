/*
 * Runs the started actions from one list, kept in start order, beside a record per target of its
 * running count and pause flag. Removal flags an entry and stops its action at once, but flagged
 * entries leave the list only when no loop is walking it, so indices stay valid while a step calls
 * back in. beginFrame() opens a span in which added actions are marked fresh; update() closes it
 * and steps the list.
 */
#include "engine/action/action_manager.h"

#include <unordered_map>

#include "engine/action/action.h"
#include "engine/base/log.h"
#include "engine/scene/node.h"

namespace vz {

struct ActionManager::Impl {
  struct Entry {
    Ref<Action> action;
    Node* target = nullptr;
    Ref<Node> keep;      // keeps a shared target alive while it has actions
    bool fresh = false;  // added in this frame before the step
    bool removed = false;
  };
  struct TargetState {
    // Entries not yet marked removed; at zero the record is erased, so a missing record means
    // nothing runs on that target.
    size_t running = 0;
    bool paused = false;
  };

  std::vector<Entry> entries;  // in the order the actions were started
  std::unordered_map<const Node*, TargetState> targets;
  bool frameOpen = false;
  bool updating = false;

  // The count drops here, not at compaction, so it is right even in mid-update. The pause flag
  // goes with the target's last action.
  void markRemoved(size_t i) {
    Entry& e = entries[i];
    if (e.removed) return;
    e.removed = true;
    auto it = targets.find(e.target);
    if (it != targets.end() && --it->second.running == 0) targets.erase(it);
    Ref<Action> action = e.action;
    action->stop();
    if (!updating) compact();
  }

  // Drops removed entries. What they kept alive is released only after the
  // list is whole again: a node dying here calls back into the manager.
  void compact() {
    std::vector<Entry> live, dead;
    live.reserve(entries.size());
    for (auto& e : entries) (e.removed ? dead : live).push_back(std::move(e));
    entries.swap(live);
  }

  bool isPaused(const Node* target) const {
    auto it = targets.find(target);
    return it != targets.end() && it->second.paused;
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
  auto& state = impl_->targets[target];
  // The argument counts only for a target's first running action; later ones follow the pause
  // state already recorded.
  if (state.running == 0) state.paused = paused;
  ++state.running;
  Ref<Node> keep = target->weak().lock();
  action->startWithTarget(target);
  impl_->entries.push_back({action, target, std::move(keep), impl_->frameOpen, false});
}

void ActionManager::removeAction(Action* action) {
  if (!action) return;
  for (size_t i = 0; i < impl_->entries.size(); ++i) {
    if (impl_->entries[i].action.get() == action && !impl_->entries[i].removed) {
      impl_->markRemoved(i);
      return;
    }
  }
}

void ActionManager::removeActionByTag(int tag, Node* target) {
  if (!impl_->targets.contains(target)) return;
  // Stops at the oldest match, so other actions sharing the tag run on.
  for (size_t i = 0; i < impl_->entries.size(); ++i) {
    auto& e = impl_->entries[i];
    if (e.target == target && !e.removed && e.action->tag() == tag) {
      impl_->markRemoved(i);
      return;
    }
  }
}

void ActionManager::removeAllActionsFromTarget(Node* target) {
  if (!impl_->targets.contains(target)) return;
  // Within a step the flag is already set and is put back as it was, which leaves the compaction
  // to update().
  bool wasUpdating = impl_->updating;
  impl_->updating = true;  // one compaction at the end
  for (size_t i = 0; i < impl_->entries.size(); ++i)
    if (impl_->entries[i].target == target) impl_->markRemoved(i);
  impl_->updating = wasUpdating;
  if (!wasUpdating) impl_->compact();
}

void ActionManager::removeAll() {
  bool wasUpdating = impl_->updating;
  impl_->updating = true;
  for (size_t i = 0; i < impl_->entries.size(); ++i) impl_->markRemoved(i);
  impl_->updating = wasUpdating;
  impl_->targets.clear();
  if (!wasUpdating) impl_->compact();
}

Action* ActionManager::getActionByTag(int tag, const Node* target) const {
  if (!impl_->targets.contains(target)) return nullptr;
  for (const auto& e : impl_->entries)
    if (e.target == target && !e.removed && e.action->tag() == tag) return e.action.get();
  return nullptr;
}

size_t ActionManager::numberOfRunningActionsInTarget(const Node* target) const {
  auto it = impl_->targets.find(target);
  return it == impl_->targets.end() ? 0 : it->second.running;
}

void ActionManager::pauseTarget(Node* target) {
  // With nothing running there is no record, so the pause is not remembered for actions added
  // later.
  auto it = impl_->targets.find(target);
  if (it != impl_->targets.end()) it->second.paused = true;
}

void ActionManager::resumeTarget(Node* target) {
  auto it = impl_->targets.find(target);
  if (it != impl_->targets.end()) it->second.paused = false;
}

void ActionManager::beginFrame() { impl_->frameOpen = true; }

void ActionManager::update(float dt) {
  auto& m = *impl_;
  m.frameOpen = false;
  bool wasUpdating = m.updating;
  m.updating = true;
  // Actions added by the steps below are appended and wait for next frame.
  size_t count = m.entries.size();
  for (size_t i = 0; i < count; ++i) {
    // Checked just before each step, so a removal or pause made by an earlier step already holds
    // in this frame.
    if (m.entries[i].removed || m.isPaused(m.entries[i].target)) continue;
    // Local references: the step may add actions (the list grows) or
    // remove this one and its target from the tree.
    Ref<Action> action = m.entries[i].action;
    Ref<Node> keep = m.entries[i].keep;
    // A fresh action gets a zero step: a 1 s action at dt 0.25 shows progress 0 in this frame and
    // 0.25 in the next. A paused one stays fresh until its first step.
    float step = m.entries[i].fresh ? 0 : dt;
    m.entries[i].fresh = false;
    action->step(step);
    // Indexed anew, since the step may have grown the list and moved its entries.
    if (!m.entries[i].removed && action->isDone()) m.markRemoved(i);
  }
  m.updating = wasUpdating;
  if (!wasUpdating) m.compact();
}

}  // namespace vz
