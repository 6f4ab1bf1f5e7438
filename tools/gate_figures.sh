#!/usr/bin/env bash
# Measures the parents' gate and writes docs/gate_figures.txt: the chance of
# a guess per try, a scripted grown-up's time at two screen sizes, and the
# monkey on the gate for 120,000 input events with several seeds.
# Usage: tools/gate_figures.sh [BUILD_DIR]   (a built tree; default build)
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-$root/build}
out=$root/docs/gate_figures.txt
tests=$build/tests/game_tests
export SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy VZ_GATE_FIGURES=$out
{
  echo "# The parents' gate, measured by tools/gate_figures.sh on $(date -u +%Y-%m-%d)"
  echo "# ($(nproc) cores, shared with other work; game time, so the load does not change them)"
} >"$out"
"$tests" --gtest_filter='GateQuestionTest.AGuessIsRightOneTimeInTenThousand:Gate.AScriptedGrownUpPassesInUnderTenSeconds' >/dev/null
for seed in 1 2 3 4 5 6 7 8; do
  VZ_GATE_MONKEY_SEED=$seed VZ_GATE_MONKEY_EVENTS=120000 "$tests" --gtest_filter='GateMonkey.*' >/dev/null || true
done
cat "$out"
