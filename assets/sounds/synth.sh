#!/usr/bin/env bash
# Makes one sound of the pack: synth.sh OUT.mp3 LINE_FILE
# LINE_FILE holds the body of one line of sounds.recipe: a helper below and its
# arguments. The helper writes a raw take to "$take"; every take is then
# brought to the same loudness and encoded with lame, so no sound is much
# louder than the rest.
set -euo pipefail
out=$1
body=$(cat "$2")
here=$(cd "$(dirname "$0")" && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
take=$work/take.wav
rate=44100
# Repeatable: the same recipe makes the same sound on every build.
sox() { command sox -R "$@"; }
export -f sox
kbps=64
target_rms_db=-18
peak_db=-1

# sox_n ARGS: a take made from nothing by sox (synth, effects), mono 16 bit.
sox_n() { sox -r $rate -c 1 -n -b 16 "$take" "$@" gain -3; }

# mix "sox_n args" "sox_n args" ...: several layers summed into one take.
mix() {
  local layers=() i=0
  for layer in "$@"; do
    i=$((i + 1))
    sox -r $rate -c 1 -n -b 16 "$work/layer$i.wav" $layer gain -3
    layers+=("$work/layer$i.wav")
  done
  if [ $i -eq 1 ]; then cp "${layers[0]}" "$take"; else sox -m "${layers[@]}" "$take"; fi
}

# loop SECONDS CROSSFADE "LAYER" ...: a take that loops without a seam. Each
# layer is a sox generator with its effects ("brownnoise lowpass 900"), made
# SECONDS+CROSSFADE long; the layers are summed and the extra tail is folded
# over the head, so the last sample leads straight into the first.
loop() {
  local len=$1 xf=$2
  shift 2
  local full layers=() i=0
  full=$(awk "BEGIN{print $len + $xf}")
  for layer in "$@"; do
    i=$((i + 1))
    sox -r $rate -c 1 -n -b 16 "$work/full$i.wav" synth "$full" $layer
    layers+=("$work/full$i.wav")
  done
  if [ $i -eq 1 ]; then cp "${layers[0]}" "$work/full.wav"; else sox -m "${layers[@]}" "$work/full.wav"; fi
  sox "$work/full.wav" "$work/head.wav" trim 0 "$xf" fade h "$xf"
  sox "$work/full.wav" "$work/body.wav" trim "$xf" "$(awk "BEGIN{print $len - $xf}")"
  sox "$work/full.wav" "$work/tail.wav" trim "$len" "$xf" fade h 0 "$xf" "$xf"
  sox -m "$work/head.wav" "$work/tail.wav" "$work/seam.wav"
  # The encoder cannot know that the end runs on into the start; 4 ms fades at
  # the two ends keep its ringing there from becoming a click.
  sox "$work/seam.wav" "$work/body.wav" "$take" fade q 0.004 -0 0.004
  kbps=96
}

# speak "TEXT": a clear, friendly voice: festival's US English HTS voice (slt),
# spoken a tenth slower for young listeners. Only gentle processing follows:
# the rumble below the voice is cut and the silence after the words trimmed.
# No pitch shift (it smears the words), and the voice's own short lead-in
# stays (cutting into it clips the first sound of a word said on its own).
# The HTS voice is parametric and makes the same take on every build.
speak() {
  printf '%s' "$1" >"$work/line.txt"
  text2wave -eval '(voice_cmu_us_slt_arctic_hts)' \
    -eval "(set! hts_engine_params (append hts_engine_params (list '(\"-r\" 0.9))))" \
    "$work/line.txt" -o "$work/voice.wav" >/dev/null
  sox "$work/voice.wav" -r $rate -c 1 -b 16 "$take" gain -3 highpass 80 \
    reverse silence 1 0.02 0.2% reverse pad 0 0.1
  kbps=64
}

# music SCRIPT: the tune made by a script of this folder; music sits below the
# effects and gets a higher bit rate.
music() {
  bash "$here/$1" "$take" "$rate" "$work"
  target_rms_db=-22
  kbps=80
}

eval "$body"
[ -s "$take" ] || { echo "synth: no sound made for $out" >&2; exit 1; }

# Same loudness for all: gain to the target RMS, never above the peak ceiling.
read -r rms_db peak <<<"$(sox "$take" -n stats 2>&1 |
  awk '/^RMS lev dB/{r=$4} /^Pk lev dB/{p=$4} END{print r, p}')"
gain=$(awk -v r="$rms_db" -v p="$peak" -v t=$target_rms_db -v c=$peak_db \
  'BEGIN{g=t-r; if (p+g>c) g=c-p; printf "%.2f", g}')
sox "$take" "$work/level.wav" gain "$gain"

# lame writes the encoder delay into its header, so a gapless decoder plays a
# loop sample-exact; mono at a modest bit rate keeps the pack small.
lame --quiet -m m -b "$kbps" "$work/level.wav" "$out.tmp"
mv "$out.tmp" "$out"
