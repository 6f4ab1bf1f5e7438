/*
 * Plays a six-step macaroni level mostly from tables: pictures, steps, pours, controls, sounds and
 * picture swaps, which init hands to the base class. A drop in steps 1 and 3 runs a pour row and a
 * tap in steps 2 and 5 a control row; both end by calling ToolEntry, which begins the next step.
 * Step 4 has no tool: onStepBegins calls boil, whose timed actions reach ownTask and then call
 * ToolEntry themselves. The tables refer to one another by picture id, step number and task code,
 * so a change to one of these has to be made in each table that uses it.
 */
#include "game/levels/vizedavere_level1.h"

#include "engine/action/actions.h"
#include "engine/scene/progress_bar.h"
#include "engine/scene/sprite.h"
#include "game/app/layer_factory.h"
#include "game/app/screen_manager.h"

using namespace vz::act;
using namespace cooking;

namespace {

// DelayTask codes and DelaySound indices of the level.
constexpr int kHoldTask = 2, kTipTask = 7, kUprightTask = 8;
constexpr int kPourSound = 4, kFallSound = 9;
// Has to equal the tag of the kSteam row in kSharedParticleKinds, or step 6 would not find the
// steam it removes.
constexpr int kSteamTag = 1;

constexpr Init kDetector{.visible = false, .opacity = 50};
// The stream turns with the tool it is a child of: its 60 and the pour's -60 add up to 0, so it is
// level while the tool is tipped. Change one angle and the other has to follow.
constexpr Init kStream{.visible = false, .rotation = 60};

// The scene. Positions on the layer are design points; children of a
// picture are in its own pixels. The detectors are never shown: only their
// boxes count.
// clang-format off
constexpr PictureRow kPictures[] = {
  // id               picture                        parent           place            scale          z   initial state
  {"jugDetector",     "detectDiff.png",              kLayer,          XY(899, 118),    byXY(2, 2),    11, kDetector},
  {"potTarget",       "detect_hotizontal.png",       kLayer,          XM(255, 695),    byXY(1, 1.5f), 11, kDetector},
  {"packetDetector",  "detectSpr_img.png",           kLayer,          XY(502, 394),    byXY(1, 1),    11, kDetector},
  {"stove",           "screen1_stove.png",           kLayer,          XM(242, 421),    byMin()},
  {"stoveKnob",       "screen1_stove_3.png",         "stove",         PX(212, 88),     plain(),       0,  {.rotation = -90}},
  {"mixerWire",       "mixer_wire.png",              "stove",         PX(54, 261),     plain(),       -1, {.anchor = {1, 0.5f}}},
  {"flame",           "screen1_stove_1.png",         "stove",         centre(),        plain(),       0,  {.opacity = 0}},
  {"stoveTop",        "screen1_stove_2.png",         "stove",         centre(),        plain()},
  {"pan",             "screen1_pan_back.png",        "stove",         PX(-400, 312),   plain()},
  {"macaroni",        "screen1_vuzezadod.png",       "pan",           PX(177, 110),    plain(0)},
  {"water",           "screen1_water.png",           "pan",           PX(178, 111),    plain(),       1,  {.opacity = 0}},
  {"panFront",        "screen1_pan_frant.png",       "pan",           centre(),        plain(),       2},
  {"jug",             "screen1_jug_1.png",           kLayer,          XM(1068, 512),   byMin(0.85f),  5},
  {"jugStream",       "waterjug.plist",              "jug",           PX(15, 205),     plain(),       0,  kStream, Kind::Particles},
  {"packet",          "screen1_macroni_packet.png",  kLayer,          XM(1050, 470),   byMin(),       5},
  {"macaroniStream",  "p1_macaroniFalls.plist",      "packet",        PX(24, 217),     plain(),       0,  kStream, Kind::Particles},
  {"progressFrame",   "progress_bar.png",            kLayer,          XY(866, 512),    byMin(),       5,  {.visible = false}},
  {"progressMeter",   "progress_bar1.png",           "progressFrame", centre(),        plain(),       0,  {}, Kind::RisingMeter},
};
// clang-format on

constexpr Hint kTowardsThePot{Hand::Pointing, XM(245, 750), 180, HintMode::Bob};
// Serves both the jug and the packet, which slide to the same x, 615.
constexpr Hint kOverTheTool{Hand::Pointing, XM(585, 645), 210, HintMode::Bob};
constexpr Hint kOnTheKnob{Hand::Tapping, XM(290, 305), 0, HintMode::Tap};

// Only the slide marked true brings the hint, so it should be the last to end. In step 1 the pan
// arrives at 0.75 s and the jug at 0.5 + 0.75 = 1.25 s, when the hand appears. The pan's goal is
// in the stove's pixels because it is a child of the stove; the jug's is a design point.
constexpr StepRow kSteps[] = {
    {.step = 1,
     .does = "drag the water jug over the pot",
     .entry = {.slides = {{"pan", 0, {{PX(211, 312), 0.75f}}},
                          {"jug", 0.5f, {{XM(615, 512), 0.75f}}, true}}},
     .hint = kOverTheTool,
     .tool = "jug",
     .use = {Use::Drop, Does::Pour, "jugDetector", "potTarget", "screen1_jug_2.png"},
     .pickUp = kTowardsThePot,
     .release = {.task = kHoldTask}},
    {.step = 2,
     .does = "tap the stove knob: the heat goes on",
     .entry = {.begin = Begin::HintNow},
     .hint = kOnTheKnob,
     .tool = "stoveKnob",
     .use = {Use::Tap, Does::Control}},
    {.step = 3,
     .does = "drag the macaroni packet over the pot",
     .entry = {.slides = {{"packet", 0, {{XM(615, 470), 0.7f}}, true}}},
     .hint = kOverTheTool,
     .tool = "packet",
     .use = {Use::Drop, Does::Pour, "packetDetector", "potTarget", "screen1_macroni_packet_1.png"},
     .pickUp = kTowardsThePot,
     .release = {.picture = "screen1_macroni_packet.png"}},
    {.step = 4,
     .does = "watch the macaroni boil while the meter fills",
     .entry = {.begin = Begin::Own}},
    {.step = 5,
     .does = "tap the stove knob: the heat goes off",
     .entry = {.begin = Begin::HintNow},
     .hint = kOnTheKnob,
     .tool = "stoveKnob",
     .use = {Use::Tap, Does::Control}},
    {.step = 6,
     .does = "nothing: the steam goes, the level is done",
     .entry = {.begin = Begin::Complete}},
};

// Step 1, counted from the drop: tipped at 1 s, pouring until 5.2, upright at 5.4, back at 5.9,
// gone at 6.4. Stream and water run from 1.2 to 4.7 s, so the flow ends before the jug rights
// itself; the sparkle follows at 4.9. In step 3 they end at 5.2 s, ahead of the turn back at 5.5.
constexpr PourRow kPours[] = {
    {.step = 1,
     .tool = "jug",
     .over = XM(390, 775),
     .angle = -60,
     .flyTime = 1,
     .tipTime = 1,
     .tippedTask = kTipTask,
     .pourTime = 4.2f,
     .uprightTime = 0.2f,
     .uprightTask = kUprightTask,
     .backTask = kHoldTask,
     .exit = XM(1000, 0),
     .exitRightOnly = true,
     .stream = {"jugStream", 1.2f, kPourSound, 3.5f},
     .layer = {"water", 1.2f, Fill::Fade, 3.5f, {kSparkle, "pan", 0.2f}}},
    {.step = 3,
     .tool = "packet",
     .over = XM(385, 825),
     .angle = -60,
     .flyTime = 1,
     .tipTime = 1,
     .tippedTask = kTipTask,
     .pourTime = 4.5f,
     .uprightTime = 0.75f,
     .uprightOnTheWay = true,
     .exit = XM(1000, 0),
     .exitRightOnly = true,
     .praiseAtDrop = true,
     .stream = {"macaroniStream", 1.2f, kFallSound, 4, {kSteam, "panFront"}},
     .layer = {"macaroni", 1.2f, Fill::Grow, 4}},
};

// The knob: the flame fades with it, and the next step comes through a plain
// wait on the flame (a second, shorter fade would end first and then be
// overwritten by the longer one, so the flame would flare up again).
constexpr ControlRow kControls[] = {
    {.step = 2,
     .control = "stoveKnob",
     .turn = {"stoveKnob", 0, 1},
     .fade = {"flame", 255, 2},
     .sparkle = {kSparkle, "pan"},
     .waitOn = "flame",
     .after = 1},
    {.step = 5,
     .control = "stoveKnob",
     .turn = {"stoveKnob", -90, 1},
     .fade = {"flame", 0, 2},
     .sparkle = {kSparkle, "pan"},
     .waitOn = "flame",
     .after = 1},
};

// Both loop, so they play on until the stream's sequence stops the sounds as it hides the stream.
constexpr SoundRow kSounds[] = {
    {kPourSound, "pouring_juice.mp3", true},
    {kFallSound, "whoo_came.mp3", true},
};

// The same code means a different picture in each step. kHoldTask has no row for step 4, where
// ownTask handles it, and the packet has no row to undo its tipped picture, so it leaves the
// screen with it.
constexpr PictureSwapRow kPictureSwaps[] = {
    {kHoldTask, 1, "jug", "screen1_jug_1.png"},
    {kTipTask, 1, "jug", "screen1_jug_3.png"},
    {kTipTask, 3, "packet", "screen1_macroni_packet_2.png"},
    {kUprightTask, 1, "jug", "screen1_jug_2.png"},
};

}  // namespace

vz::Ref<vz::Scene> Vizedavere_Level1::createScene() { return sceneWith<Vizedavere_Level1>(); }

vz::Ref<Vizedavere_Level1> Vizedavere_Level1::create() { return createLayer<Vizedavere_Level1>(); }

// A failed initLevel returns before anything is built. The tables are constants at namespace scope
// and outlive the level, so they may be referred to for as long as it runs.
bool Vizedavere_Level1::init() {
  LevelProfile profile;
  profile.number = 1;
  profile.introTask = 1;
  profile.adLoad = FrameProfile::AdLoad::Admob;
  profile.next = &ScreenManager::onVizedavere_Level2;
  if (!initLevel(profile)) return false;
  buildPictures(kPictures);
  steps = kSteps;
  pours = kPours;
  controls = kControls;
  sounds = kSounds;
  pictureSwaps = kPictureSwaps;
  finishLevel();
  return true;
}

// The steam was added to panFront by the pour of step 3 and stays through the boiling and the
// second knob tap.
void Vizedavere_Level1::onStepBegins(int step) {
  if (step == 4) boil();
  if (step == 6) node("panFront")->removeChildByTag(kSteamTag);
}

// Step 4, all started together: the water boils away, the meter fills, the
// boiled macaroni fades in, and the meter's leaving starts step 5.
void Vizedavere_Level1::boil() {
  // Fades from 2 to 4 s. The water lies at z 1, above the macaroni at z 0, so its going uncovers
  // the change beneath.
  pic("water")->runAction(sequence({delay(2), fadeTo(2, 0)}));
  // Starts when the frame has arrived, at 1 s, and is full at 5 s, just as the frame starts to
  // leave.
  node("progressMeter")->runAction(sequence({delay(1), progressFromTo(4, 0, 100)}));
  node("progressFrame")
      ->runAction(sequence({
          // This sequence sets the length of the step: in by 1 s, held until 5, out by 5.5, then
          // ToolEntry. A change to the meter's 4 s needs the same change to the 4 s delay here.
          show(),
          moveTo(1, design.at(668, 512)),
          delay(4),
          moveTo(0.5f, design.at(886, 512)),
          hide(),
          callback([this] { DelayParticle(kSparkle, node("pan"), centreOf(node("pan"))); }),
          callback([this] { onFeedBackSound(); }),
          callback([this] { ToolEntry(); }),
      }));
  // Reaches ownTask at 2.5 s, so the boiled macaroni is fully there at 5 s, before step 5 begins
  // at 5.5.
  runAction(sequence({delay(2.5f), callback([this] { DelayTask(kHoldTask); })}));
}

void Vizedavere_Level1::ownTask(int code) {
  // kHoldTask is also the jug's picture task in step 1; the step test keeps the boiled macaroni
  // from being added then.
  if (code != kHoldTask || taskStep != 4) return;
  vz::Sprite* macaroni = pic("macaroni");
  auto boiled = vz::Sprite::create("screen1_boil_vuzezadod.png");
  boiled->setPosition(macaroni->position());
  // Set before the sprite joins the pan, so that it does not show at full strength before its
  // fade.
  boiled->setOpacity(0);
  adopt("boiledMacaroni", boiled.get());
  node("pan")->addChild(boiled, 0);
  boiled->runAction(fadeTo(2.5f, 255));
  // Slower than the fade-in, so the pan does not look empty between the two: when the boiled
  // picture is full at 2.5 s, this one is still at about 73 of 255. It ends 6 s into the boiling,
  // half a second after step 5 has begun.
  macaroni->runAction(fadeTo(3.5f, 0));
}
