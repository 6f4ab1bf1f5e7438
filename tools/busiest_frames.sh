#!/bin/bash
# The frame times of each cooking level while the player bot plays it, drawn
# at 768x1024 (SDL offscreen driver, software GL), for two builds of the
# runner side by side, the runs interleaved (before, after, before, ...):
#   tools/busiest_frames.sh BEFORE_RUNNER AFTER_RUNNER [OUT.md] [ROUNDS]
# writes OUT.md (default docs/busiest_frames.md): per level the worst p99 and
# the longest frame of each build over ROUNDS runs (default 3), in ms.
set -euo pipefail
before=$1 after=$2
out=${3:-docs/busiest_frames.md}
rounds=${4:-3}
export SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
seconds=(0 45 95 35 30 19)

# figures RUNNER LEVEL: "p99 longest" of one run, in ms
figures() {
  rm -rf "$work/data"
  "$1" --headless --size 768x1024 --fixed-dt 0.0166667 --seed 3 --autoplay --start-level "$2" \
    --seconds "${seconds[$2]}" --data-dir "$work/data" 2>/dev/null |
    sed -n 's/.*p99 \([0-9.]*\) ms, longest \([0-9.]*\) ms.*/\1 \2/p'
}

{
  echo "# Busiest frames of the cooking levels"
  echo
  echo "Written by tools/busiest_frames.sh on $(date -u +%Y-%m-%d) ($(nproc) cores,"
  echo "load average $(cut -d' ' -f1-3 /proc/loadavg) at the start: a shared machine, other"
  echo "builds running). Each level played by the bot, drawn at 768x1024 on software GL,"
  echo "$rounds interleaved runs a build; the worst p99 and the longest frame over the runs, in ms."
  echo
  echo "| level | p99 before | p99 after | longest before | longest after |"
  echo "|---|---|---|---|---|"
  for level in 1 2 3 4 5; do
    bp=0 bl=0 ap=0 al=0
    for ((r = 0; r < rounds; ++r)); do
      read -r p l < <(figures "$before" "$level")
      bp=$(awk -v a="$bp" -v b="$p" 'BEGIN { print (b > a ? b : a) }')
      bl=$(awk -v a="$bl" -v b="$l" 'BEGIN { print (b > a ? b : a) }')
      read -r p l < <(figures "$after" "$level")
      ap=$(awk -v a="$ap" -v b="$p" 'BEGIN { print (b > a ? b : a) }')
      al=$(awk -v a="$al" -v b="$l" 'BEGIN { print (b > a ? b : a) }')
    done
    echo "| $level | $bp | $ap | $bl | $al |"
  done
} >"$out"
cat "$out"
