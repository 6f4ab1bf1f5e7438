// The machine the cooking levels share. A level is a sequence of numbered
// steps: a tool slides in, a hint hand shows what to drag or tap, the tool is
// moved onto its target (or the control tapped), the tool plays its timed
// animation with sounds and particles, and the next step begins. After the
// last step the Next button appears with sparkles and leads on.
//
// A level derives from CookingLevel, builds its pictures and fills the
// tables below (steps, hints, tools, sounds, picture swaps) in its build
// step; it writes code only for what is its own: the drop and tap sequences
// and the automatic steps.
#pragma once

#include <array>
#include <span>
#include <vector>

#include "game/frame/screen_frame.h"

namespace vz {
class Sprite;
}

// What a level gives the frame besides its tables.
struct LevelProfile {
  int number = 1;     // LevelNumber while it runs; picks the story
  int introTask = 1;  // DelayTask code of the intro
  bool completesWithTask15 = true;
  FrameProfile::AdLoad adLoad = FrameProfile::AdLoad::Admob;
  float yShiftK = 0;
  bool animatedHand = true;
  void (*next)() = nullptr;  // the ScreenManager operation Next leads to
};

// Hint modes of ArrowMove.
enum HintMode { kSway = 1, kBob = 2, kSwayVertical = 3, kTapHint = 4 };

// Tool tags: may be touched now, used.
constexpr int kToolUsable = 10;
constexpr int kToolUsed = 9;
// The hint hand that points at drop targets (hintHands[1]).
constexpr int kDragHand = 1;

// Which hand a hint uses: hintHands[n] for n >= 0, or the tap hand.
constexpr int kAnimatedHand = -1;
constexpr int kAnyStep = 0;

// The hint of a step: HandIndication shows it and gives its tool tag 10.
struct HintRow {
  int step;
  int hand;
  vz::Vec2 target;
  float rotation;
  int mode;
  vz::Node* tool;
};

// Where the hint hand points once a tool is picked up (ToolTapCommon).
struct DropHintRow {
  int step;  // kAnyStep = every step
  int hand;
  vz::Vec2 target;
  float rotation;
  int mode;
};

// How a step begins (ToolEntry).
enum class Entry {
  Slide,    // move `node` to `to` after `wait`; with thenHint, HandIndication at the end
  HintNow,  // HandIndication at once
  Own,      // the level's own entry (automatic steps, the end)
};
struct EntryRow {
  int step;
  Entry kind;
  vz::Node* node = nullptr;
  float wait = 0;
  vz::Vec2 to{};
  float duration = 0;
  bool thenHint = false;
};

// A tool the player touches, in the order touch began tests them.
enum class Use { Drag, Tap };
struct ToolRow {
  vz::Sprite* tool;
  Use use;
  vz::Node* detector = nullptr;  // follows the finger with the tool; null = the tool itself
  vz::Node* target = nullptr;    // the drop happens when the detector's box meets this one's
  const char* heldPicture = nullptr;
  // Given back on an early release: at once, or through DelayTask(restTask)
  // once the tool is home.
  const char* restPicture = nullptr;
  int restTask = 0;
};

// DelaySound rows; index 99 stops every effect.
struct SoundRow {
  int index;
  const char* file;
  bool loop;
};
constexpr int kStopAllSounds = 99;

// DelayTask rows that only swap a tool's picture during a step.
struct PictureSwapRow {
  int code;
  int step;  // kAnyStep = every step
  vz::Sprite* sprite;
  const char* picture;
};

// DelayParticle kinds.
struct ParticleKind {
  int kind;
  const char* sound;  // null = silent
  const char* plist;
  bool onTop;               // global z order 1
  bool atBackgroundCentre;  // ignores the position given
  int tag;                  // vz::kNoTag or the tag the level removes it by
  bool praise;              // onFeedBackSound() after adding it
};

class CookingLevel : public ScreenFrame {
 public:
  // The step machine (callbacks of timed sequences as well).
  void ToolEntry();
  void HandIndication();
  void ArrowMove(vz::Sprite* hand, vz::Vec2 target, float rotation, int mode);
  void ToolTapCommon();
  void DelayTask(int code);
  void DelaySound(int index);
  void DelayParticle(int kind, vz::Node* parent, vz::Vec2 position);
  void onFeedBackSound();
  void onNextLevel(vz::Node* sender) override;
  void Next_Wait(int code);

  int taskStep = 0;
  int stepDone = 0;
  int dragging = 0;
  vz::Vec2 dragHome;
  vz::Vec2 touchPoint;
  vz::Sprite* background = nullptr;
  vz::Sprite* table = nullptr;
  std::array<vz::Sprite*, 7> hintHands{};
  vz::Sprite* animatedHand = nullptr;

  // The nine praises, by r = random % 9.
  static const std::array<const char*, 9> kPraises;

 protected:
  // Steps 1-9 of building, up to the level's own pictures: frame, host
  // calls, banner, background, table, hint hands, menu bar.
  bool initLevel(const LevelProfile& profile);
  // The rest: SoundChecking, the poll, the intro and the back key.
  void finishLevel();

  // The level's own code.
  virtual void ownStepEntry(int /*step*/) {}
  virtual void ownTask(int /*code*/) {}
  virtual void onToolDropped(const ToolRow& /*row*/) {}
  virtual void onControlTapped(const ToolRow& /*row*/) {}
  virtual std::span<const ParticleKind> particleKinds() const;

  void onPopupClosed() override;
  void onTouchesBegan(const vz::Touches& touches) override;
  void onTouchesMoved(const vz::Touches& touches) override;
  void onTouchesEnded(const vz::Touches& touches) override;

  // Hit test of the touch pattern: the tool has tag 10 and its box contains
  // the point (taken into the tool's parent's coordinates).
  bool hitTool(const vz::Node* tool, vz::Vec2 layerPoint) const;
  vz::Sprite* hand(int index) const;
  vz::Vec2 centreOf(const vz::Node* node) const;

  // The level's tables, filled by its build step.
  std::vector<EntryRow> entries;
  std::vector<HintRow> hints;
  std::vector<DropHintRow> dropHints;
  std::vector<ToolRow> tools;
  std::vector<SoundRow> sounds;
  std::vector<PictureSwapRow> pictureSwaps;

 private:
  void runIntro();
  void runTapHandAnimation();
  void completeLevel();
  void releaseHeldTool();
  void returnHome(const ToolRow& row);
  const ToolRow* heldTool() const;

  LevelProfile level_;
  int held_ = -1;  // index into tools of the tool in the finger
};
