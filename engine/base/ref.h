// Ownership vocabulary. Nodes, actions and textures are shared objects; a
// parent holds its children strongly, and anything that may outlive the
// object it refers to (an HTTP answer, a timer) holds a WeakRef and checks it.
#pragma once

#include <memory>

namespace vz {

template <class T>
using Ref = std::shared_ptr<T>;
template <class T>
using WeakRef = std::weak_ptr<T>;

}  // namespace vz
