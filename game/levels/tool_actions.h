// What tools do once they are used, as rows with one runner each: a pour
// (or a shake), a control (knob or switch); and the numbered sounds,
// picture swaps and particle kinds of a level.
#pragma once

#include "game/app/design_scale.h"
#include "game/levels/cooking_vocabulary.h"

namespace cooking {

// A particle effect of kind `kind` at the centre of `parent`, after `wait`.
struct Effect {
  int kind = 0;  // 0 = none
  const char* parent = nullptr;
  float wait = 0;
};

// Hops in place while tipped (a shaker): after `wait`, `count` jumps of
// `height` units in `seconds` in all.
struct Hops {
  float wait = 0;
  int count = 0;  // 0 = no hops
  float height = 0;
  float seconds = 0;
};

// How the layer in the pot appears.
enum class Fill { Fade, Grow };

// The pour: the tool flies over the pot (or jumps there, flyTime 0) while
// tipping, pours (or shakes) for a while, rights itself and goes back, then
// leaves the screen and the next step begins. Its stream shows with a
// looping sound, and a layer in the pot fades in (or grows).
struct PourRow {
  int step;
  const char* tool;
  // Over the pot.
  DesignPoint over;
  float angle;
  float flyTime;
  float tipTime;
  int tippedTask = 0;  // DelayTask once tipped (the pouring picture)
  Hops hops{};
  float pourTime = 0;  // tipped, pouring
  int pouredTask = 0;  // DelayTask when the pouring ends (the held picture)
  // Back: upright in `uprightTime`, then back in `backTime`; or, with
  // `uprightOnTheWay`, both together.
  float uprightTime = 0.2f;
  int uprightTask = 0;  // DelayTask once upright
  bool uprightOnTheWay = false;
  bool backToRest = false;  // to `rest`; otherwise where it was picked up
  DesignPoint rest{};
  float backTime = 0.5f;
  int backTask = 0;  // DelayTask once back
  Effect backEffect{};
  float restWait = 0;  // before leaving
  // Off the screen: to `exit`, or with `exitRightOnly` to x = exit.x at the
  // height it came back to.
  DesignPoint exit{};
  bool exitRightOnly = false;
  float exitTime = 0.5f;
  bool praiseAtDrop = false;

  struct Stream {
    const char* node = nullptr;
    float wait = 0;
    int sound = 0;  // DelaySound index of its loop
    float time = 0;
    Effect after{};
  } stream{};

  struct Layer {
    const char* node = nullptr;
    float wait = 0;
    Fill fill = Fill::Fade;
    float time = 0;
    Effect after{};
  } layer{};
};

// What follows a control's tap once `after` seconds have passed: the next
// step, or a DelayTask (a task of the table, or the level's own).
enum class Then { NextStep, Task };

// A control: a knob or a switch. The tap plays its sound, uses up the
// control (tag), turns touches off, stops the hint; a node turns and a node
// fades, pictures swap, a sparkle marks it; then, after a wait, the next
// step or a task.
struct ControlRow {
  int step;
  const char* control;
  const char* sound = "beep.mp3";
  const char* loop = nullptr;  // a looping sound that starts with it
  bool stopsSoundsFirst = false;
  int tagAfter = kToolUsed;
  struct Turn {
    const char* node = nullptr;
    float angle = 0;
    float seconds = 0;
  } turn{};
  struct Fade {
    const char* node = nullptr;
    int opacity = 0;
    float seconds = 0;
  } fade{};
  struct Swap {
    const char* node = nullptr;
    const char* picture = nullptr;
  } swaps[2] = {};
  Effect sparkle{};
  // The wait runs on `waitOn` (null: the level's layer).
  const char* waitOn = nullptr;
  float after = 0;
  Then then = Then::NextStep;
  int code = 0;  // the DelayTask of Then::Task
};

// A numbered sound (DelaySound); some loop, some also start an effect.
struct SoundRow {
  int index;
  const char* file;
  bool loop = false;
  struct Spawn {
    const char* plist = nullptr;
    const char* parent = nullptr;  // at its centre
    float scaleX = 1, scaleY = 1;
    int z = 0;
  } spawn{};
};

// A DelayTask code that swaps a picture during a step.
struct PictureSwapRow {
  int code;
  int step;  // kAnyStep = every step
  const char* node;
  const char* picture;
};
constexpr int kAnyStep = 0;

// A DelayParticle kind.
struct ParticleKind {
  int kind;
  const char* sound;                // null = silent
  const char* plist;                // null = nothing is added
  bool onTop = false;               // global z order 1
  bool atBackgroundCentre = false;  // ignores the position given
  int tag = -1;                     // -1: none; else the tag the level removes it by
  bool praise = false;              // onFeedBackSound() after adding it
  bool showsNext = false;           // enables and shows the Next button first
};

// The kinds Levels 1 to 3 share; a level with differences gives its own
// table, and may start from these.
inline constexpr ParticleKind kSharedParticleKinds[] = {
    {.kind = kSparkle, .sound = "particle.mp3", .plist = "success.plist", .onTop = true},
    {.kind = kStars, .sound = "particle.mp3", .plist = "winnerstars.plist"},
    {.kind = kFullScreenSparkle,
     .sound = "particle.mp3",
     .plist = "successSparkle_fullScreen.plist",
     .onTop = true,
     .atBackgroundCentre = true},
    {.kind = kSteam, .sound = nullptr, .plist = "kouqi.plist", .tag = 1},
};
constexpr ParticleKind sharedParticleKind(int kind) {
  for (const ParticleKind& k : kSharedParticleKinds)
    if (k.kind == kind) return k;
  return {.kind = kind, .sound = nullptr, .plist = nullptr};
}

}  // namespace cooking
