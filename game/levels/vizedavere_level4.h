// Level 4, bake in the oven: open the oven door, drag the bowl from the table
// into the oven, close the door, set the two knobs of the control panel by
// turning them with a finger, switch the oven on, wait while the dish bakes,
// switch it off, open the door and watch the baked bowl come out. Next leads
// to Level 5.
//
// The steps, pictures, switch and sounds are tables read by the frame; the
// level's own code is the door (the invisible tap zones, and the take-out in
// step 6), the control panel with its knobs, and the baking.
#pragma once

#include <array>

#include "game/levels/cooking_level.h"

namespace vz {
class Scene;
}

// The level's numbered tasks, sounds, particle kinds and the tags that carry
// its state.
namespace level4 {
// DelayTask codes.
constexpr int kIntroTask = 11;         // the story
constexpr int kKnobHintsTask = 1;      // the panel is open: both knob hints blink
constexpr int kOtherKnobHintTask = 2;  // a knob is set: the other's hint again
constexpr int kBrowningTask1 = 3;      // the macaroni browns, at 2 s
constexpr int kBrowningTask2 = 4;      // and at 4 s
constexpr int kBakedTask = 5;          // baked, at 5 s: "oven_ready.mp3"
constexpr int kOvenActionTask = 6;     // the switch is on: baking starts
// DelaySound index.
constexpr int kComesOutSound = 3;
// DelayParticle kind 4 adds nothing here.
constexpr int kNoEffect = 4;

// The layer's tag once the door has been opened (tells step 6 from step 1).
constexpr int kDoorOpenedOnce = 10;
// ovenSwitch: 10 may be switched on, 9 on, 20 may be switched off, 8 off.
constexpr int kSwitchOffable = 20;
constexpr int kSwitchOff = 8;
// The panel: open (only the knobs take touches), closing or closed.
constexpr int kPanelOpen = 10;
constexpr int kPanelClosed = 9;
// A knob's opacity: 255 not set yet, 254 set (it no longer turns).
constexpr int kKnobNotSet = 255;
constexpr int kKnobSet = 254;
// The heat glow behind the closed door.
constexpr int kHeatGlowTag = 1;
// Degrees a knob pressed in its middle turns for each move of the finger
// that goes its way.
constexpr float kKnobStep = 8;
}  // namespace level4

class Vizedavere_Level4 : public CookingLevel {
 public:
  static vz::Ref<vz::Scene> createScene();
  static vz::Ref<Vizedavere_Level4> create();
  bool init() override;

  // Starts baking: the heat glow, the macaroni browning, the dial turning back.
  void OvenAction();

  int activeKnob = 0;   // 1 or 2: the knob last touched; 0 before any
  vz::Vec2 touchStart;  // where the knob touch began, in the panel's coordinates
  std::array<float, 2> knobTarget{180, 180};

 protected:
  void onStepBegins(int step) override;
  void ownTask(int code) override;
  void onControlTapped(const cooking::StepRow& row) override;
  void onToolDropped(const cooking::StepRow& row) override;
  bool ownTouchBegan(vz::Vec2 point) override;
  bool ownTouchMoved(vz::Vec2 point) override;
  bool ownTouchEnded(vz::Vec2 point) override;

 private:
  // The door (vizedavere_level4_oven.cpp).
  void swingDoor(const char* zone, const char* tapHand, bool open);
  void openDoor();
  void closeDoor();
  void takeOut();
  void landInOven();
  void baked();
  // The panel (vizedavere_level4_panel.cpp).
  void showKnobHints();
  void showHintsOfKnobsNotSet();
  void turnKnob(vz::Vec2 panelPoint);
  void knobSet(int k);
  void releaseKnob();
  vz::Node* panel() const;
  vz::Node* knob(int k) const;
  vz::Node* knobHint(int k) const;
  vz::Vec2 inPanel(vz::Vec2 layerPoint) const;

  vz::Vec2 turnFrom_;           // the finger's last place clear of the knob's middle
  bool pressedMiddle_ = false;  // the touch began in the knob's middle
};
