// Level 4's tables: the scene, the six steps, the switch, the sounds, the
// picture swaps and the particle kinds; and its numbered tasks.
#include "game/levels/vizedavere_level4.h"

#include "engine/scene/sprite.h"
#include "game/app/layer_factory.h"
#include "game/app/screen_manager.h"

using namespace cooking;
using namespace level4;

namespace {

constexpr Init kUnseen{.opacity = 0};  // invisible, still hit-tested

// The scene. Positions on the layer are design points; children of a
// picture are in its own pixels (the oven is scaled by scaleMin, so all it
// holds scales with it). The door zones are the door pictures at 0.35, never
// seen; their tap hands are shown and hidden through their opacity.
// `ovenTarget` sits behind the background: only its box counts.
// clang-format off
constexpr PictureRow kPictures[] = {
  // id              picture                                          parent         place             scale           z    initial state
  {"oven",           "screen4_oven.png",                              kLayer,        XM(360, 545),     byMin()},
  {"ovenDial1",      "screen4_oven_10.png",                           "oven",        PX(60, 378),      plain()},
  {"ovenDial2",      "screen4_oven_11.png",                           "oven",        PX(60, 281),      plain()},
  {"ovenSwitch",     "screen4_oven_2.png",                            "oven",        PX(65, 450),      plain(),        1},
  {"switchLight",    "screen4_oven_3.png",                            "oven",        PX(70, 500),      plain(),        1},
  {"doorOpen",       "screen4_oven_6.png",                            "oven",        PX(316, 305),     plain(),        1,   kUnseen},
  {"doorClosed",     "screen4_oven_7.png",                            "oven",        PX(316, 290),     plain(),        8},
  {"closeZone",      "screen4_oven_6.png",                            "oven",        PX(316, 156),     plain(0.35f),   8,   kUnseen},
  {"openZone",       "screen4_oven_7.png",                            "oven",        PX(316, 370),     plain(0.35f),   8,   kUnseen},
  {"openHand",       "Indication_Hand_Anim_1.png",                    "openZone",    PX(630, 410),     plain(3),       0,   kUnseen},
  {"closeHand",      "Indication_Hand_Anim_1.png",                    "closeZone",   PX(630, 110),     plain(3),       0,   kUnseen},
  {"tableBowl",      "screen3_bowl_back.png",                         kLayer,        XM(-300, 368),    byMin()},
  {"tableMacaroni",  "screen4_bowl_mecronies_back_ani_1.png",         "tableBowl",   centre(),         plain(),        38},
  {"tableBowlFront", "screen3_bowl_frant.png",                        "tableBowl",   centre(),         plain(),        38},
  // In front of the open door's inside once it lands (z 1, after doorOpen).
  {"ovenBowl",       "screen3_bowl_back.png",                         "oven",        PX(261, 334),     plain(),        1,   {.visible = false}},
  {"ovenMacaroni",   "screen4_bowl_mecronies_back_ani_1.png",         "ovenBowl",    centre(),         plain(),        38},
  {"ovenBowlFront",  "screen3_bowl_frant.png",                        "ovenBowl",    centre(),         plain(),        38},
  // The control panel: a full-screen layer at the screen's origin that zooms
  // about the screen's centre; its shade is stretched over the whole screen.
  {"panelLayer",     nullptr,                                         kLayer,        PX(0, 0),         plain(0),       10,  {}, Kind::Layer},
  {"panelShade",     "black_screen.png",                              "panelLayer",  XY(384, 512),     overScreen(),   0,   {.opacity = 150}},
  {"controlPanel",   "screen4_oven_12.png",                           "panelLayer",  XM(384, 512),     byMin()},
  {"panelKnob1",     "screen4_oven_13.png",                           "panelLayer",  XM(260, 525),     byMin()},
  {"panelKnob2",     "screen4_oven_14.png",                           "panelLayer",  XM(503, 525),     byMin()},
  {"knobHint1",      "FP_screen7_oven_switch_alert_indication.png",   "panelLayer",  XM(260, 575),     byMin(),        0,   kUnseen},
  {"knobHint2",      "FP_screen7_oven_switch_alert_indication.png",   "panelLayer",  XM(503, 575),     byMin(),        0,   kUnseen},
  {"ovenTarget",     "web_close.png",                                 kLayer,        XM(360, 645),     byMin(),        -10},
};
// clang-format on

// The tap hands of the door zones blink for ever; only their opacity says
// whether they are seen.
constexpr FrameLoopRow kFrameLoops[] = {
    {"openHand", {"Indication_Hand_Anim_2.png", "Indication_Hand_Anim_1.png"}, 0.2f},
    {"closeHand", {"Indication_Hand_Anim_2.png", "Indication_Hand_Anim_1.png"}, 0.2f},
};

constexpr Hint kOnTheDoorHandle{.hand = Hand::OwnPicture, .picture = "openHand"};
constexpr Hint kOnTheOpenDoor{.hand = Hand::OwnPicture, .picture = "closeHand"};
constexpr Hint kOnTheSwitch{Hand::Pointing, XM(100, 770), 210, HintMode::Bob};

constexpr StepRow kSteps[] = {
    {.step = 1,
     .does = "tap the oven door: it opens",
     // The hint comes through an action on the bowl, which waits off screen.
     .entry = {.slides = {{"tableBowl", 0, {}, true}}},
     .hint = kOnTheDoorHandle,
     .tool = "openZone",
     .use = {Use::Tap, Does::Own}},
    {.step = 2,
     .does = "drag the bowl into the oven",
     .entry = {.slides = {{"tableBowl", 0, {{XM(242, 310), 1.0f}}, true}}},
     .hint = {Hand::Pointing, XM(242, 445), 210, HintMode::Bob},
     .tool = "tableBowl",
     .use = {Use::Drop, Does::Own, nullptr, "ovenTarget"},
     .pickUp = {Hand::Pointing, XM(320, 725), 210, HintMode::Bob},
     .release = {.stopsSounds = true}},
    {.step = 3,
     .does = "tap the open door: it closes and the control panel zooms in; turn both knobs",
     .entry = {.begin = Begin::HintNow},
     .hint = kOnTheOpenDoor,
     .tool = "closeZone",
     .use = {Use::Tap, Does::Own}},
    {.step = 4,
     .does = "tap the switch: the oven bakes",
     .entry = {.begin = Begin::HintNow},
     .hint = kOnTheSwitch,
     .tool = "ovenSwitch",
     .use = {Use::Tap, Does::Control}},
    {.step = 5,
     .does = "tap the switch: the oven goes off",
     .entry = {.begin = Begin::HintNow},
     .hint = kOnTheSwitch,
     .tool = "ovenSwitch",
     .use = {Use::Tap, Does::Control},
     .toolTag = kSwitchOffable},
    {.step = 6,
     .does = "tap the oven door: it opens and the baked bowl comes out",
     .entry = {.begin = Begin::HintNow},
     .hint = kOnTheDoorHandle,
     .tool = "openZone",
     .use = {Use::Tap, Does::Own}},
};

// The switch: on, the oven hums (a loop) and bakes; off, the hum stops and
// the next step comes a second later.
constexpr ControlRow kControls[] = {
    {.step = 4,
     .control = "ovenSwitch",
     .sound = "button.mp3",
     .loop = "oven_workingEnd.mp3",
     .swaps = {{"ovenSwitch", "screen4_oven_1.png"}, {"switchLight", "screen4_oven_4.png"}},
     .then = Then::Task,
     .code = kOvenActionTask},
    {.step = 5,
     .control = "ovenSwitch",
     .sound = "button.mp3",
     .stopsSoundsFirst = true,
     .tagAfter = kSwitchOff,
     .swaps = {{"ovenSwitch", "screen4_oven_2.png"}, {"switchLight", "screen4_oven_3.png"}},
     .after = 1},
};

constexpr SoundRow kSounds[] = {{kComesOutSound, "whoo_came.mp3"}};

// The macaroni browning at 2 and 4 s (the last stage, at 5 s, is kBakedTask).
constexpr PictureSwapRow kPictureSwaps[] = {
    {kBrowningTask1, kAnyStep, "ovenMacaroni", "screen4_bowl_mecronies_back_ani_2.png"},
    {kBrowningTask2, kAnyStep, "ovenMacaroni", "screen4_bowl_mecronies_back_ani_3.png"},
};

constexpr ParticleKind kParticles[] = {
    {.kind = kSparkle,
     .sound = "particle.mp3",
     .plist = "success.plist",
     .onTop = true,
     .praise = true},
    {.kind = kStars,
     .sound = "particle.mp3",
     .plist = "successSparkle_small.plist",
     .showsNext = true},
    {.kind = kNoEffect, .sound = nullptr, .plist = nullptr},
};

}  // namespace

vz::Ref<vz::Scene> Vizedavere_Level4::createScene() { return sceneWith<Vizedavere_Level4>(); }

vz::Ref<Vizedavere_Level4> Vizedavere_Level4::create() { return createLayer<Vizedavere_Level4>(); }

bool Vizedavere_Level4::init() {
  LevelProfile profile;
  profile.number = 4;
  profile.introTask = kIntroTask;
  profile.completionTaskEndsLevel = false;  // the take-out shows Next itself
  profile.adLoad = FrameProfile::AdLoad::ChartBoost;
  profile.animatedHand = false;
  profile.handsByXY = true;
  profile.next = &ScreenManager::onVizedavere_Level5;
  if (!initLevel(profile)) return false;
  buildPictures(kPictures, kFrameLoops);
  steps = kSteps;
  controls = kControls;
  sounds = kSounds;
  pictureSwaps = kPictureSwaps;
  particles = kParticles;
  finishLevel();
  return true;
}

void Vizedavere_Level4::onStepBegins(int step) {
  // The oven is off: the glow behind the door goes.
  if (step == 5) node("doorClosed")->removeChildByTag(kHeatGlowTag);
}

void Vizedavere_Level4::ownTask(int code) {
  switch (code) {
    case kKnobHintsTask:
      showKnobHints();
      break;
    case kOtherKnobHintTask:
      showHintsOfKnobsNotSet();
      break;
    case kOvenActionTask:
      OvenAction();
      break;
    case kBakedTask:
      baked();
      break;
    default:
      break;
  }
}
