/*
 * Keeps the installed backend in a function-local atomic, created on first use and readable from
 * any thread.
 */
#include "game/app/host_backend.h"

#include <atomic>

namespace {
std::atomic<HostBackend*>& installedBackend() {
  static std::atomic<HostBackend*> backend{nullptr};
  return backend;
}
}  // namespace

void setHostBackend(HostBackend* backend) { installedBackend().store(backend); }

HostBackend* hostBackend() { return installedBackend().load(); }
