#!/usr/bin/env bash
# The background tune: tune.sh TAKE RATE WORK
# A cheerful 16-bar loop at 120 beats a minute (32 s): a plucked melody, a
# plucked bass and a soft shaker. Every note lasts exactly its written length
# in samples and fades to zero at its end, so the voices stay in step and the
# last bar leads back into the first without a seam; the reverb is applied to
# two rounds and the second is kept, so its tail wraps round the loop too.
set -euo pipefail
take=$1
rate=$2
work=$3/tune
mkdir -p "$work"
eighth=$((rate / 4)) # samples of an eighth note at 120 beats a minute

# Melody, bar by bar: NOTE:EIGHTHS, "r" is a rest.
melody=(
  "E5:2 G5:2 C6:2 G5:2" "A5:2 G5:1 E5:1 C5:2 E5:2" "F5:2 A5:2 C6:3 A5:1" "G5:2 F5:1 E5:1 D5:4"
  "E5:2 G5:2 C6:2 E6:2" "D6:2 C6:1 A5:1 E5:4" "F5:2 A5:2 G5:1 F5:1 D5:2" "C5:4 r:4"
  "A5:1 A5:1 C6:2 A5:2 F5:2" "G5:1 G5:1 B5:2 D6:4" "E5:2 G5:2 B5:2 G5:2" "A5:3 G5:1 E5:4"
  "F5:2 A5:2 C6:2 A5:2" "B5:2 D6:2 G5:4" "E6:2 D6:1 C6:1 G5:2 E5:2" "D5:2 E5:1 F5:1 G5:2 B4:2"
)
# Bass, root and fifth of each bar's chord.
bass=(
  "C3:2 G3:2 C3:2 G3:2" "A2:2 E3:2 A2:2 E3:2" "F2:2 C3:2 F2:2 C3:2" "G2:2 D3:2 G2:2 D3:2"
  "C3:2 G3:2 C3:2 G3:2" "A2:2 E3:2 A2:2 E3:2" "F2:2 C3:2 G2:2 D3:2" "C3:2 G3:2 C3:4"
  "F2:2 C3:2 F2:2 C3:2" "G2:2 D3:2 G2:2 D3:2" "E2:2 B2:2 E2:2 B2:2" "A2:2 E3:2 A2:2 E3:2"
  "F2:2 C3:2 F2:2 C3:2" "G2:2 D3:2 G2:2 D3:2" "C3:2 G3:2 C3:2 G3:2" "G2:2 D3:2 G2:2 B2:2"
)

# note NAME EIGHTHS GAIN EXTRA...: one note file (made once), its path on stdout.
note() {
  local name=$1 len=$(($2 * eighth)) gain=$3
  shift 3
  local file="$work/$name-$len-$gain.wav"
  if [ ! -f "$file" ]; then
    if [ "$name" = r ]; then
      sox -r "$rate" -c 1 -n -b 16 "$file" trim 0 "${len}s"
    else
      sox -r "$rate" -c 1 -n -b 16 "$file" synth "${len}s" pluck "$name" "$@" \
        fade q 0.004 "${len}s" 0.04 gain "$gain"
    fi
  fi
  echo "$file"
}

# voice OUT GAIN BARS...: the bars' notes end to end.
voice() {
  local out=$1 gain=$2 files=()
  shift 2
  for bar in "$@"; do
    for token in $bar; do files+=("$(note "${token%%:*}" "${token##*:}" "$gain")"); done
  done
  sox "${files[@]}" "$out"
}

voice "$work/melody.wav" -4 "${melody[@]}"
voice "$work/bass.wav" -6 "${bass[@]}"
sox "$work/bass.wav" "$work/bass_soft.wav" lowpass 700

# Shaker on every off-beat eighth.
sox -r "$rate" -c 1 -n -b 16 "$work/shake.wav" synth "${eighth}s" whitenoise gain -24 \
  highpass 5000 fade q 0.003 0.06 0.05
sox -r "$rate" -c 1 -n -b 16 "$work/rest.wav" trim 0 "${eighth}s"
shaker=()
for _ in $(seq 64); do shaker+=("$work/rest.wav" "$work/shake.wav"); done
sox "${shaker[@]}" "$work/shaker.wav"

sox -m "$work/melody.wav" "$work/bass_soft.wav" "$work/shaker.wav" "$work/round.wav"
total=$((eighth * 128))
sox "$work/round.wav" "$work/round.wav" "$work/two.wav" reverb 25 50 60
sox "$work/two.wav" "$take" trim "${total}s" "${total}s"
