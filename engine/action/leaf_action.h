// Internal to the action module: the copy-based clone shared by the leaf
// actions (those without inner actions).
#pragma once

#include <memory>

#include "engine/action/action.h"

namespace vz::act_detail {

// `Self` is the concrete action; `Base` is IntervalAction or InstantAction.
// A clone is a fresh copy: starting it resets whatever state was copied.
template <class Self, class Base>
class Leaf : public Base {
 public:
  using Base::Base;
  Ref<Action> clone() const override {
    auto copy = std::make_shared<Self>(static_cast<const Self&>(*this));
    copy->target_ = nullptr;
    return copy;
  }
};

// a + (b - a) * t that lands exactly on b at t = 1.
template <class T>
T lerp(T a, T b, float t) {
  return t >= 1 ? b : a + (b - a) * t;
}

}  // namespace vz::act_detail
