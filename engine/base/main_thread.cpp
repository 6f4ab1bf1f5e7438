/*
 * Keeps one process-wide task list behind a mutex, filled by post() and emptied by drain() or
 * clear().
 */
#include "engine/base/main_thread.h"

#include <mutex>
#include <vector>

namespace vz {
namespace {
std::mutex& queueMutex() {
  static std::mutex m;
  return m;
}
std::vector<std::function<void()>>& queue() {
  static std::vector<std::function<void()>> q;
  return q;
}
}  // namespace

void MainThreadQueue::post(std::function<void()> task) {
  std::lock_guard lock(queueMutex());
  queue().push_back(std::move(task));
}

void MainThreadQueue::drain() {
  std::vector<std::function<void()>> tasks;
  {
    std::lock_guard lock(queueMutex());
    // Taking the whole list lets the tasks run without the lock, so a task may itself call post().
    tasks.swap(queue());
  }
  for (auto& task : tasks) task();
}

void MainThreadQueue::clear() {
  // Declared before the lock, so the dropped tasks are destroyed after it is released.
  std::vector<std::function<void()>> tasks;
  std::lock_guard lock(queueMutex());
  tasks.swap(queue());
}

size_t MainThreadQueue::pending() {
  std::lock_guard lock(queueMutex());
  return queue().size();
}

}  // namespace vz
