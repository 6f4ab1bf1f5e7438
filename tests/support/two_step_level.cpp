/*
 * Drives a three-step level from constant tables, with hooks for what the tables leave to the
 * level. Each hook logs to seen before it acts, so the log keeps the order of the calls. Dropping
 * the cup and finishing the stir call ToolEntry, while tapping the lid only changes which row of
 * step 2 applies.
 */
#include "support/two_step_level.h"

#include <cstdio>

#include "engine/action/actions.h"
#include "engine/scene/sprite.h"
#include "game/app/layer_factory.h"

using namespace cooking;
using namespace vz::act;

namespace {

// Links step 1's release to the row in kPictureSwaps; both must use the same code.
constexpr int kRestTask = 3;
constexpr int kBeepSound = 5;

// clang-format off
constexpr PictureRow kPictures[] = {
  // id       picture                  parent  place           scale     z
  {"bowl",    "detect_hotizontal.png", kLayer, XM(250, 600),   byMin(),  11, {.visible = false}},
  {"cup",     "screen1_jug_1.png",     kLayer, XM(1068, 300),  byMin(),  5},
  {"lid",     "web_close.png",         kLayer, XM(250, 400),   byMin(),  5},
  {"spoon",   "screen3_spoon.png",     kLayer, XM(600, 400),   byMin(),  5},
};
// clang-format on

constexpr StepRow kSteps[] = {
    {.step = 1,
     .does = "drag the cup over the bowl",
     .entry = {.slides = {{"cup", 0, {{XM(600, 300), 0.5f}}, true}},
               .soundIndex = kBeepSound,
               .soundAfter = 0.25f},
     .hint = {Hand::Pointing, XM(600, 420), 210, HintMode::Bob},
     .tool = "cup",
     .use = {Use::Drop, Does::Own, nullptr, "bowl", "screen1_jug_2.png"},
     .pickUp = {Hand::Pointing, XM(250, 700), 180, HintMode::Bob},
     .release = {.toRest = true,
                 .rest = XM(640, 260),
                 .seconds = 0.7f,
                 .task = kRestTask,
                 .stopsSounds = true}},
    {.step = 2,
     .does = "tap the lid off",
     .entry = {.begin = Begin::HintNow},
     .hint = {Hand::Pointing, XM(250, 480), 200, HintMode::Sway},
     .tool = "lid",
     .use = {Use::Tap, Does::Own},
     .when = {"lid", true}},
    {.step = 2,
     .does = "stir with the spoon",
     .hint = {Hand::Pointing, XM(640, 480), 180, HintMode::SwayVertical},
     .tool = "spoon",
     .use = {Use::Gesture},
     .release = {.seconds = kHintAtOnce},
     .when = {"lid", false}},
    {.step = 3, .does = "nothing: the level is done", .entry = {.begin = Begin::Complete}},
};

constexpr SoundRow kSounds[] = {{kBeepSound, "beep.mp3"}};

constexpr PictureSwapRow kPictureSwaps[] = {{kRestTask, 1, "cup", "screen1_jug_3.png"}};

}  // namespace

vz::Ref<TwoStepLevel> TwoStepLevel::create() { return createLayer<TwoStepLevel>(); }

// Stops before building anything if initLevel fails. The pictures and all three tables are in
// place before finishLevel runs.
bool TwoStepLevel::init() {
  LevelProfile profile;
  profile.number = 1;
  if (!initLevel(profile)) return false;
  buildPictures(kPictures);
  steps = kSteps;
  sounds = kSounds;
  pictureSwaps = kPictureSwaps;
  finishLevel();
  return true;
}

// ToolEntry waits half a second in an action run on the cup. The callback captures this, so the
// level must still exist when it fires.
void TwoStepLevel::onToolDropped(const StepRow&) {
  seen.push_back("drop");
  pic("cup")->runAction(sequence({delay(0.5f), callback([this] { ToolEntry(); })}));
}

// Hiding the lid makes step 2's second row, which needs it hidden, the matching one. The step
// stays the same, so the hand hint is refreshed here without calling ToolEntry.
void TwoStepLevel::onControlTapped(const StepRow& row) {
  seen.push_back("tap");
  node(row.tool)->setTag(kToolUsed);
  node("lid")->setVisible(false);
  HandIndication();
}

// Logs and follows the point before counting, so the finishing move is recorded too. With
// stirMovesToFinish at 5, four moves leave 4, 3, 2 and 1 and return; the fifth reaches 0, lets go
// of the spoon, turns touch off and calls ToolEntry.
void TwoStepLevel::onHeldToolMoved(const StepRow& row, vz::Vec2 point) {
  char line[64];
  std::snprintf(line, sizeof line, "move %.0f %.0f", point.x, point.y);
  seen.push_back(line);
  node(row.tool)->setPosition(point);
  if (--stirMovesToFinish > 0) return;
  letGo();
  TouchStatus(false);
  node(row.tool)->setTag(kToolUsed);
  ToolEntry();
}

void TwoStepLevel::onReleased(const StepRow&) { seen.push_back("release"); }

// Logs the code as text, so code 3 becomes "task 3".
void TwoStepLevel::ownTask(int code) { seen.push_back("task " + std::to_string(code)); }
