// A cooking level's steps as a table: one row says what the player does in a
// step, how the step begins, its hint and where the hand points once the
// tool is picked up, the tool and what using it does, and where the tool
// goes if the finger lets go too early. ToolEntry, HandIndication,
// ToolTapCommon and the touch handlers read these rows.
//
// A step whose hint depends on the scene has a second row for the same step
// with a condition (`when`); the first row whose condition holds is the
// step's current one, and the step begins from its first row.
#pragma once

#include "game/app/design_scale.h"
#include "game/levels/cooking_vocabulary.h"

namespace cooking {

// One leg of a slide: a move to `to` in `seconds` (0: placed at once).
struct Leg {
  DesignPoint to{};
  float seconds = -1;  // below 0: no leg
};

// A node slides into place when the step begins: wait, then its legs one
// after the other; with `thenHint` the step's hint follows the last leg.
struct Slide {
  const char* node = nullptr;
  float wait = 0;
  Leg legs[2] = {};
  bool thenHint = false;
};

enum class Begin {
  Slides,    // the slides below (and the entry sound)
  HintNow,   // HandIndication at once
  Own,       // the level's own entry does everything (an automatic step)
  Complete,  // the level is done: DelayTask(15)
};

struct Entry {
  Begin begin = Begin::Slides;
  Slide slides[4] = {};
  // DelaySound(soundIndex) `soundAfter` seconds into the step (a wait on
  // the background); 0 = none.
  int soundIndex = 0;
  float soundAfter = 0;
  // A tool that may be touched as soon as the step begins, before its hint.
  const char* tagged = nullptr;
};

// A hint: the hand, where it points, its rotation and animation. With
// Hand::OwnPicture, `picture` is shown through its opacity instead. With
// `follows`, a tool the finger may leave anywhere: `target` is where the
// hand points while the tool is where it was when this hint first showed,
// and the hand moves with the tool from there.
struct Hint {
  Hand hand = Hand::None;
  DesignPoint target{};
  float rotation = 0;
  HintMode mode = HintMode::Bob;
  const char* picture = nullptr;
  const char* follows = nullptr;
};

// What touching the step's tool leads to.
enum class Use {
  None,     // nothing to touch (automatic steps)
  Drop,     // dragged until its detector meets the target, then dropped
  Gesture,  // held and moved: the level's own gesture (stirring, grating, turning)
  Tap,      // tapped: a control (knob, switch)
};
// What a drop or a tap runs.
enum class Does {
  Own,      // the level's own onToolDropped / onControlTapped
  Pour,     // the level's pour row of this step
  Control,  // the level's control row of this step
};

struct ToolUse {
  Use use = Use::None;
  Does does = Does::Own;
  const char* detector = nullptr;  // follows the finger with the tool; null: the tool's own box
  const char* target = nullptr;    // the drop happens when the detector's box meets this one's
  const char* held = nullptr;      // the tool's picture while it is held
  // A picture whose box also picks the tool up (a tool that is small
  // against the hint's sway, as the cheese on its grater).
  const char* grab = nullptr;
};

// An early release (the finger lifts before the drop): the tool goes back
// where it was picked up (or to a fixed rest place of the step) and the hint
// comes back.
struct Release {
  bool toRest = false;  // to `rest` instead of where it was picked up
  DesignPoint rest{};
  float seconds = 0.5f;           // the way back; below 0: no way back, the hint at once
  const char* picture = nullptr;  // given back at once
  int task = 0;                   // DelayTask once back
  bool stopsSounds = false;       // DelaySound(99) at the release
};
constexpr float kHintAtOnce = -1;

// A row holds while `node` is visible (or hidden); null: always.
struct Condition {
  const char* node = nullptr;
  bool visible = true;
};

struct StepRow {
  int step;
  const char* does;  // what the player does, in a line
  Entry entry{};
  Hint hint{};
  const char* tool = nullptr;  // given `toolTag` by the hint
  ToolUse use{};
  Hint pickUp{};  // where the hand points once the tool is picked up
  Release release{};
  Condition when{};
  int toolTag = kToolUsable;
};

}  // namespace cooking
