#!/bin/bash
# Screenshots of every screen and popup at the tablet size and two phone
# sizes, and one contact sheet a size (ImageMagick's montage):
#   tools/contact_sheets.sh [BUILD_DIR] [OUT_DIR]
# writes OUT_DIR/<size>/<screen>.png and OUT_DIR/contact_<size>.png
# (defaults build and docs/screenshots). The runs are headless and seeded;
# the online ones use the local promotion server on a free loopback port.
set -euo pipefail
build=${1:-build}
out=${2:-docs/screenshots}
game="$build/runner/vizedavere"
server="$build/tools/promo_server/promo_server"
work=$(mktemp -d)
server_pid=""
cleanup() {
  [ -n "$server_pid" ] && kill "$server_pid" 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT
export SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy

port=$((20000 + RANDOM % 20000))
"$server" --port "$port" --root "$build/tools/promo_server/content" >"$work/server.log" 2>&1 &
server_pid=$!
sleep 0.5

# Window pixels (origin bottom left) of a design point of the stage, or of
# one kept at the bottom or top edge: pixel W H X Y [bottom|top]
pixel() {
  awk -v w="$1" -v h="$2" -v x="$3" -v y="$4" -v edge="${5:-}" 'BEGIN {
    m = w / 768 < h / 1024 ? w / 768 : h / 1024
    lift = (h - 1024 * m) / 2
    if (edge == "bottom") lift = 0
    if (edge == "top") lift = h - 1024 * m
    printf "%d %d\n", x * w / 768, lift + y * m }'
}

# run NAME SIZE SECONDS [runner args...]: one headless run.
run() {
  local name=$1 size=$2 seconds=$3
  shift 3
  rm -rf "$work/data-$name-$size"
  "$game" --headless --size "$size" --fixed-dt 0.0333333 --seed 3 --seconds "$seconds" \
    --data-dir "$work/data-$name-$size" "$@" >"$work/$name-$size.log" 2>&1 ||
    { echo "run $name at $size failed:"; tail -5 "$work/$name-$size.log"; exit 1; }
}

for size in 768x1024 720x1280 1080x2340; do
  w=${size%x*} h=${size#*x}
  dir="$out/$size"
  mkdir -p "$dir"
  online=(--online --promo-url "http://127.0.0.1:$port/")

  run title "$size" 17 --screenshot "$dir/title_loading.png@1" \
    --screenshot "$dir/title_ready.png@14.5" --screenshot "$dir/title_social_panel.png@16.8" \
    --script <(printf '15 down %s\n+0.05 up %s\n' "$(pixel "$w" "$h" 384 70 bottom)" \
      "$(pixel "$w" "$h" 384 70 bottom)")
  run title_exit "$size" 16.5 --screenshot "$dir/title_exit_question.png@16" \
    --script <(printf '15 key back\n')
  run gate "$size" 16.5 --screenshot "$dir/title_parents_gate.png@16.2" \
    --script <(printf '15 down %s\n+0.05 up %s\n' "$(pixel "$w" "$h" 690 955 top)" \
      "$(pixel "$w" "$h" 690 955 top)")
  run poster "$size" 15.5 "${online[@]}" --screenshot "$dir/title_poster.png@15"
  # The poster's close button (its picture is 720 x 940, the button at
  # (655, 885) of it), then the more-games button.
  m=$(awk -v w="$w" -v h="$h" 'BEGIN { print (w / 768 < h / 1024 ? w / 768 : h / 1024) }')
  close=$(awk -v w="$w" -v h="$h" -v m="$m" 'BEGIN {
    printf "%d %d", w / 2 + (655 - 360) * m, h / 2 + (885 - 470) * m }')
  run more_games "$size" 19 "${online[@]}" --screenshot "$dir/title_more_games.png@18.5" \
    --script <(printf '15 down %s\n+0.05 up %s\n16.5 down %s\n+0.05 up %s\n' "$close" "$close" \
      "$(pixel "$w" "$h" 68 70 bottom)" "$(pixel "$w" "$h" 68 70 bottom)")
  run level1 "$size" 49 --autoplay --screenshot "$dir/level1_story.png@17" \
    --screenshot "$dir/level1_step1_hint.png@21.8" --screenshot "$dir/level1_pour.png@25" \
    --screenshot "$dir/level1_macaroni.png@33.5" --screenshot "$dir/level1_boiling.png@38" \
    --screenshot "$dir/level1_done_banner_strip.png@48.2"
  # Level 2's Next shows a little later on the tall phone, whose longer drags
  # take the bot longer.
  l2done=92; [ "$size" = 1080x2340 ] && l2done=92.9
  run level2 "$size" 93.5 --autoplay --start-level 2 --screenshot "$dir/level2_story.png@2.5" \
    --screenshot "$dir/level2_step1_hint.png@6.5" --screenshot "$dir/level2_milk_pour.png@19" \
    --screenshot "$dir/level2_shaking.png@35.5" --screenshot "$dir/level2_stirring.png@60" \
    --screenshot "$dir/level2_grating.png@73" --screenshot "$dir/level2_done.png@$l2done"
  run level3 "$size" 33.5 --autoplay --start-level 3 --screenshot "$dir/level3_story.png@2.5" \
    --screenshot "$dir/level3_step1_hint.png@6.5" --screenshot "$dir/level3_cream_pour.png@10" \
    --screenshot "$dir/level3_spoon_hint.png@16.8" --screenshot "$dir/level3_mixing.png@20" \
    --screenshot "$dir/level3_breadcrumbs.png@28.3" --screenshot "$dir/level3_done.png@32.9"
  run level4 "$size" 30 --autoplay --start-level 4 --screenshot "$dir/level4_story.png@2.5" \
    --screenshot "$dir/level4_door_hint.png@5.8" --screenshot "$dir/level4_bowl_in.png@9.5" \
    --screenshot "$dir/level4_panel.png@14" --screenshot "$dir/level4_baking.png@21" \
    --screenshot "$dir/level4_done.png@29.5"
  run level1_exit "$size" 22.5 --autoplay --screenshot "$dir/level1_exit_question.png@22.3" \
    --script <(printf '22 key back\n')
  run level5 "$size" 19.5 --autoplay --start-level 5 --screenshot "$dir/level5_served.png@3.5" \
    --screenshot "$dir/level5_bites.png@7" --screenshot "$dir/level5_camera.png@15.2" \
    --screenshot "$dir/last_screen_poster.png@17.8" \
    --screenshot "$dir/last_screen_share_gate.png@18.8"

  shots=(title_loading title_ready title_social_panel title_exit_question title_parents_gate
    title_poster title_more_games level1_story level1_step1_hint level1_pour level1_macaroni
    level1_boiling level1_done_banner_strip level1_exit_question level2_story level2_step1_hint
    level2_milk_pour level2_shaking level2_stirring level2_grating level2_done level3_story
    level3_step1_hint level3_cream_pour level3_spoon_hint level3_mixing level3_breadcrumbs
    level3_done level4_story level4_door_hint level4_bowl_in level4_panel level4_baking
    level4_done level5_served level5_bites level5_camera last_screen_poster
    last_screen_share_gate)
  files=()
  for s in "${shots[@]}"; do files+=("$dir/$s.png"); done
  tile_h=$((360 * h / w))
  montage "${files[@]}" -tile 7x -geometry "360x${tile_h}+6+6" -background "#3B2A20" \
    "$out/contact_$size.png"
  echo "$out/contact_$size.png"
done

# The end of the game also at 1080x1920, the dish photo's other size.
dir="$out/1080x1920"
mkdir -p "$dir"
run level5 1080x1920 19.5 --autoplay --start-level 5 --screenshot "$dir/level5_served.png@3.5" \
  --screenshot "$dir/level5_bites.png@7" --screenshot "$dir/level5_camera.png@15.2" \
  --screenshot "$dir/last_screen_poster.png@17.8" \
  --screenshot "$dir/last_screen_share_gate.png@18.8"
