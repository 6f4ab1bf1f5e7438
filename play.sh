#!/usr/bin/env bash
# Sets everything up on a fresh Debian machine, builds, and opens the game in a window.
set -euo pipefail
root=$(cd "$(dirname "$0")" && pwd)
"$root/tools/setup.sh" "$root/build"
exec "$root/build/runner/vizedavere" "$@"
