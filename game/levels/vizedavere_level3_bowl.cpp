// Level 3's own code: the small bowl tipped over the big one (the cream in
// step 1, the breadcrumbs in step 3, one row each) and the mixing with the
// spoon in step 2, whose progress goes by time while the finger keeps
// moving: a tick at most once a wait on the background, the sound at most
// once a wait on the big bowl; a still finger brings nothing, as only moves
// are heard.
#include <algorithm>
#include <iterator>

#include "engine/action/actions.h"
#include "engine/scene/animation.h"
#include "engine/scene/sprite.h"
#include "game/levels/idle_timer.h"
#include "game/levels/vizedavere_level3.h"

using namespace vz::act;
using namespace cooking;

using L3 = Vizedavere_Level3;

// A tip of the small bowl: it flies over the big bowl, tips, pours for a
// while with its looping sound, rights itself, goes back to where it was
// picked up with a sparkle, then leaves to the right and the next step
// begins. Meanwhile its stream shows (if it has one), its fill empties and
// a layer fades in over the macaroni.
namespace level3 {
struct TipRow {
  int step;
  DesignPoint over;
  float soundWait;     // tipped, before the sound starts
  int sound;           // DelaySound index of its loop
  float pourTime;      // the sound and the stream last this long
  const char* stream;  // null: none
  float emptyTime;     // the fill fades to kEmptied in this long, then goes
  const char* layer;   // fades in over the macaroni
  float layerFade;
  bool spreads;  // the layer then spreads in two more frames
};
}  // namespace level3

namespace {

constexpr float kFly = 0.5f, kTipTime = 0.5f, kUpright = 0.5f, kBack = 1.0f, kRest = 0.5f,
                kLeave = 0.5f;
constexpr float kTipAngle = -30;
// The stream, the emptying fill and the layer in the big bowl start this
// long after the drop, once the small bowl is tipped.
constexpr float kIntoTheBowl = 1.1f;
constexpr uint8_t kEmptied = 30;
constexpr float kLeaveX = 1068;  // design x, off screen to the right
constexpr float kStreamFrame = 0.2f, kSpreadFrame = 1.0f;

// clang-format off
constexpr level3::TipRow kTips[] = {
  // step  over the bowl   sound wait  sound             pour  stream         empty  layer         fade   spreads
  {1,      XM(440, 620),   0.1f,       L3::kPourSound,   5.0f, "creamStream", 5.0f,  "bowlCream",  0.75f, true},
  {3,      XM(460, 575),   0,          L3::kCrumbsSound, 1.0f, nullptr,       1.0f,  "bowlCrumbs", 1.0f,  false},
};
// clang-format on

// Mixing: once the spoon has touched the bowl in a touch, it follows the
// finger only while the finger is inside this box; elsewhere it stays where
// it was.
constexpr DesignPoint kMixBoxLow = XM(309, 471), kMixBoxHigh = XM(505, 541);
constexpr float kTickEvery = 2.0f;
constexpr float kMixSoundEvery = 1.0f;

// What each tick of the mixing does, by the stage it leaves.
struct MixStageRow {
  int before;
  const char* macaroni;  // bowlMacaroni shows it from this tick on
  bool creamGoes;        // the cream on top fades into the macaroni
  bool ends;             // the mixing is done
};
// clang-format off
constexpr MixStageRow kMixStages[] = {
  // before  macaroni shows                          cream goes  ends
  {0,        "screen3_bowl_mecronies_mix_ani_1.png", false,      false},
  {1,        "screen3_bowl_mecronies_mix_ani_2.png", true,       false},
  {2,        "screen3_bowl_mecronies_mix_ani_3.png", false,      false},
  {3,        "screen3_bowl_mecronies_mix_ani_4.png", false,      true},
};
// clang-format on
constexpr float kCreamGoes = 2.0f;

}  // namespace

void Vizedavere_Level3::onToolDropped(const StepRow& row) {
  for (const level3::TipRow& t : kTips)
    if (t.step == row.step) tip(t);
}

void Vizedavere_Level3::tip(const level3::TipRow& r) {
  vz::Sprite* small = pic("creamBowl");
  vz::Node* bowl = node("mixBowl");
  vz::Vec2 home = dragHome;
  std::vector<Finite> way{moveTo(kFly, place(r.over)), rotateTo(kTipTime, kTipAngle)};
  if (r.soundWait > 0) way.push_back(delay(r.soundWait));
  way.push_back(callback([this, s = r.sound] { DelaySound(s); }));
  way.push_back(delay(r.pourTime));
  way.push_back(callback([this] { DelaySound(kStopAllSounds); }));
  way.push_back(rotateTo(kUpright, 0));
  way.push_back(moveTo(kBack, home));
  way.push_back(callback([this, bowl] { DelayParticle(kSparkle, bowl, centreOf(bowl)); }));
  way.push_back(delay(kRest));
  way.push_back(moveTo(kLeave, {place(XM(kLeaveX, 0)).x, home.y}));
  way.push_back(callback([this] { ToolEntry(); }));
  small->runAction(sequence(std::move(way)));

  if (vz::Node* stream = r.stream ? node(r.stream) : nullptr) {
    stream->runAction(repeatForever(animate(vz::Animation::create(
        {"screen3_cream_plist_1.png", "screen3_cream_plist_2.png"}, kStreamFrame))));
    stream->runAction(sequence({delay(kIntoTheBowl), show(), delay(r.pourTime), hide()}));
  }
  vz::Sprite* fill = pic("creamBowlFill");
  fill->runAction(sequence({delay(kIntoTheBowl), fadeTo(r.emptyTime, kEmptied),
                            callback([fill] { fill->setOpacity(0); })}));
  std::vector<Finite> layer{delay(kIntoTheBowl), fadeTo(r.layerFade, 255)};
  if (r.spreads) {
    layer.push_back(animate(vz::Animation::create(
        {"screen3_cream_ani_2.png", "screen3_cream_ani_3.png"}, kSpreadFrame)));
  }
  node(r.layer)->runAction(sequence(std::move(layer)));
}

void Vizedavere_Level3::onHeldToolMoved(const StepRow&, vz::Vec2 point) { mix(point); }

void Vizedavere_Level3::mix(vz::Vec2 point) {
  vz::Sprite* spoon = pic("spoon");
  vz::Vec2 low = place(kMixBoxLow), high = place(kMixBoxHigh);
  bool inBox = point.x >= low.x && point.x <= high.x && point.y >= low.y && point.y <= high.y;
  if (background->tag() != kMixing || inBox) spoon->setPosition(point);
  if (spoon->tag() != kToolUsable) return;
  if (!spoon->boundingBox().intersectsRect(pic("spoonTarget")->boundingBox())) return;
  if (background->tag() != kMixing) {
    spoon->setTexture("screen3_spoon1.png");
    background->setTag(kMixing);
  }
  if (takeIfIdle(node("mixBowl"), kMixSoundEvery)) DelaySound(kMixSound);
  if (takeIfIdle(background, kTickEvery)) mixTick();
}

void Vizedavere_Level3::mixTick() {
  if (vz::Sprite* h = hand(Hand::Pointing)) h->setVisible(false);
  auto row = std::find_if(std::begin(kMixStages), std::end(kMixStages),
                          [&](const MixStageRow& r) { return r.before == mixStage; });
  if (row == std::end(kMixStages)) return;
  ++mixStage;
  pic("bowlMacaroni")->setTexture(row->macaroni);
  if (row->creamGoes) node("bowlCream")->runAction(fadeTo(kCreamGoes, 0));
  if (row->ends) endMixing();
}

// The spoon is lifted out: a sparkle in the bowl, it goes back to where it
// was picked up, then leaves, and the next step begins.
void Vizedavere_Level3::endMixing() {
  endGesture();
  DelaySound(kStopAllSounds);
  background->setTag(kNotMixing);
  vz::Sprite* spoon = pic("spoon");
  spoon->setTexture("screen3_spoon.png");
  vz::Node* bowl = node("mixBowl");
  vz::Vec2 home = dragHome;
  spoon->runAction(sequence({
      delay(0.2f),
      callback([this, bowl] { DelayParticle(kSparkle, bowl, centreOf(bowl)); }),
      moveTo(0.5f, home),
      moveTo(0.5f, {place(XM(kLeaveX, 0)).x, home.y}),
      callback([this] { ToolEntry(); }),
  }));
}

// Let go while mixing: the spoon moves freely again on the next touch until
// it meets the bowl; the stage reached is kept.
void Vizedavere_Level3::onReleased(const StepRow& row) {
  if (row.step == 2) background->setTag(kNotMixing);
}
