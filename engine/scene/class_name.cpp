/*
 * Turns a node's dynamic type into the short class name used in the trace, by demangling it and
 * cutting the namespaces.
 */
#include "engine/scene/class_name.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>
#include <typeinfo>

#include "engine/scene/node.h"

namespace vz {

std::string className(const Node& node) {
  const char* mangled = typeid(node).name();
  int status = 0;
  std::unique_ptr<char, void (*)(void*)> demangled(
      abi::__cxa_demangle(mangled, nullptr, nullptr, &status), std::free);
  std::string name = status == 0 && demangled ? demangled.get() : mangled;
  // Drop namespaces, but not those inside template arguments.
  size_t cut = 0;
  int depth = 0;
  for (size_t i = 0; i + 1 < name.size(); ++i) {
    if (name[i] == '<') ++depth;
    if (name[i] == '>') --depth;
    // The last separator outside angle brackets wins: "vz::List<vz::Node>" is cut after its first
    // four characters and gives "List<vz::Node>".
    if (depth == 0 && name[i] == ':' && name[i + 1] == ':') cut = i + 2;
  }
  return name.substr(cut);
}

}  // namespace vz
