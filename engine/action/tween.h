// Internal to the action module: the actions that change one property of
// their target in a plain way (move, rotate, scale, fade, wait, show, hide,
// place), as data and one function pair. The action objects of these kinds
// are thin wrappers of a Tween; a sequence keeps its steps of these kinds
// inline as Tweens instead of separate objects, and both run the same code.
#pragma once

#include <cmath>
#include <cstdint>

#include "engine/action/action_target.h"
#include "engine/action/actions.h"
#include "engine/action/leaf_action.h"

namespace vz::act_detail {

enum class TweenKind : uint8_t {
  MoveTo,    // to (a, b)
  MoveBy,    // by (a, b)
  RotateTo,  // to a degrees, the shortest way
  RotateBy,  // by a degrees
  ScaleTo,   // to (a, b)
  ScaleBy,   // by the factors (a, b)
  FadeTo,    // to opacity a (0 to 255)
  Delay,     // nothing: a wait
  Show,      // instant
  Hide,      // instant
  Place,     // instant: at (a, b)
};

constexpr bool isInstant(TweenKind k) { return k >= TweenKind::Show; }

// What a step is: its duration and its kind's two values.
struct Tween {
  float duration = 0;
  float a = 0, b = 0;
};

// What a running step noted at its start: where the property started from
// (and, for RotateTo, the way it turns).
struct TweenStart {
  float a = 0, b = 0;
};

// std::lround (halves away from zero), without the library call for the
// values a fade meets: above -0.5, truncating v + 0.5 (exact in double
// wherever it decides the result) is rounding.
inline long roundHalfAway(float v) {
  const double d = v;
  if (d > -0.5 && d < 0x1p29) return static_cast<long>(d + 0.5);
  return std::lround(v);
}

inline void startTween(TweenKind kind, const Tween& tween, TweenStart& start,
                       ActionTarget& target) {
  switch (kind) {
    case TweenKind::MoveTo:
    case TweenKind::MoveBy:
      start = {target.animatedPosition().x, target.animatedPosition().y};
      break;
    case TweenKind::RotateTo:
      // The shortest way: the difference folded into [-180, 180].
      start.a = target.animatedRotation();
      start.b = std::remainder(tween.a - start.a, 360.0f);
      break;
    case TweenKind::RotateBy:
      start.a = target.animatedRotation();
      break;
    case TweenKind::ScaleTo:
    case TweenKind::ScaleBy:
      start = {target.animatedScale().x, target.animatedScale().y};
      break;
    case TweenKind::FadeTo:
      start.a = target.animatedOpacity();
      break;
    case TweenKind::Delay:
    case TweenKind::Show:
    case TweenKind::Hide:
    case TweenKind::Place:
      break;
  }
}

// Applies progress t in [0, 1]; at t >= 1 the property lands exactly on its
// end value.
[[gnu::always_inline]] inline void applyTween(TweenKind kind, const Tween& tween,
                                              const TweenStart& start, ActionTarget& target,
                                              float t) {
  switch (kind) {
    case TweenKind::MoveTo:
    case TweenKind::MoveBy: {
      const Vec2 from{start.a, start.b};
      const Vec2 to =
          kind == TweenKind::MoveTo ? Vec2{tween.a, tween.b} : from + Vec2{tween.a, tween.b};
      target.setAnimatedPosition(lerp(from, to, t));
      break;
    }
    case TweenKind::RotateTo:
      target.setAnimatedRotation(t >= 1 ? tween.a : start.a + start.b * t);
      break;
    case TweenKind::RotateBy:
      target.setAnimatedRotation(lerp(start.a, start.a + tween.a, t));
      break;
    case TweenKind::ScaleTo:
    case TweenKind::ScaleBy: {
      const bool by = kind == TweenKind::ScaleBy;
      const float toX = by ? start.a * tween.a : tween.a, toY = by ? start.b * tween.b : tween.b;
      target.setAnimatedScale(lerp(start.a, toX, t), lerp(start.b, toY, t));
      break;
    }
    case TweenKind::FadeTo: {
      const auto to = static_cast<uint8_t>(tween.a);
      const float v = start.a + (tween.a - start.a) * t;
      target.setAnimatedOpacity(t >= 1 ? to : static_cast<uint8_t>(roundHalfAway(v)));
      break;
    }
    case TweenKind::Delay:
      break;
    case TweenKind::Show:
    case TweenKind::Hide:
      target.setAnimatedVisible(kind == TweenKind::Show);
      break;
    case TweenKind::Place:
      target.setAnimatedPosition({tween.a, tween.b});
      break;
  }
}

// The action object of a tween.
act::Finite makeTween(TweenKind kind, Tween tween);
// True, with its kind and values, when `action` is the object of a tween.
bool tweenOf(const FiniteAction& action, TweenKind& kind, Tween& tween);

}  // namespace vz::act_detail
