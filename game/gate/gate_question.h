// The question of the parents' gate: four digits spelled out in words
// ("seven, two, five, one"), typed on a digit pad. A grown-up reads and types
// them in a few seconds; a child who cannot read yet can only guess, and any
// guess is right one time in 10,000.
#pragma once

#include <array>
#include <string>

namespace vz {
class Random;
}

struct GateQuestion {
  static constexpr int kDigits = 4;
  std::array<int, kDigits> digits{};  // each 0 to 9, in the order to type them

  // "seven, two, five, one"
  std::string words() const;
  // "7251"
  std::string answer() const;
  // Every digit drawn on its own, uniformly: no guessing strategy does
  // better than one in 10^kDigits.
  static GateQuestion draw(vz::Random& random);
  // The word of one digit: "zero" to "nine".
  static const char* word(int digit);
};
