// The machine the cooking levels share. A level is a sequence of numbered
// steps: a tool slides in, a hint hand shows what to drag or tap, the tool is
// moved onto its target (or the control tapped), the tool plays its timed
// animation with sounds and particles, and the next step begins. After the
// last step the Next button appears with sparkles and leads on.
//
// A level derives from CookingLevel and hands it its tables: the scene
// (picture_table.h), the steps (step_table.h), what its tools do (pours,
// shakes and controls), its numbered sounds, picture swaps and particle
// kinds (tool_actions.h). It writes code only for what is truly its own,
// through the hooks below: automatic steps, its own tasks, drops and taps
// that are not a pour or a control, and gestures of a held tool.
#pragma once

#include <array>
#include <map>
#include <span>
#include <string>
#include <string_view>

#include "game/frame/screen_frame.h"
#include "game/levels/level_basics.h"
#include "game/levels/picture_table.h"
#include "game/levels/step_table.h"
#include "game/levels/tool_actions.h"

namespace vz {
class Sprite;
}

// What a level gives the frame besides its tables.
struct LevelProfile {
  int number = 1;     // LevelNumber while it runs; picks the story
  int introTask = 1;  // DelayTask code of the intro
  // The completion task (DelayTask kCompletionTask) ends the level and shows
  // Next; a level that shows Next itself turns this off.
  bool completionTaskEndsLevel = true;
  FrameProfile::AdLoad adLoad = FrameProfile::AdLoad::Admob;
  float yShiftK = 0;
  bool animatedHand = true;
  // Hint hands scale by scaleMin, or by scaleX by scaleY.
  bool handsByXY = false;
  void (*next)() = nullptr;  // the ScreenManager operation Next leads to
};

class CookingLevel : public ScreenFrame {
 public:
  // The step machine (callbacks of timed sequences as well).
  void ToolEntry();
  void HandIndication();
  void ArrowMove(vz::Sprite* hand, vz::Vec2 target, float rotation, cooking::HintMode mode);
  void ToolTapCommon();
  void DelayTask(int code);
  void DelaySound(int index);
  void DelayParticle(int kind, vz::Node* parent, vz::Vec2 position);
  void onFeedBackSound();
  void onNextLevel(vz::Node* sender) override;
  void Next_Wait(int code);

  // The level's nodes by the ids of its picture table.
  vz::Node* node(std::string_view id) const { return pictures_.node(id); }
  vz::Sprite* pic(std::string_view id) const { return pictures_.picture(id); }
  template <class T>
  T* nodeAs(std::string_view id) const {
    return pictures_.as<T>(id);
  }

  int taskStep = 0;
  int stepDone = 0;
  bool dragging = false;  // a tool follows the finger
  vz::Vec2 dragHome;
  vz::Vec2 touchPoint;
  vz::Sprite* background = nullptr;
  vz::Sprite* table = nullptr;
  std::array<vz::Sprite*, 7> hintHands{};
  vz::Sprite* animatedHand = nullptr;

  // The nine praises, by r = random % 9.
  static constexpr const std::array<const char*, 9>& kPraises = cooking::kPraises;

 protected:
  // Building, up to the level's own pictures: frame, host calls, banner,
  // background, table, hint hands, menu bar.
  bool initLevel(const LevelProfile& profile);
  // The level's scene, from its table.
  void buildPictures(std::span<const cooking::PictureRow> rows,
                     std::span<const cooking::FrameLoopRow> loops = {});
  // The rest: SoundChecking, the poll, the intro and the back key.
  void finishLevel();
  // A node the level's own code makes later, found by id from then on.
  void adopt(const char* id, vz::Node* made) { pictures_.add(id, made); }

  // The level's tables (static data it owns).
  std::span<const cooking::StepRow> steps;
  std::span<const cooking::PourRow> pours;
  std::span<const cooking::ControlRow> controls;
  std::span<const cooking::SoundRow> sounds;
  std::span<const cooking::PictureSwapRow> pictureSwaps;
  std::span<const cooking::ParticleKind> particles;  // the shared kinds unless set

  // The level's own code.
  // Every step, as it begins, before the table's entry.
  virtual void onStepBegins(int /*step*/) {}
  // Task codes the tables do not name.
  virtual void ownTask(int /*code*/) {}
  // A drop or a tap whose row says Does::Own.
  virtual void onToolDropped(const cooking::StepRow& /*row*/) {}
  virtual void onControlTapped(const cooking::StepRow& /*row*/) {}
  // The finger moved while it holds the tool of a Use::Gesture row.
  virtual void onHeldToolMoved(const cooking::StepRow& /*row*/, vz::Vec2 /*point*/) {}
  // An early release, before the tool goes back.
  virtual void onReleased(const cooking::StepRow& /*row*/) {}
  // Touches the level takes before the step table looks at them (a level
  // with controls of its own); true = taken.
  virtual bool ownTouchBegan(vz::Vec2 /*point*/) { return false; }
  virtual bool ownTouchMoved(vz::Vec2 /*point*/) { return false; }
  virtual bool ownTouchEnded(vz::Vec2 /*point*/) { return false; }

  void onPopupClosed() override;
  void onTouchesBegan(const vz::Touches& touches) override;
  void onTouchesMoved(const vz::Touches& touches) override;
  void onTouchesEnded(const vz::Touches& touches) override;
  // A touch the system takes away (the app going to the background) lets go
  // of a held tool as a lift does.
  void onTouchesCancelled(const vz::Touches& touches) override { onTouchesEnded(touches); }
  // A tool or a control of the level's own is held.
  bool holdsFinger() const override { return dragging == 1; }

  // The row of the current step whose condition holds, and a step's first row.
  const cooking::StepRow* currentRow() const;
  const cooking::StepRow* firstRow(int step) const;
  // Hit test of the touch pattern: the node has tag `tag` and its box contains
  // the point (taken into the node's parent's coordinates).
  bool hitTool(const vz::Node* tool, vz::Vec2 layerPoint, int tag = cooking::kToolUsable) const;
  // The point is in the box of the row's grab picture and its tool is usable.
  bool inGrabArea(const cooking::StepRow& row, vz::Vec2 layerPoint) const;
  // The finger lets go of the held tool without a release (a gesture that
  // finished): nothing is held any more.
  void letGo();
  // A gesture of the held tool (stirring, grating, mixing) is finished: the
  // tool is used up (tag 9), the finger lets go of it, touches are off until
  // the next hint and the hint hand hides.
  void endGesture();
  vz::Sprite* hand(cooking::Hand which) const;
  vz::Vec2 centreOf(const vz::Node* node) const;
  vz::Vec2 place(const DesignPoint& p) const { return design.place(p); }

 private:
  void runIntro();
  void runEntry(const cooking::Entry& entry);
  // With `keepIn`, the hand's fingertip stays in that picture's box.
  void showHint(const cooking::Hint& hint, const vz::Node* keepIn = nullptr);
  vz::Vec2 keepFingerIn(vz::Sprite* h, const cooking::Hint& hint, vz::Vec2 target,
                        const vz::Node* area) const;
  // A point in `n`'s parent's coordinates, in the layer's.
  vz::Vec2 inLayer(const vz::Node* n, vz::Vec2 inParent) const;
  void runTapHandAnimation();
  void stopTapHand();
  void completeLevel();
  void pickUp(const cooking::StepRow& row, vz::Sprite* tool);
  void drop(const cooking::StepRow& row);
  void tap(const cooking::StepRow& row);
  void releaseHeldTool();
  void returnTool(const cooking::StepRow& row);
  void runPour(const cooking::PourRow& row);
  void runControl(const cooking::ControlRow& row);
  void runEffect(const cooking::Effect& effect);
  bool holds(const cooking::Condition& when) const;
  // The level's particle kinds, or the shared ones.
  std::span<const cooking::ParticleKind> particleKinds() const;
  template <class Row>
  const Row* rowOfStep(std::span<const Row> rows) const;

  LevelProfile level_;
  cooking::PictureSet pictures_;
  const cooking::StepRow* held_ = nullptr;  // the row of the tool in the finger
  // Where each followed tool was (layer coordinates) when its hint first
  // showed.
  std::map<std::string, vz::Vec2> followedFrom_;
};

// The row of the current step in one of the level's action tables.
template <class Row>
const Row* CookingLevel::rowOfStep(std::span<const Row> rows) const {
  for (const Row& row : rows)
    if (row.step == taskStep) return &row;
  return nullptr;
}
