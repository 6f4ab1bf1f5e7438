// Level 1, boil the macaroni: pour water from the jug into the pot, turn the
// stove on, pour the macaroni in, watch it boil while the meter fills, turn
// the stove off. Next leads to Level 2.
#pragma once

#include "game/levels/cooking_level.h"

namespace vz {
class Scene;
class ProgressBar;
class ParticleSystem;
}  // namespace vz

class Vizedavere_Level1 : public CookingLevel {
 public:
  static vz::Ref<vz::Scene> createScene();
  static vz::Ref<Vizedavere_Level1> create();
  bool init() override;

  vz::Sprite* jugDetector = nullptr;
  vz::Sprite* potTarget = nullptr;
  vz::Sprite* packetDetector = nullptr;
  vz::Sprite* stove = nullptr;
  vz::Sprite* stoveKnob = nullptr;
  vz::Sprite* mixerWire = nullptr;
  vz::Sprite* flame = nullptr;
  vz::Sprite* stoveTop = nullptr;
  vz::Sprite* pan = nullptr;
  vz::Sprite* macaroni = nullptr;
  vz::Sprite* water = nullptr;
  vz::Sprite* panFront = nullptr;
  vz::Sprite* jug = nullptr;
  vz::Sprite* packet = nullptr;
  vz::Sprite* progressFrame = nullptr;
  vz::ParticleSystem* jugStream = nullptr;
  vz::ParticleSystem* macaroniStream = nullptr;
  vz::ProgressBar* progressMeter = nullptr;
  vz::Sprite* boiledMacaroni = nullptr;

 protected:
  void ownStepEntry(int step) override;
  void ownTask(int code) override;
  void onToolDropped(const ToolRow& row) override;
  void onControlTapped(const ToolRow& row) override;

 private:
  void buildPictures();
  void buildStreamsAndMeter();
  void fillTables();
  void pourWater();
  void pourMacaroni();
  void boil();
  void turnKnob(bool on);
};
