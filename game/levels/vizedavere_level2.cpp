#include "game/levels/vizedavere_level2.h"

#include "engine/action/actions.h"
#include "engine/scene/animation.h"
#include "engine/scene/sprite.h"
#include "game/app/layer_factory.h"
#include "game/app/screen_manager.h"

using namespace vz::act;
using namespace cooking;

namespace {

using L2 = Vizedavere_Level2;

constexpr Init kDetector{.visible = false, .opacity = 50};
constexpr Init kStream{.visible = false, .rotation = 60};
constexpr Init kShakerStream{.visible = false, .rotation = -180};

// The scene. Positions on the layer are design points; children of a
// picture are in its own pixels. The stirrer (z 4) is drawn between the
// pan's back (z 2) and its front rim (z 5), so it is seen inside the pan.
// The tools are let go by their detector (a small box at the held tool's
// centre, which follows the finger) over dropTarget, which covers the pan
// from its base to a tool's height above its rim, as wide as the rim; the
// tools differ too much in size for their own boxes to decide. panTarget
// is the area the stirrer must touch. Neither is ever seen: only their
// boxes count.
// clang-format off
constexpr PictureRow kPictures[] = {
  // id              picture                               parent           place           scale            z    initial state
  {"stove",          "screen1_stove.png",                  kLayer,          XM(242, 421),   byMin()},
  {"flame",          "screen1_stove_1.png",                "stove",         centre(),       plain(),         0,   {.opacity = 0}},
  {"stoveTop",       "screen1_stove_2.png",                "stove",         centre(),       plain()},
  {"stoveKnob",      "screen1_stove_3.png",                "stove",         PX(211, 88),    plain(),         0,   {.rotation = -90}},
  {"mixerWire",      "mixer_wire.png",                     "stove",         PX(54, 261),    plain(),         -1,  {.anchor = {1, 0.5f}}},
  {"pan",            "screen2_pan_back.png",               kLayer,          XM(-187, 560),  byMin(),         2},
  {"panFront",       "screen2_pan_frant.png",              kLayer,          XM(-187, 560),  byMin(),         5},
  {"panButter",      "screen2_pan_butter_ani0.png",        "pan",           PX(297, 104),   plain(),         0,   {.visible = false, .rotation = -50}},
  {"panMilk",        "screen2_pan_milk.png",               "pan",           PX(247, 83),    plain(),         0,   {.opacity = 0}},
  {"panFlour",       "screen2_pan_flour.png",              "pan",           PX(247, 83),    plain(),         0,   {.opacity = 0}},
  {"panPepper",      "screen2_pan_pepper.png",             "pan",           PX(254, 84),    plain(),         0,   {.opacity = 0}},
  {"panSalt",        "screen2_pan_salt.png",               "pan",           PX(254, 89),    plain(),         0,   {.opacity = 0}},
  {"panMustard",     "screen2_pan_mustares_sauce.png",     "pan",           PX(243, 84),    plain(),         0,   {.opacity = 0}},
  {"mixGrid",        nullptr,                              "pan",           PX(0, 0),       plain(),         0,   {},   Kind::Grid},
  {"panMix",         "screen2_pan_mix_ani_1.png",          "mixGrid",       PX(248, 82),    plain(),         0,   {.visible = false}},
  {"panCheese",      "screen2_pan_cheese.png",             "pan",           PX(243, 100),   plain(0),        0,   {.tag = 0}},
  {"butterPlate",    "screen2_plate.png",                  kLayer,          XM(1368, 499),  byMin(),         7},
  {"plateButter",    "screen2_plate_butter.png",           "butterPlate",   centre(),       plain()},
  {"milkJug",        "screen2_milk.png",                   kLayer,          XM(1360, 595),  byMin(),         7},
  {"milkStream",     "milk (2).plist",                     "milkJug",       PX(0, 177),     plain(),         0,   kStream, Kind::Particles},
  {"flour",          "screen2_flour.png",                  kLayer,          XY(1398, 583),  byMin(),         7},
  {"flourStream",    "pourFlour.plist",                    "flour",         PX(28, 230),    plain(),         0,   kStream, Kind::Particles},
  {"pepperShaker",   "screen2_pepper.png",                 kLayer,          XY(1377, 574),  byMin(),         7},
  {"pepperStream",   "pepper.plist",                       "pepperShaker",  PX(79, 176),    plain(0.9f, 0.7f), 0, kShakerStream, Kind::Particles},
  {"saltShaker",     "screen2_salt.png",                   kLayer,          XY(1377, 574),  byMin(),         7},
  {"saltStream",     "sw_salt_d1.plist",                   "saltShaker",    PX(79, 176),    plain(0.9f, 0.7f), 0, kShakerStream, Kind::Particles},
  {"mustardBottle",  "screen2_musterd_bottle_shadow.png",  kLayer,          XY(1393, 622),  byMin(),         7},
  {"mustardStream",  "screen2_musterd_ani_plist_1.png",    "mustardBottle", PX(0, 289),     plain(),         -1,  {.visible = false, .rotation = 100}},
  {"stirrer",        "screen2_stair_1.png",                kLayer,          XM(1024, 688),  byMin(),         4},
  {"grater",         "screen2_greter.png",                 kLayer,          XM(1013, 607),  byMin(),         7},
  {"graterCheese",   "screen2_plate_cheese.png",           "grater",        PX(48, 131),    plain(0.8f),     0,   {.visible = false}},
  {"cheesePlate",    "screen2_plate_cheese.png",           kLayer,          XM(1365, 621),  byMin(),         8},
  {"panTarget",      "web_close.png",                      kLayer,          XM(244, 589),   byMin(),         -10, {.visible = false}},
  {"dropTarget",     "screen2_pan_target.png",             kLayer,          XM(235, 645),   byMin(),         11,  kDetector},
  {"toolDetector",   "detectDiff.png",                     kLayer,          XM(600, 499),   byMin(2),        11,  kDetector},
};
// clang-format on

constexpr FrameLoopRow kLoops[] = {
    {"mustardStream", {"screen2_musterd_ani_plist_1.png", "screen2_musterd_ani_plist_2.png"}, 0.1f},
};

constexpr Hint kIntoThePan{Hand::Pointing, XM(240, 705), 210, HintMode::Bob};
constexpr Hint kOnTheKnob{Hand::Tapping, XM(290, 305), 0, HintMode::Tap};
constexpr Hint kOnTheStirrer{Hand::Pointing, XM(230, 687), 180, HintMode::Bob};
constexpr float kVoiceAfter = 0.25f;  // the step's voice, this long into the step

// Steps 3 to 7: the tool slides in to its rest place, is dragged over the
// pan and pours (or shakes) there; let go too early, it goes back to its
// rest place and gets its normal picture again once there.
constexpr StepRow ingredient(int step, const char* does, int voice, const char* tool,
                             DesignPoint rest, DesignPoint hint, const char* held, float back) {
  return {.step = step,
          .does = does,
          .entry = {.slides = {{tool, 0, {{rest, 0.7f}}, true}},
                    .soundIndex = voice,
                    .soundAfter = kVoiceAfter},
          .hint = {Hand::Pointing, hint, 210, HintMode::Bob},
          .tool = tool,
          .use = {Use::Drop, Does::Pour, "toolDetector", "dropTarget", held},
          .pickUp = kIntoThePan,
          .release = {.toRest = true,
                      .rest = rest,
                      .seconds = back,
                      .task = kNormalPictureTask,
                      .stopsSounds = true}};
}

// Steps 8 and 10: the stirrer slides into the pan and is moved about in it
// (no hand once it is held); let go, it goes back to the middle of the pan.
constexpr StepRow stirring(int step, const char* does) {
  return {.step = step,
          .does = does,
          .entry = {.slides = {{"stirrer", 0, {{XM(256, 688), 0.7f}, {XM(265, 649), 0.5f}}, true}}},
          .hint = kOnTheStirrer,
          .tool = "stirrer",
          .use = {Use::Gesture},
          .release = {.toRest = true,
                      .rest = XM(265, 649),
                      .seconds = 0.5f,
                      .picture = "screen2_stair_1.png",
                      .stopsSounds = true}};
}

constexpr StepRow kSteps[] = {
    {.step = 1,
     .does = "drag the butter plate over the pan",
     .entry = {.slides = {{"pan", 0, {{XM(187, 560), 0.7f}}},
                          {"panFront", 0, {{XM(187, 560), 0.7f}}},
                          {"butterPlate", 0.2f, {{XM(600, 499), 0.7f}}, true}},
               .soundIndex = L2::kButterVoice,
               .soundAfter = kVoiceAfter},
     .hint = {Hand::Pointing, XM(602, 617), 210, HintMode::Bob},
     .tool = "butterPlate",
     .use = {Use::Drop, Does::Own, "toolDetector", "dropTarget"},
     .pickUp = kIntoThePan,
     .release = {.toRest = true, .rest = XM(600, 499), .seconds = 0.5f, .stopsSounds = true}},
    {.step = 2,
     .does = "tap the stove knob: the heat goes on and the butter melts",
     .entry = {.begin = Begin::HintNow},
     .hint = kOnTheKnob,
     .tool = "stoveKnob",
     .use = {Use::Tap, Does::Control}},
    // step, what the player does, voice, tool, rest place, hint, held picture, way back (s)
    ingredient(3, "drag the milk jug over the pan", L2::kMilkVoice, "milkJug", XM(592, 595),
               XM(591, 771), "screen2_milk_1.png", 0.5f),
    ingredient(4, "drag the flour over the pan", L2::kFlourVoice, "flour", XM(630, 583),
               XM(625, 766), "screen2_flour_1.png", 0.5f),
    ingredient(5, "drag the pepper shaker over the pan", L2::kPepperVoice, "pepperShaker",
               XM(609, 574), XM(602, 744), "screen2_pepper_1.png", 0.7f),
    ingredient(6, "drag the salt shaker over the pan", L2::kSaltVoice, "saltShaker", XM(609, 574),
               XM(602, 744), "screen2_salt_1.png", 0.7f),
    ingredient(7, "drag the mustard sauce over the pan", L2::kMustardVoice, "mustardBottle",
               XM(625, 622), XM(621, 834), "screen2_musterd_bottle.png", 0.7f),
    stirring(8, "stir the pan until the sauce is smooth"),
    // While the cheese is on its plate, the plate is the tool; once it is
    // dropped the block is on the grater and the hint points there.
    {.step = 9,
     .does = "drag the cheese over the pan: it goes onto the grater",
     .entry = {.slides = {{"grater", 0, {{XM(245, 667), 0.7f}}},
                          {"cheesePlate", 0.2f, {{XM(597, 521), 0.7f}}},
                          {"butterPlate", 0.2f, {{XM(600, 499), 0.7f}}, true}},
               .soundIndex = L2::kCheeseVoice,
               .soundAfter = kVoiceAfter},
     .hint = {Hand::Pointing, XM(592, 661), 210, HintMode::Bob},
     .tool = "cheesePlate",
     .use = {Use::Drop, Does::Own, "toolDetector", "dropTarget"},
     .pickUp = {Hand::Pointing, XM(240, 742), 210, HintMode::Bob},
     .release = {.toRest = true, .rest = XM(597, 521), .seconds = 0.5f, .stopsSounds = true},
     .when = {"cheesePlate", true}},
    {.step = 9,
     .does = "rub the cheese up and down the grater until it is used up",
     .hint = {Hand::Pointing, XM(134, 696), 180, HintMode::SwayVertical, nullptr, "graterCheese"},
     .tool = "graterCheese",
     .use = {.use = Use::Gesture, .grab = "grater"},
     .release = {.seconds = kHintAtOnce, .stopsSounds = true},
     .when = {"cheesePlate", false}},
    stirring(10, "stir the cheese into the sauce"),
    {.step = 11,
     .does = "tap the stove knob: the heat goes off",
     .entry = {.begin = Begin::HintNow},
     .hint = kOnTheKnob,
     .tool = "stoveKnob",
     .use = {Use::Tap, Does::Control}},
};

// Pours (steps 3, 4, 7): the tool is at once over the pan and tips, pours,
// rights itself, goes back to its rest place with its normal picture, then
// leaves; its stream shows with a looping sound and ends with a sparkle on
// the layer that fades in meanwhile.
struct PourStream {
  const char* node;
  int sound;
  float time;
};
struct PourLayer {
  const char* layer;
  float wait, time;
};
constexpr PourRow pour(int step, const char* tool, DesignPoint over, float angle, float pourTime,
                       DesignPoint rest, DesignPoint exit, PourStream s, PourLayer f) {
  return {.step = step,
          .tool = tool,
          .over = over,
          .angle = angle,
          .flyTime = 0,
          .tipTime = 0.5f,
          .pourTime = pourTime,
          .backToRest = true,
          .rest = rest,
          .backTask = kNormalPictureTask,
          .restWait = 0.5f,
          .exit = exit,
          .stream = {s.node, 0.6f, s.sound, s.time, {kSparkle, f.layer}},
          .layer = {f.layer, f.wait, Fill::Fade, f.time}};
}

// Shakes (steps 5, 6): the shaker is at once over the pan, tips and shows
// its shaking picture (0.5 s), hops twice in place, is held a while and
// shows its held picture (3.1 s), rights itself on the way back and shows
// its normal picture with a sparkle on the layer (4.1 s), then leaves.
constexpr PourRow shake(int step, const char* shaker, const char* stream, const char* layer) {
  return {.step = step,
          .tool = shaker,
          .over = XM(406, 716),
          .angle = -120,
          .flyTime = 0,
          .tipTime = 0.5f,
          .tippedTask = L2::kShakingPictureTask,
          .hops = {.wait = 0.1f, .count = 2, .height = 15, .seconds = 1.0f},
          .pourTime = 1.5f,
          .pouredTask = L2::kHeldPictureTask,
          .uprightTime = 0.5f,
          .uprightOnTheWay = true,
          .backToRest = true,
          .rest = XM(609, 574),
          .backTime = 1.0f,
          .backTask = kNormalPictureTask,
          .backEffect = {kSparkle, layer},
          .restWait = 0.5f,
          .exit = XM(1377, 574),
          .stream = {stream, 1.6f, L2::kPowderSound, 1.4f},
          .layer = {layer, 1.7f, Fill::Fade, 1.0f}};
}

constexpr PourRow kPours[] = {
    // step, tool, pour position, angle, pour time, rest, exit, {stream, sound, time}, {layer, wait,
    // fade}
    pour(3, "milkJug", XM(352, 696), -60, 5.2f, XM(592, 595), XM(1392, 595),
         {"milkStream", L2::kPourSound, 5.0f}, {"panMilk", 0.5f, 5.0f}),
    pour(4, "flour", XM(418, 710), -60, 4.2f, XM(630, 583), XM(1398, 583),
         {"flourStream", L2::kPowderSound, 4.0f}, {"panFlour", 0.6f, 4.0f}),
    shake(5, "pepperShaker", "pepperStream", "panPepper"),
    shake(6, "saltShaker", "saltStream", "panSalt"),
    pour(7, "mustardBottle", XM(425, 703), -100, 4.2f, XM(625, 622), XM(1393, 622),
         {"mustardStream", L2::kPourSound, 4.0f}, {"panMustard", 0.6f, 4.0f}),
};

// The knob: the flame fades with it, and after a second (a plain wait on
// the flame, so the fade is not cut short) the butter melts, or the level
// is complete.
constexpr ControlRow kControls[] = {
    {.step = 2,
     .control = "stoveKnob",
     .turn = {"stoveKnob", 0, 1},
     .fade = {"flame", 255, 2},
     .sparkle = {kSparkle, "pan"},
     .waitOn = "flame",
     .after = 1,
     .then = Then::Task,
     .code = L2::kMeltTask},
    {.step = 11,
     .control = "stoveKnob",
     .turn = {"stoveKnob", -90, 1},
     .fade = {"flame", 0, 2},
     .sparkle = {kSparkle, "pan"},
     .waitOn = "flame",
     .after = 1,
     .then = Then::Task,
     .code = kCompletionTask},
};

constexpr SoundRow kSounds[] = {
    {L2::kWhooSound, "whoo_came.mp3"},
    {L2::kStirSound, "yogurt.mp3"},
    {L2::kPowderSound, "add_powder.mp3", true},
    {L2::kPourSound, "pouring_juice.mp3", true},
    // Every scrub adds one more short burst of falling cheese behind the grater.
    {L2::kScrubSound, "scrubber.mp3", false, {"p2_cheese.plist", "grater", 0.6f, 0.4f, -1}},
    {L2::kButterVoice, "add butter_1.mp3"},
    {L2::kMilkVoice, "add milk.mp3"},
    {L2::kFlourVoice, "add flour.mp3"},
    {L2::kPepperVoice, "add pepper.mp3"},
    {L2::kSaltVoice, "add salt.mp3"},
    {L2::kMustardVoice, "add mustard sauce.mp3"},
    {L2::kCheeseVoice, "grater cheese.mp3"},
};

constexpr PictureSwapRow kPictureSwaps[] = {
    {kNormalPictureTask, 3, "milkJug", "screen2_milk.png"},
    {kNormalPictureTask, 4, "flour", "screen2_flour.png"},
    {kNormalPictureTask, 5, "pepperShaker", "screen2_pepper.png"},
    {kNormalPictureTask, 6, "saltShaker", "screen2_salt.png"},
    {kNormalPictureTask, 7, "mustardBottle", "screen2_musterd_bottle_shadow.png"},
    {L2::kShakingPictureTask, 5, "pepperShaker", "screen2_pepper_2.png"},
    {L2::kShakingPictureTask, 6, "saltShaker", "screen2_salt_2.png"},
    {L2::kHeldPictureTask, 5, "pepperShaker", "screen2_pepper_1.png"},
    {L2::kHeldPictureTask, 6, "saltShaker", "screen2_salt_1.png"},
};

// In this level every sparkle of kind 1 comes with a praise.
constexpr ParticleKind withPraise(ParticleKind kind) {
  kind.praise = true;
  return kind;
}
constexpr ParticleKind kParticles[] = {
    withPraise(sharedParticleKind(kSparkle)),
    sharedParticleKind(kStars),
    sharedParticleKind(kFullScreenSparkle),
};

}  // namespace

vz::Ref<vz::Scene> Vizedavere_Level2::createScene() { return sceneWith<Vizedavere_Level2>(); }

vz::Ref<Vizedavere_Level2> Vizedavere_Level2::create() { return createLayer<Vizedavere_Level2>(); }

bool Vizedavere_Level2::init() {
  LevelProfile profile;
  profile.number = 2;
  profile.introTask = 1;
  profile.adLoad = FrameProfile::AdLoad::ChartBoost;
  profile.yShiftK = 394;
  profile.next = &ScreenManager::onVizedavere_Level3;
  if (!initLevel(profile)) return false;
  buildPictures(kPictures, kLoops);
  steps = kSteps;
  pours = kPours;
  controls = kControls;
  sounds = kSounds;
  pictureSwaps = kPictureSwaps;
  particles = kParticles;
  finishLevel();
  return true;
}

void Vizedavere_Level2::onStepBegins(int step) {
  if (step == 10) mixStage = 4;
}

void Vizedavere_Level2::ownTask(int code) {
  if (code == kMeltTask) ButterAction();
}

void Vizedavere_Level2::ButterAction() {
  pic("panButter")
      ->runAction(animate(
          vz::Animation::create({"screen2_pan_butter_ani1.png", "screen2_pan_butter_ani2.png",
                                 "screen2_pan_butter_ani3.png", "screen2_pan_butter_ani4.png",
                                 "screen2_pan_butter_ani5.png"},
                                0.3f)));
  runAction(sequence({delay(1.5f), callback([this] { ToolEntry(); })}));
}

void Vizedavere_Level2::onToolDropped(const StepRow& row) {
  if (row.step == 1) dropButter();
  if (row.step == 9) dropCheese();
}

// The plate tips over the pan and the butter slides off it into the pan;
// the plate rights itself, waits at its place and leaves, and the step ends.
void Vizedavere_Level2::dropButter() {
  vz::Sprite* plate = pic("butterPlate");
  vz::Sprite* butter = pic("panButter");
  vz::Vec2 home = place(XM(600, 499));
  plate->setPosition(place(XM(399, 671)));
  plate->runAction(sequence({
      rotateTo(0.5f, -50),
      delay(1.7f),
      rotateTo(0.2f, 0),
      moveTo(0.5f, home),
      delay(0.2f),
      moveTo(0.5f, place(XM(1368, 499))),
      callback([this] { ToolEntry(); }),
  }));
  pic("plateButter")
      ->runAction(sequence({
          delay(0.5f),
          callback([this] { DelaySound(kWhooSound); }),
          moveTo(0.5f, {-53, 77}),
          hide(),
      }));
  butter->runAction(sequence({
      delay(1.0f),
      show(),
      spawn({rotateTo(0.3f, 0), moveTo(0.5f, {248, 82})}),
      callback([this, butter] { DelayParticle(kSparkle, butter, centreOf(butter)); }),
  }));
}

// The cheese leaves its plate for the grater; the hint then points at it.
void Vizedavere_Level2::dropCheese() {
  vz::Sprite* plate = pic("cheesePlate");
  plate->setVisible(false);
  pic("graterCheese")->setVisible(true);
  plate->runAction(sequence({delay(0.3f), callback([this] { HandIndication(); })}));
}
