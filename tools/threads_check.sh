#!/usr/bin/env bash
# Builds the engine and game tests with ThreadSanitizer and runs the tests of
# the code that crosses threads: the HTTP client's worker, the host's
# callbacks, the picture decoder's worker (alone, and under the title's
# promotion), the texture cache's pictures decoded by the worker pool and the
# background picture saver (with the screens that use it).
# Usage: tools/threads_check.sh [BUILD_DIR]
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-$root/build-tsan}
VZ_BUILD_TARGETS="engine_tests game_tests assets" "$root/tools/setup.sh" "$build" \
  -DVZ_WERROR=ON -DVZ_TSAN=ON -DVZ_BUILD_BENCH=OFF -DCMAKE_BUILD_TYPE=Debug
export SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy TSAN_OPTIONS="halt_on_error=1:second_deadlock_stack=1:suppressions=$root/tools/tsan.supp"
ctest --test-dir "$build" --output-on-failure -j "$(nproc)" --timeout 600 \
  -R '^(HttpClientTest|WhileInScene|HostCallbacksTest|ImageSaverTest|PictureDecoder|Pictures/PictureBombs|PictureDecoding)\.'
# The screens run on their own, after the HTTP client's timed tests, so that
# their load does not slow those.
ctest --test-dir "$build" --output-on-failure -j "$(nproc)" --timeout 600 -R '^(Level5|Last)\.'
