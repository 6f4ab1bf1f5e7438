#!/usr/bin/env bash
# Sets everything up on a fresh Debian machine, builds, and runs every test.
# Usage: ./test.sh [BUILD_DIR] [cmake args...]
set -euo pipefail
root=$(cd "$(dirname "$0")" && pwd)
build=${1:-$root/build}
shift || true
"$root/tools/setup.sh" "$build" "$@"
export SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy
ctest --test-dir "$build" --output-on-failure -j "$(nproc)" --timeout 600
