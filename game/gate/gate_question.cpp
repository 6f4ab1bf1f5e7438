/*
 * Draws two factors, derives near misses from their product, then picks two of them and a place
 * for the right answer.
 */
#include "game/gate/gate_question.h"

#include <algorithm>
#include <iterator>
#include <vector>

#include "engine/base/random.h"

std::string GateQuestion::text() const {
  return std::to_string(a) + " \u00D7 " + std::to_string(b) + " = ?";
}

namespace {
constexpr int kFactors[] = {4, 6, 7, 8, 9};
constexpr int kFactorCount = static_cast<int>(std::size(kFactors));
}  // namespace

GateQuestion GateQuestion::draw(vz::Random& random) {
  GateQuestion q;
  q.a = kFactors[random.uniformInt(0, kFactorCount - 1)];
  q.b = kFactors[random.uniformInt(0, kFactorCount - 1)];
  const int right = q.a * q.b;
  std::vector<int> misses;
  // For 4 x 4 the list is 20, 12, 26, 6, since adding b repeats adding a.
  for (int miss : {right + q.a, right - q.a, right + q.b, right - q.b, right + 10, right - 10})
    if (miss > 0 && miss != right && std::find(misses.begin(), misses.end(), miss) == misses.end())
      misses.push_back(miss);
  // Two different near misses (there are always at least three: a, b >= 4).
  int first = random.uniformInt(0, static_cast<int>(misses.size()) - 1);
  // Drawn from one place fewer, then moved past first, so the two differ: first 2 and second 2
  // become 2 and 3.
  int second = random.uniformInt(0, static_cast<int>(misses.size()) - 2);
  if (second >= first) ++second;
  q.correct = random.uniformInt(0, 2);
  int next = 0;
  for (int i = 0; i < 3; ++i)
    q.answers[i] = i == q.correct ? right : misses[next++ == 0 ? first : second];
  return q;
}
