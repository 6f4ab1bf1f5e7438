// A set of pointers (null included) in one flat table (open addressing,
// linear probing):
// inserting and erasing allocate nothing once the table has grown, so the
// sets that every node enters and leaves (paused owners of timers and
// listeners) cost a few nanoseconds a node when a scene comes and goes.
#pragma once

#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

namespace vz {

class PointerSet {
 public:
  bool contains(const void* p) const {
    if (!p) return hasNull_;
    if (count_ == 0) return false;
    for (size_t i = slot(p);; i = (i + 1) & mask()) {
      if (table_[i] == p) return true;
      if (table_[i] == kEmpty) return false;
    }
  }

  // False when it was there already.
  bool insert(const void* p) {
    if (!p) return !std::exchange(hasNull_, true);
    if (p == kTombstone) return false;
    // At most half full (tombstones count), so a probe ends within a few slots.
    if ((count_ + tombstones_ + 1) * 2 > table_.size()) grow();
    size_t reuse = SIZE_MAX;
    for (size_t i = slot(p);; i = (i + 1) & mask()) {
      if (table_[i] == p) return false;
      if (table_[i] == kTombstone && reuse == SIZE_MAX) reuse = i;
      if (table_[i] == kEmpty) {
        if (reuse != SIZE_MAX) {
          --tombstones_;
          i = reuse;
        }
        table_[i] = p;
        ++count_;
        return true;
      }
    }
  }

  bool erase(const void* p) {
    if (!p) return std::exchange(hasNull_, false);
    if (count_ == 0) return false;
    for (size_t i = slot(p);; i = (i + 1) & mask()) {
      if (table_[i] == p) {
        table_[i] = kTombstone;
        --count_;
        ++tombstones_;
        return true;
      }
      if (table_[i] == kEmpty) return false;
    }
  }

  void clear() {
    table_.clear();
    count_ = tombstones_ = 0;
    hasNull_ = false;
  }
  size_t size() const { return count_ + (hasNull_ ? 1 : 0); }

 private:
  static constexpr const void* kEmpty = nullptr;
  // A removed element, where a probe goes on: an address no object has.
  static inline const void* const kTombstone = reinterpret_cast<const void*>(uintptr_t{1});
  size_t mask() const { return table_.size() - 1; }
  size_t slot(const void* p) const {
    const uint64_t h =
        static_cast<uint64_t>(reinterpret_cast<uintptr_t>(p)) * 0x9E3779B97F4A7C15ull;
    return static_cast<size_t>(h >> 32) & mask();
  }
  void grow() {
    std::vector<const void*> old;
    old.swap(table_);
    // At least four times the elements: a table full of tombstones is
    // rebuilt at its size (or smaller) rather than grown.
    size_t size = 16;
    while (size < (count_ + 1) * 4) size *= 2;
    table_.assign(size, kEmpty);
    count_ = tombstones_ = 0;
    for (const void* p : old)
      if (p != kEmpty && p != kTombstone) insert(p);
  }

  std::vector<const void*> table_;
  size_t count_ = 0;
  size_t tombstones_ = 0;
  bool hasNull_ = false;
};

}  // namespace vz
