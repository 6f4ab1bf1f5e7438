// Level 4's oven: the door's two tap zones (open in steps 1 and 6, close in
// step 3), the bowl landing inside, baking, and the baked bowl coming out.
#include <utility>

#include "engine/action/actions.h"
#include "engine/scene/sprite.h"
#include "engine/ui/menu_item.h"
#include "game/app/sound.h"
#include "game/levels/vizedavere_level4.h"

using namespace vz::act;
using namespace cooking;
using namespace level4;

namespace {
constexpr int kBowlOutZ = 10;  // in front of the door pictures
constexpr float kDoorSwing = 0.15f;
}  // namespace

void Vizedavere_Level4::onControlTapped(const StepRow& row) {
  std::string_view tool = row.tool;
  if (tool == "openZone") openDoor();
  if (tool == "closeZone") closeDoor();
}

// A tap on a door zone: the zone is used up, the door shows open or closed,
// its hand goes and touches are off until what follows turns them on.
void Vizedavere_Level4::swingDoor(const char* zone, const char* tapHand, bool open) {
  sfx::play(sfx::kButton);
  node(zone)->setTag(kToolUsed);
  // The two door pictures cross-fade: the door swings rather than jumps.
  for (auto [id, shown] : {std::pair{"doorOpen", open}, std::pair{"doorClosed", !open}}) {
    vz::Node* door = node(id);
    door->stopAllActions();
    door->runAction(fadeTo(kDoorSwing, shown ? 255 : 0));
  }
  TouchStatus(false);
  node(tapHand)->setOpacity(0);
}

void Vizedavere_Level4::openDoor() {
  swingDoor("openZone", "openHand", true);
  if (tag() != kDoorOpenedOnce) {
    setTag(kDoorOpenedOnce);
    runAction(sequence({delay(0.5f), callback([this] { ToolEntry(); })}));
  } else {
    takeOut();
  }
}

// The door closes and the control panel zooms in; its knobs take touches
// once it is there.
void Vizedavere_Level4::closeDoor() {
  swingDoor("closeZone", "closeHand", false);
  vz::Node* p = panel();
  p->setTag(kPanelOpen);
  p->runAction(sequence({
      delay(1.0f),
      scaleTo(0.5f, 1.0f),
      callback([this] { DelayTask(kKnobHintsTask); }),
      callback([this] { TouchStatus(true); }),
  }));
}

// The bowl met the target: it flies from the finger to its place inside.
void Vizedavere_Level4::onToolDropped(const StepRow&) { landInOven(); }

void Vizedavere_Level4::landInOven() {
  ++stepDone;
  pic("tableBowl")->setVisible(false);
  vz::Node* oven = node("oven");
  vz::Sprite* bowl = pic("ovenBowl");
  bowl->setPosition(oven->convertToNodeSpace(convertToWorldSpace(touchPoint)));
  bowl->runAction(sequence({
      show(),
      spawn({moveTo(0.7f, {365, 320}), scaleTo(0.5f, 0.85f)}),
      callback([this, bowl] { DelayParticle(kSparkle, bowl, centreOf(bowl)); }),
      delay(0.5f),
      callback([this] { ToolEntry(); }),
  }));
}

// Baking, started by the switch: the glow blinks behind the door, the
// macaroni browns at 2 and 4 s and is baked at 5 s, and the time dial turns
// back in 5 s; a second later the hum stops and step 5 begins.
void Vizedavere_Level4::OvenAction() {
  vz::Node* door = node("doorClosed");
  auto glow = vz::Sprite::create("screen4_oven_5.png");
  glow->setPosition(centreOf(door));
  // The heat behind the door breathes rather than blinks.
  glow->setOpacity(140);
  glow->runAction(repeatForever(sequence({fadeTo(0.4f, 255), fadeTo(0.4f, 140)})));
  door->addChild(glow, -1, kHeatGlowTag);

  auto task = [this](int code) { return callback([this, code] { DelayTask(code); }); };
  door->runAction(sequence({
      delay(2.0f),
      task(kBrowningTask1),
      delay(2.0f),
      task(kBrowningTask2),
      delay(1.0f),
      task(kBakedTask),
  }));
  node("ovenDial1")
      ->runAction(sequence({
          rotateBy(5.0f, -180),
          delay(1.0f),
          callback([this] { DelaySound(kStopAllSounds); }),
          callback([this] { ToolEntry(); }),
      }));
}

void Vizedavere_Level4::baked() {
  sfx::play("oven_ready.mp3");
  pic("ovenMacaroni")->setTexture("screen4_bowl_mecronies_back_ani_4.png");
  node("oven")->stopAllActions();
}

// Step 6: the baked bowl comes out in front of the door onto the table, a
// sparkle, and Next.
void Vizedavere_Level4::takeOut() {
  vz::Sprite* bowl = pic("ovenBowl");
  bowl->setLocalZOrder(kBowlOutZ);
  bowl->runAction(sequence({
      delay(1.0f),
      callback([this] { DelaySound(kComesOutSound); }),
      spawn({moveTo(0.7f, {300, 50}), scaleTo(0.4f, 1.0f)}),
      moveTo(0.75f, {570, 50}),
  }));
  runAction(sequence({
      delay(2.0f),
      callback([this, bowl] { DelayParticle(kSparkle, bowl, centreOf(bowl)); }),
      delay(0.5f),
      callback([this] { DelayParticle(kNoEffect, background, centreOf(background)); }),
      callback([this] { DelayParticle(kStars, nextButton, centreOf(nextButton)); }),
      callback([this] { TouchStatus(true); }),
  }));
}
