// The host back end over JNI: each call looks the static method up on the
// class named by AppActivityClassName, by name and signature, calls it on
// the calling thread (attached to the VM if needed) and releases every local
// reference. A failed lookup or a Java exception is cleared and logged; the
// call then does nothing and a boolean answer is false.
#pragma once

#include "game/app/host_backend.h"

namespace vz::jni {

class JniHostBackend : public HostBackend {
 public:
  void callVoid(const HostMethod& method, const std::vector<std::string>& args) override;
  bool callBool(const HostMethod& method) override;
};

}  // namespace vz::jni
