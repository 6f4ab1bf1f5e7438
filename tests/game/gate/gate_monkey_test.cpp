// The monkey on the parents' gate: random taps, holds, slides, two-finger
// presses and the odd back key, most of them on the card and its keys, for
// tens of thousands of input events (VZ_GATE_MONKEY_EVENTS, 100,000 and more
// by hand), the gate asked for again whenever it goes away. It never passes.
// (Each finished try is right one time in 10,000 and the rest allows three
// tries a minute, so a pass comes about once in 55 hours of bashing: the
// seed (VZ_GATE_MONKEY_SEED) fixes which tries are made.) With
// VZ_GATE_FIGURES the run's figures are written to that file.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>

#include "engine/base/random.h"
#include "engine/event/event_dispatcher.h"
#include "engine/scene/director.h"
#include "engine/scene/sprite.h"
#include "game/app/build_settings.h"
#include "game/app/screen_manager.h"
#include "game/gate/parents_gate.h"
#include "support/game_fixture.h"
#include "support/plain_screen.h"

using namespace testing_support;

namespace {

class GateMonkey : public GameFixture {
 protected:
  uint64_t events = 0;
  vz::Random random{seed()};

  // VZ_GATE_MONKEY_SEED, or 1.
  static uint64_t seed() {
    const char* s = std::getenv("VZ_GATE_MONKEY_SEED");
    return s ? std::strtoull(s, nullptr, 10) : 1;
  }

  void queue(vz::TouchPhase phase, int finger, vz::Vec2 at) {
    vz::Director::shared().eventDispatcher().queueTouch(phase, finger, at);
    ++events;
  }
  // Somewhere a child's finger lands: mostly the keys, then the card, then
  // anywhere on the screen.
  vz::Vec2 somewhere() {
    ParentsGate* gate = ParentsGate::shown();
    vz::Size s = vz::Director::shared().visibleSize();
    double pick = random.uniform01();
    if (gate && pick < 0.6) {
      vz::Vec2 key = gate->keyOnScreen(random.uniformInt(0, 9));
      return key + vz::Vec2(30 * random.minus1To1(), 30 * random.minus1To1());
    }
    if (gate && pick < 0.9) {
      vz::Rect card = gate->card()->boundingBox();
      return {card.origin.x + float(random.uniform01()) * card.size.width,
              card.origin.y + float(random.uniform01()) * card.size.height};
    }
    return {float(random.uniform01()) * s.width, float(random.uniform01()) * s.height};
  }
  void run(double seconds) { step(seconds, 1.0 / 30); }

  // One gesture of the monkey's; each touch phase is one event.
  void gesture() {
    int kind = random.uniformInt(0, 99);
    vz::Vec2 at = somewhere();
    if (kind < 55) {  // a tap
      queue(vz::TouchPhase::Began, 0, at);
      run(0.04);
      queue(vz::TouchPhase::Ended, 0, at);
      run(0.04);
    } else if (kind < 70) {  // a hold
      queue(vz::TouchPhase::Began, 0, at);
      run(0.3 + 2.7 * random.uniform01());
      queue(vz::TouchPhase::Ended, 0, at);
      run(0.04);
    } else if (kind < 85) {  // a slide
      queue(vz::TouchPhase::Began, 0, at);
      vz::Vec2 to = somewhere();
      for (int i = 1; i <= 5; ++i) {
        queue(vz::TouchPhase::Moved, 0, at + (to - at) * (float(i) / 5));
        run(0.04);
      }
      queue(vz::TouchPhase::Ended, 0, to);
      run(0.04);
    } else if (kind < 99) {  // two fingers, lifted in either order
      vz::Vec2 other = somewhere();
      queue(vz::TouchPhase::Began, 0, at);
      queue(vz::TouchPhase::Began, 1, other);
      run(0.1);
      bool firstUpFirst = random.uniformInt(0, 1) == 0;
      queue(vz::TouchPhase::Ended, firstUpFirst ? 0 : 1, firstUpFirst ? at : other);
      run(0.04);
      queue(vz::TouchPhase::Ended, firstUpFirst ? 1 : 0, firstUpFirst ? other : at);
      run(0.04);
    } else {
      backKey();
      ++events;
    }
  }
};

TEST_F(GateMonkey, NeverPasses) {
  uint64_t target = 30000;
  if (const char* n = std::getenv("VZ_GATE_MONKEY_EVENTS")) target = std::strtoull(n, nullptr, 10);
  ScreenManager::goToScene(PlainScreen::createScene());
  frames(2);
  unsigned asked = 0;
  double start = vz::Director::shared().gameTime();
  while (events < target) {
    if (!ParentsGate::shown()) {
      ParentsGate::showMoreApps(build_settings::kDeveloperPageLink);
      ++asked;
      run(0.3);
    }
    gesture();
  }
  unsigned passed = 0, wrong = 0, rests = 0;
  for (const auto& e : traced("gate")) {
    passed += e.get("op") == "passed";
    wrong += e.get("op") == "wrong";
    rests += e.get("op") == "resting";
  }
  double minutes = (vz::Director::shared().gameTime() - start) / 60;
  char line[400];
  std::snprintf(line, sizeof line,
                "monkey on the gate: %llu events in %.0f game minutes, gate asked %u times, "
                "%u wrong answers, %u rests, %u passes (seed %llu)",
                static_cast<unsigned long long>(events), minutes, asked, wrong, rests, passed,
                static_cast<unsigned long long>(seed()));
  std::printf("%s\n", line);
  if (const char* path = std::getenv("VZ_GATE_FIGURES"))
    std::ofstream(path, std::ios::app) << line << "\n";
  EXPECT_EQ(passed, 0u);
  EXPECT_EQ(host.count("showMoreApps"), 0u);
  EXPECT_GT(wrong, 0u);  // the monkey did type answers
}

}  // namespace
