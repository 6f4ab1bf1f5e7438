// Building a cooking level, the step machine (ToolEntry), numbered tasks,
// the completion and leaving.
#include "game/levels/cooking_level.h"

#include <vector>

#include "engine/action/actions.h"
#include "engine/base/trace.h"
#include "engine/scene/sprite.h"
#include "engine/ui/menu_item.h"
#include "game/alerts/ring_alert_extra.h"
#include "game/app/globals.h"
#include "game/app/sound.h"

using namespace vz::act;
using namespace cooking;

namespace {
constexpr int kHintZ = 16;
constexpr int kStoryZ = 55;
constexpr int kStoryMode = 31;
constexpr const char* kHandPicture = "Indication_Hand.png";
constexpr const char* kTapHand1 = "Indication_Hand_Anim_1.png";
}  // namespace

bool CookingLevel::initLevel(const LevelProfile& profile) {
  level_ = profile;
  FrameProfile frame;
  frame.hostCall = FrameProfile::HostCall::ShowAd;
  frame.adLoad = profile.adLoad;
  frame.adManage = false;
  frame.yShiftK = profile.yShiftK;
  frame.backKeyOpensExit = true;
  if (!initFrame(frame)) return false;

  cooking::Kitchen kitchen = addKitchen(*this, design);
  background = kitchen.background;
  table = kitchen.table;

  for (size_t n = 0; n < hintHands.size(); ++n) {
    auto hand = vz::Sprite::create(kHandPicture);
    hand->setPosition(0, 0);
    // The last hand, index 6 of 7, keeps full size and the six before it are drawn at 0.7: for n =
    // 5, 6 < 7 gives 0.7; for n = 6, 7 < 7 fails and gives 1.
    float k = n + 1 < hintHands.size() ? 0.7f : 1.0f;
    if (profile.handsByXY)
      hand->setScale(k * design.scaleX, k * design.scaleY);
    else
      hand->setScale(k * design.scaleMin);
    hand->setVisible(false);
    hintHands[n] = hand.get();
    addChild(hand, kHintZ);
  }
  if (profile.animatedHand) {
    auto tapHand = vz::Sprite::create(kTapHand1);
    tapHand->setPosition(design.atMin(444, 202));
    tapHand->setScale(design.scaleMin);
    tapHand->setVisible(false);
    animatedHand = tapHand.get();
    addChild(tapHand, kHintZ);
    runTapHandAnimation();
  }
  addMenuItem();
  return true;
}

void CookingLevel::buildPictures(std::span<const PictureRow> rows,
                                 std::span<const FrameLoopRow> loops) {
  pictures_.build(*this, rows, design);
  pictures_.startLoops(loops);
}

void CookingLevel::finishLevel() {
  SoundChecking();
  finishFrame();
  // The intro code makes DelayTask call runIntro at once, so the story is added here; the first
  // step begins only in onPopupClosed.
  DelayTask(level_.introTask);
}

void CookingLevel::runIntro() {
  LevelNumber = level_.number;
  TouchStatus(false);
  AlertIndexEx = kStoryMode;
  if (auto story = RingAlertExtra::create()) addChild(story, kStoryZ);
}

void CookingLevel::onPopupClosed() {
  // The first popup to close takes taskStep from 0 to 1; later ones find levelStarted set and must
  // not advance the step again.
  if (levelStarted) {
    // The popup was opened over a held tool (or a control of the level's
    // own) and took the finger's lift.
    if (dragging && !ownTouchEnded(touchPoint)) releaseHeldTool();
    return;
  }
  levelStarted = true;
  TouchStatus(false);
  ToolEntry();
}

// A condition naming no node holds. One naming a missing node fails, whichever visibility it asks
// for.
bool CookingLevel::holds(const Condition& when) const {
  if (!when.node) return true;
  const vz::Node* n = node(when.node);
  return n && n->isVisible() == when.visible;
}

// Conditions are ignored here: a step's entry comes from its first row, even when currentRow
// matches touches against a later one.
const StepRow* CookingLevel::firstRow(int step) const {
  for (const StepRow& row : steps)
    if (row.step == step) return &row;
  return nullptr;
}

// Several rows may share a step. Table order decides, so a row with no condition hides those of
// the same step below it.
const StepRow* CookingLevel::currentRow() const {
  for (const StepRow& row : steps)
    if (row.step == taskStep && holds(row.when)) return &row;
  return nullptr;
}

void CookingLevel::ToolEntry() {
  ++taskStep;
  stepDone = 0;
  vz::trace::emit("level_step", {{"level", level_.number}, {"step", taskStep}});
  onStepBegins(taskStep);
  if (const StepRow* row = firstRow(taskStep)) runEntry(row->entry);
}

void CookingLevel::runEntry(const Entry& entry) {
  if (entry.tagged)
    if (vz::Node* n = node(entry.tagged)) n->setTag(kToolUsable);
  // Index 0 means no sound. The wait runs on the background, so stopping a tool's actions does not
  // cancel it.
  if (entry.soundIndex) {
    background->runAction(sequence(
        {delay(entry.soundAfter), callback([this, i = entry.soundIndex] { DelaySound(i); })}));
  }
  switch (entry.begin) {
    case Begin::Slides:
      for (const Slide& slide : entry.slides) {
        vz::Node* n = slide.node ? node(slide.node) : nullptr;
        if (!n) continue;
        std::vector<Finite> legs;
        if (slide.wait > 0) legs.push_back(delay(slide.wait));
        // A negative time marks a leg as unused, while zero still moves the node. With wait 0.5
        // and leg times 1 and -1, the sequence is a 0.5 s delay, one 1 s move, then the hint if
        // asked for.
        for (const Leg& leg : slide.legs)
          if (leg.seconds >= 0) legs.push_back(moveTo(leg.seconds, place(leg.to)));
        if (slide.thenHint) legs.push_back(callback([this] { HandIndication(); }));
        n->runAction(sequence(std::move(legs)));
      }
      break;
    case Begin::HintNow:
      HandIndication();
      break;
    case Begin::Complete:
      DelayTask(kCompletionTask);
      break;
    case Begin::Own:
      break;
  }
}

void CookingLevel::DelayTask(int code) {
  if (code == level_.introTask) {
    runIntro();
    return;
  }
  // With the flag off, the completion code goes on to the swap table and, if no row matches, to
  // ownTask.
  if (code == kCompletionTask && level_.completionTaskEndsLevel) {
    completeLevel();
    return;
  }
  bool swapped = false;
  for (const PictureSwapRow& row : pictureSwaps) {
    // One code can change several pictures, as the loop does not stop at a match. A matching row
    // counts as handled even when its picture is not found, which keeps ownTask from running.
    if (row.code != code || (row.step != kAnyStep && row.step != taskStep)) continue;
    if (vz::Sprite* s = pic(row.node)) s->setTexture(row.picture);
    swapped = true;
  }
  if (!swapped) ownTask(code);
}

void CookingLevel::completeLevel() {
  revealNext(particleKinds(), {background, nextButton}, [this] {
    TouchStatus(true);
    onFeedBackSound();
  });
}

void CookingLevel::onNextLevel(vz::Node*) {
  sfx::stopAll();
  sfx::play(sfx::kButton);
  TouchStatus(false);
  // An action still running on the button could otherwise change its scale during the press, which
  // takes 0.2 s down and 0.2 s back before Next_Wait runs.
  nextButton->stopAllActions();
  nextButton->runAction(sequence({
      scaleTo(0.2f, 0.95f * design.scaleMin),
      scaleTo(0.2f, design.scaleMin),
      callback([this] { Next_Wait(1); }),
  }));
}

void CookingLevel::Next_Wait(int) {
  TouchStatus(false);
  if (level_.next) level_.next();
}

// Null for Hand::None and Hand::OwnPicture, and for Hand::Tapping when the profile turned the
// animated hand off, so callers test the result.
vz::Sprite* CookingLevel::hand(Hand which) const {
  switch (which) {
    case Hand::Pointing:
      return hintHands[1];
    case Hand::Tapping:
      return animatedHand;
    default:
      return nullptr;
  }
}

vz::Vec2 CookingLevel::centreOf(const vz::Node* n) const { return cooking::centreOf(n); }
