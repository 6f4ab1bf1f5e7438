// Level 4 in process, opened through ScreenManager, with how a player does
// each of its steps: taps the door zones and the switch, drags the bowl into
// the oven, turns the panel's knobs with a finger.
#pragma once

#include <cmath>
#include <numbers>
#include <vector>

#include "game/levels/vizedavere_level4.h"
#include "support/level_fixture.h"

namespace testing_support {

class Level4Fixture : public LevelFixture<Vizedavere_Level4> {
 protected:
  // How far a finger goes on each move of a knob turn (screen points).
  static constexpr float kFingerStep = 6;

  void open() override { ScreenManager::onVizedavere_Level4(); }

  vz::Node* knob(int k) const { return level->node("panelKnob" + std::to_string(k)); }
  vz::Node* knobHint(int k) const { return level->node("knobHint" + std::to_string(k)); }
  vz::Node* panel() const { return level->node("panelLayer"); }
  vz::Node* dial(int k) const { return level->node("ovenDial" + std::to_string(k)); }

  void tapOpenZone() { tapOn(level->pic("openZone")); }
  void tapCloseZone() { tapOn(level->pic("closeZone")); }
  void tapSwitch() { tapOn(level->pic("ovenSwitch")); }
  bool dragBowlIn() {
    return dragTo(level->pic("tableBowl"), screenCentre(level->pic("ovenTarget")));
  }
  // The door is closed, the panel has zoomed in and its knobs take touches.
  bool waitForOpenPanel() {
    return waitUntil([&] { return panel()->scale() == 1 && touchesOn(); }, 5);
  }
  bool closeDoorAndOpenPanel() {
    tapCloseZone();
    return waitForOpenPanel();
  }

  // Puts a finger on knob k and moves it through `offsets` (screen points
  // from where it went down), one move event each; lifts it if asked.
  void turnKnob(int k, const std::vector<vz::Vec2>& offsets, bool lift = true) {
    vz::Vec2 start = screenCentre(knob(k));
    touchDown(start);
    for (vz::Vec2 d : offsets) touchMove(start + d);
    if (lift) touchUp(start + (offsets.empty() ? vz::Vec2{} : offsets.back()));
  }
  // `n` moves going on in one direction.
  static std::vector<vz::Vec2> moves(int n, vz::Vec2 direction, vz::Vec2 from = {}) {
    std::vector<vz::Vec2> out;
    for (int i = 1; i <= n; ++i) out.push_back(from + direction * (kFingerStep * i));
    return out;
  }
  // Right for the first quarter turn, then down: 12 moves and 11, set at 184.
  static std::vector<vz::Vec2> rightThenDown() {
    auto out = moves(12, {1, 0});
    auto down = moves(11, {0, -1}, out.back());
    out.insert(out.end(), down.begin(), down.end());
    return out;
  }
  void setKnob(int k) { turnKnob(k, rightThenDown()); }
  // A finger going round knob k: from `fromDegrees` (clockwise from twelve
  // o'clock) through `degrees` (clockwise if positive) at `radii` knob radii
  // from its centre, `each` degrees a move. Left down if `lift` is false.
  void goRound(int k, float fromDegrees, float degrees, float radii, bool lift = true,
               float each = 5) {
    vz::Vec2 centre = screenCentre(knob(k));
    float radius = radii * knob(k)->boundingBox().size.width / 2;
    auto at = [&](float deg) {
      float a = deg * std::numbers::pi_v<float> / 180;
      return centre + vz::Vec2(radius * std::sin(a), radius * std::cos(a));
    };
    touchDown(at(fromDegrees));
    int n = static_cast<int>(std::abs(degrees) / each + 0.5f);
    float way = degrees < 0 ? -each : each;
    for (int i = 1; i <= n; ++i) touchMove(at(fromDegrees + way * static_cast<float>(i)));
    if (lift) touchUp(at(fromDegrees + way * static_cast<float>(n)));
  }

  void playToStep(int target) {
    LevelFixture::playToStep(target, {
                                         {1, [&] { tapOpenZone(); }},
                                         {2, [&] { ASSERT_TRUE(dragBowlIn()); }},
                                         {3,
                                          [&] {
                                            ASSERT_TRUE(closeDoorAndOpenPanel());
                                            setKnob(1);
                                            setKnob(2);
                                          }},
                                         {4, [&] { tapSwitch(); }},
                                         {5, [&] { tapSwitch(); }},
                                     });
  }
};

}  // namespace testing_support
