#include "engine/base/worker_pool.h"

#include <algorithm>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>
#include <vector>

#include "engine/base/memory_policy.h"

namespace vz {

struct WorkerPool::Impl {
  unsigned maxThreads;
  std::mutex mutex;
  std::condition_variable wake;
  std::deque<std::function<void()>> jobs;
  std::vector<std::thread> threads;
  unsigned idle = 0;
  bool stopping = false;

  void run() {
    std::unique_lock lock(mutex);
    for (;;) {
      ++idle;
      wake.wait(lock, [this] { return stopping || !jobs.empty(); });
      --idle;
      if (stopping) return;
      auto job = std::move(jobs.front());
      jobs.pop_front();
      lock.unlock();
      job();
      job = nullptr;  // what the job held goes on this thread, outside the lock
      lock.lock();
    }
  }
};

WorkerPool& WorkerPool::shared() {
  // One thread a core, leaving one to the main thread; a handful is enough
  // for the pictures of a screen.
  static WorkerPool pool(std::clamp(std::thread::hardware_concurrency(), 2u, 9u) - 1);
  return pool;
}

WorkerPool::WorkerPool(unsigned threads) : impl_(std::make_unique<Impl>()) {
  impl_->maxThreads = std::max(1u, threads);
  useFrameMemoryPolicy();  // before the threads allocate anything
}

WorkerPool::~WorkerPool() {
  {
    std::lock_guard lock(impl_->mutex);
    impl_->stopping = true;
    impl_->jobs.clear();
  }
  impl_->wake.notify_all();
  for (auto& t : impl_->threads) t.join();
}

void WorkerPool::post(std::function<void()> job) {
  Impl& m = *impl_;
  {
    std::lock_guard lock(m.mutex);
    m.jobs.push_back(std::move(job));
    // A new thread when every one is busy with the jobs already queued.
    if (m.idle < m.jobs.size() && m.threads.size() < m.maxThreads)
      m.threads.emplace_back([&m] { m.run(); });
  }
  m.wake.notify_one();
}

}  // namespace vz
