/*
 * Draws the digits of a gate question and renders the same digits two ways, as words to read and
 * as text to compare with what was typed.
 */
#include "game/gate/gate_question.h"

#include "engine/base/random.h"

namespace {
constexpr const char* kWords[] = {"zero", "one", "two",   "three", "four",
                                  "five", "six", "seven", "eight", "nine"};
}  // namespace

const char* GateQuestion::word(int digit) { return digit >= 0 && digit <= 9 ? kWords[digit] : ""; }

std::string GateQuestion::words() const {
  std::string out;
  for (int d : digits) {
    if (!out.empty()) out += ", ";
    out += word(d);
  }
  return out;
}

std::string GateQuestion::answer() const {
  std::string out;
  // Text rather than a number, so leading zeros survive: 0, 7, 2, 5 gives "0725".
  for (int d : digits) out += static_cast<char>('0' + d);
  return out;
}

GateQuestion GateQuestion::draw(vz::Random& random) {
  GateQuestion q;
  for (int& d : q.digits) d = random.uniformInt(0, 9);
  return q;
}
