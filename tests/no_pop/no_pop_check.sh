#!/bin/bash
# Plays the game headless at 60 frames a second with the runner's frame-jump
# log and fails if any frame pops: more than 5 % of the screen jumping by a
# third of full brightness in one frame while still before and after.
#   no_pop_check.sh RUNNER PROMO_SERVER PROMO_CONTENT
# Runs, side by side: the bot through the whole game (every scene change,
# story, panel and the last screen); two monkeys on the title and the first
# level (exit questions, the social panel, the parents' gate, the drawer);
# a monkey online (the web poster and the more-games list).
set -euo pipefail
game=$1 server=$2 content=$3
limit=0.05
work=$(mktemp -d)
port=$((20000 + RANDOM % 20000))
"$server" --port "$port" --root "$content" >"$work/server.log" 2>&1 &
server_pid=$!
trap 'kill "$server_pid" 2>/dev/null; rm -rf "$work"' EXIT

# run NAME SECONDS [runner args...]
run() {
  local name=$1 seconds=$2
  shift 2
  "$game" --headless --size 384x512 --fixed-dt 0.0166667 --seed 3 --seconds "$seconds" \
    --data-dir "$work/data-$name" --frame-jumps "$work/$name.jumps" "$@" \
    >"$work/$name.log" 2>&1 || { echo "$name: the run failed"; tail -5 "$work/$name.log"; return 1; }
}

names=(game monkey11 monkey12 online)
run game 236 --autoplay &
run monkey11 70 --monkey 11 &
run monkey12 70 --monkey 12 &
sleep 0.5
run online 60 --online --promo-url "http://127.0.0.1:$port/" --monkey 13 &
failed=0
for job in $(jobs -p); do
  [ "$job" = "$server_pid" ] && continue
  wait "$job" || failed=1
done
[ "$failed" = 0 ] || exit 1

for name in "${names[@]}"; do
  worst=$(awk 'BEGIN { m = 0 } $2 > m { m = $2; t = $1 } END { printf "%.4f at %.3f s", m, t }' \
    "$work/$name.jumps")
  echo "$name: largest pop $worst"
  pops=$(awk -v limit="$limit" '$2 > limit' "$work/$name.jumps")
  if [ -n "$pops" ]; then
    echo "$name: frames that popped (game time, share of the screen):"
    echo "$pops"
    failed=1
  fi
done
exit "$failed"
