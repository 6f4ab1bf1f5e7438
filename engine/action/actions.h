// Factories of the concrete actions. Every timed action ends exactly on its
// final value; `sequence` and `repeat` carry left-over frame time into the
// next step.
#pragma once

#include <cstdint>
#include <functional>
#include <initializer_list>
#include <vector>

#include "engine/action/action.h"
#include "engine/base/math.h"

namespace vz::act {

using Finite = Ref<FiniteAction>;

Finite moveTo(float duration, Vec2 position);
Finite moveBy(float duration, Vec2 delta);
// Jumps: `jumps` arcs of the given height while moving to/by the target.
Finite jumpTo(float duration, Vec2 position, float height, int jumps);
Finite jumpBy(float duration, Vec2 delta, float height, int jumps);
// Rotates to an angle the shortest way (at most 180 degrees either way).
Finite rotateTo(float duration, float degrees);
Finite rotateBy(float duration, float degrees);
Finite scaleTo(float duration, float scale);
Finite scaleTo(float duration, float scaleX, float scaleY);
Finite scaleBy(float duration, float scale);
Finite scaleBy(float duration, float scaleX, float scaleY);
Finite fadeTo(float duration, uint8_t opacity);
Finite fadeIn(float duration);
Finite fadeOut(float duration);
Finite show();
Finite hide();
Finite place(Vec2 position);
Finite delay(float duration);
// Runs the function once, at its place in a sequence. Bind arguments by
// capturing them; capture a WeakRef for anything that may be gone by then.
Finite callback(std::function<void()> fn);

// Bounce-out easing of a timed action.
Finite easeBounceOut(Finite inner);

Finite sequence(std::vector<Finite> steps);
Finite sequence(std::initializer_list<Finite> steps);
Finite spawn(std::vector<Finite> parallel);
Finite repeat(Finite inner, unsigned times);
Ref<Action> repeatForever(Finite inner);

// The easing curve itself, t in [0, 1].
float bounceOut(float t);

}  // namespace vz::act
