// A few background threads for work that must not hold up the frame loop
// (decoding pictures). Jobs start in the order they are posted. A job must
// not touch the engine's main-thread state: it logs through a LogCapture and
// hands its result back through its own synchronisation.
#pragma once

#include <functional>
#include <memory>

namespace vz {

class WorkerPool {
 public:
  static WorkerPool& shared();
  // Up to `threads` threads (at least one), started when first needed.
  explicit WorkerPool(unsigned threads);
  // Waits for the jobs already running; those not started are dropped.
  ~WorkerPool();
  WorkerPool(const WorkerPool&) = delete;
  WorkerPool& operator=(const WorkerPool&) = delete;

  void post(std::function<void()> job);

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace vz
