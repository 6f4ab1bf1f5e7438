// Internal to the scene module: the readable class name of a node, for the
// trace ("Splash", not a mangled or namespace-qualified name).
#pragma once

#include <string>

namespace vz {

class Node;

std::string className(const Node& node);

}  // namespace vz
