// A shared library opened while the program runs, for the libraries that
// only some runs need (the network, the sound mixer): a launch that does
// not need them does not load them, nor the dozens they bring in. Once
// opened, a library stays loaded for the life of the process.
#pragma once

#include <initializer_list>
#include <string>

namespace vz {

class DynamicLibrary {
 public:
  // The first of `fileNames` that opens; an empty one (error() says why)
  // when none does.
  static DynamicLibrary open(std::initializer_list<const char*> fileNames);

  explicit operator bool() const { return handle_ != nullptr; }
  const std::string& error() const { return error_; }

  // Points `fn` at the library's function `name`; false when it has none.
  template <class Fn>
  bool find(const char* name, Fn& fn) const {
    fn = reinterpret_cast<Fn>(symbol(name));
    return fn != nullptr;
  }

 private:
  void* symbol(const char* name) const;
  void* handle_ = nullptr;
  std::string error_;
};

}  // namespace vz
