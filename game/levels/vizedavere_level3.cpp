// Level 3's tables: the scene, the four steps and the sounds.
#include "game/levels/vizedavere_level3.h"

#include "engine/scene/sprite.h"
#include "game/app/layer_factory.h"
#include "game/app/screen_manager.h"

using namespace cooking;

namespace {

using L3 = Vizedavere_Level3;

constexpr Init kDetector{.visible = false, .opacity = 50};

// The scene. Positions on the layer are design points; children of a
// picture are in its own pixels. The big bowl's layers lie between its back
// and its front rim; the small bowl's fill and stream between its back and
// its front. bowlTarget (the drop area over the big bowl) and creamDetector
// (which follows the finger with the small bowl) are never shown: only
// their boxes meet. spoonTarget is the area the spoon must touch to mix:
// hidden, and behind the background too.
// clang-format off
constexpr PictureRow kPictures[] = {
  // id               picture                          parent       place             scale            z    initial state
  {"bowlTarget",      "detect_hotizontal.png",         kLayer,      XM(365, 560),     byXY(1, 1.5f),   11,  kDetector},
  {"creamDetector",   "detectSpr_img.png",             kLayer,      XY(502, 394),     byMin(2),        11,  kDetector},
  {"mixBowl",         "screen3_bowl_back.png",         kLayer,      XM(365, 423),     byMin()},
  {"bowlMacaroni",    "screen3_bowl_mecronies.png",    "mixBowl",   centre(),         plain()},
  {"bowlCream",       "screen3_cream_ani_1.png",       "mixBowl",   centre(),         plain(),         0,   {.opacity = 0}},
  {"bowlCrumbs",      "screen3_bowl_breadcrumbs.png",  "mixBowl",   centre(),         plain(),         0,   {.opacity = 0}},
  {"bowlFront",       "screen3_bowl_frant.png",        "mixBowl",   centre(),         plain()},
  {"creamBowl",       "screen3_cream_bowl_back.png",   kLayer,      XM(1068, 540),    byMin()},
  {"creamBowlFill",   "screen3_cream.png",             "creamBowl", centre(0, 10),    plain()},
  {"creamBowlFront",  "screen3_cream_bowl_frant.png",  "creamBowl", centre(),         plain()},
  {"creamStream",     "screen3_cream_plist_1.png",     "creamBowl", PX(50, 70),       plain(),         0,   {.visible = false, .rotation = 30, .anchor = {1, 1}}},
  {"spoon",           "screen3_spoon.png",             kLayer,      XM(1068, 515),    byMin(),         7},
  {"spoonTarget",     "web_close.png",                 kLayer,      XY(369, 460),     byMin(),         -10, {.visible = false}},
};
// clang-format on

// Once a tool is picked up, the hand points into the big bowl.
constexpr Hint kIntoTheBowl{Hand::Pointing, XM(345, 605), 180, HintMode::Bob};
constexpr DesignPoint kSmallBowlWaits = XM(600, 540);

// Steps 1 and 3: the small bowl slides in, may be touched at once, and is
// dragged over the big bowl until its detector meets the drop area; let go
// too early, it goes back where it was picked up with its standing picture.
constexpr StepRow smallBowl(int step, const char* does, int voice, float voiceAfter,
                            const char* lifted, const char* standing) {
  return {.step = step,
          .does = does,
          .entry = {.slides = {{"creamBowl", 0, {{kSmallBowlWaits, 0.75f}}, true}},
                    .soundIndex = voice,
                    .soundAfter = voiceAfter,
                    .tagged = "creamBowl"},
          .hint = {Hand::Pointing, XM(600, 640).plusMin(-40, 0), 180, HintMode::Bob},
          .tool = "creamBowl",
          .use = {Use::Drop, Does::Own, "creamDetector", "bowlTarget", lifted},
          .pickUp = kIntoTheBowl,
          .release = {.picture = standing}};
}

constexpr StepRow kSteps[] = {
    smallBowl(1, "drag the cream over the big bowl", 0, 0, "screen3_cream_bowl_back_1.png",
              "screen3_cream_bowl_back.png"),
    // The spoon follows the finger (the level's own mixing, not a drop);
    // let go, it goes back where it was picked up.
    {.step = 2,
     .does = "mix with the spoon by moving it about in the bowl",
     .entry = {.slides = {{"spoonTarget", 0, {{XM(360, 465), 0}}},
                          {"spoon", 0, {{XM(615, 515), 0.7f}}, true}}},
     .hint = {Hand::Pointing, XM(615, 625).plusMin(55, 0), 180, HintMode::Bob},
     .tool = "spoon",
     .use = {Use::Gesture},
     .pickUp = kIntoTheBowl,
     .release = {.picture = "screen3_spoon.png", .stopsSounds = true}},
    // The breadcrumbs come in a wooden bowl of their own.
    smallBowl(3, "drag the breadcrumbs over the big bowl", L3::kCrumbsVoice, 0.5f,
              "screen3_crumbs_bowl_back_1.png", "screen3_crumbs_bowl_back.png"),
    {.step = 4, .does = "nothing: the level is done", .entry = {.begin = Begin::Complete}},
};

constexpr SoundRow kSounds[] = {
    {L3::kPourSound, "pouring_juice.mp3", true},
    {L3::kMixSound, "yogurt.mp3"},
    {L3::kCrumbsSound, "add_powder.mp3", true},
    {L3::kCrumbsVoice, "add bread crumbs.mp3"},
};

}  // namespace

vz::Ref<vz::Scene> Vizedavere_Level3::createScene() { return sceneWith<Vizedavere_Level3>(); }

vz::Ref<Vizedavere_Level3> Vizedavere_Level3::create() { return createLayer<Vizedavere_Level3>(); }

bool Vizedavere_Level3::init() {
  LevelProfile profile;
  profile.number = 3;
  profile.introTask = 1;
  profile.adLoad = FrameProfile::AdLoad::Admob;
  profile.next = &ScreenManager::onVizedavere_Level4;
  if (!initLevel(profile)) return false;
  buildPictures(kPictures);
  steps = kSteps;
  sounds = kSounds;
  finishLevel();
  return true;
}

void Vizedavere_Level3::onStepBegins(int step) {
  // The small bowl comes back as the wooden bowl of breadcrumbs.
  if (step != 3) return;
  pic("creamBowl")->setTexture("screen3_crumbs_bowl_back.png");
  pic("creamBowlFront")->setTexture("screen3_crumbs_bowl_frant.png");
  vz::Sprite* fill = pic("creamBowlFill");
  fill->setOpacity(255);
  fill->setTexture("screen3_breadcrumbs.png");
}
