// The question of the parents' gate: a product of two small numbers, which a
// grown-up knows at a glance and a child of four to seven cannot work out,
// with three answers to choose from (the right one and two near misses).
#pragma once

#include <array>
#include <string>

namespace vz {
class Random;
}

struct GateQuestion {
  int a = 0, b = 0;              // the question is a x b
  std::array<int, 3> answers{};  // in the order shown, left to right
  int correct = 0;               // index of the right answer

  std::string text() const;  // "6 × 7 = ?"
  // Factors 4, 6, 7, 8 or 9 (no fives: the first table children learn); the
  // near misses are a x b give or take one of the factors (or ten), all
  // different and above zero; the right answer's place is drawn too.
  static GateQuestion draw(vz::Random& random);
};
