#!/usr/bin/env bash
# Every native source (engine/, game/, launch/, the runner and android/)
# cross-compiled for aarch64 with Debian's cross toolchain and arm64
# libraries, warnings as errors. With "test", the engine, game and launch
# tests then run under qemu-user, those that draw counted apart (no GL for
# arm64 here). Not yet in CI: under qemu-user some tests spin at 100% CPU
# and never end (SDL's audio and event start-up, a particle texture test),
# which needs a look on real arm64 hardware first.
# Usage: tools/arm64_check.sh BUILD_DIR ASSET_DIR [build-only|test]
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${1:?a build folder}
assets=${2:?the asset folder of a normal build (BUILD/assets_out)}
mode=${3:-build-only}
jobs=${CMAKE_BUILD_PARALLEL_LEVEL:-$(nproc)}
"$root/tools/android_packages.sh" arm64
mkdir -p "$build/pkgconfig"
# SDL2_mixer's arm64 development package cannot be installed beside the
# amd64 one (tools/android_packages.sh): its runtime library and the amd64
# package's headers, described here.
cat >"$build/pkgconfig/SDL2_mixer.pc" <<PC
libdir=/usr/lib/aarch64-linux-gnu
Name: SDL2_mixer
Description: SDL2_mixer for arm64 (runtime library, shared headers)
Version: 2.6.2
Requires: sdl2
Libs: -l:libSDL2_mixer-2.0.so.0
Cflags: -I/usr/include/SDL2
PC
export PKG_CONFIG_LIBDIR="$build/pkgconfig:/usr/lib/aarch64-linux-gnu/pkgconfig:/usr/share/pkgconfig"
launcher=()
command -v ccache >/dev/null && launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache -DCMAKE_C_COMPILER_LAUNCHER=ccache)
cmake -S "$root" -B "$build/game" "${launcher[@]}" \
  -DCMAKE_TOOLCHAIN_FILE="$root/cmake/Arm64CrossToolchain.cmake" -DVZ_WERROR=ON \
  -DVZ_BUILD_BENCH=OFF -DVZ_BUILD_ASSETS=OFF -DVZ_ASSET_DIR="$assets" >/dev/null
cmake --build "$build/game" -j "$jobs"
for lib in "$build"/game/android/libvizedavere_native.so; do
  [ -f "$lib" ] || { echo "FAILED: the Android native sources were not built"; exit 1; }
done
[ "$mode" = "build-only" ] && { echo "arm64 build passed"; exit 0; }

# No GL for arm64 here (and SDL's offscreen driver spins under qemu looking
# for it): SDL's dummy video driver, so every test that draws stops at once
# on "no GL context" and is counted as such; any other failure fails.
export SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy QEMU_LD_PREFIX=/usr/aarch64-linux-gnu
# Tests that start the (arm64) runner as a child process need binfmt_misc,
# which a container may not have: they are left to the native build.
skip='*RunnerRoundtrip*:*AutoplayRun*:*RunProcess*'
pids=()
for t in engine_tests game_tests launch_tests; do
  (cd "$build/game/tests" && timeout -s KILL 1500 qemu-aarch64 -L /usr/aarch64-linux-gnu "./$t" \
     --gtest_filter="-$skip" --gtest_output="xml:$build/$t.xml" >"$build/$t.log" 2>&1) &
  pids+=($!)
done
for pid in "${pids[@]}"; do wait "$pid" || true; done
python3 - "$build" <<'PY'
import sys, xml.etree.ElementTree as ET
build = sys.argv[1]
bad = 0
for t in ("engine_tests", "game_tests", "launch_tests"):
    try:
        root = ET.parse("%s/%s.xml" % (build, t)).getroot()
    except (OSError, ET.ParseError):
        print("FAILED: %s did not finish under qemu (see %s/%s.log)" % (t, build, t))
        bad += 1
        continue
    passed = drawing = 0
    for case in root.iter("testcase"):
        failures = case.findall("failure")
        if not failures:
            passed += case.get("result", "completed") == "completed"
        elif all("no GL context" in (f.get("message") or "") for f in failures):
            drawing += 1
        else:
            print("FAILED: %s %s.%s" % (t, case.get("classname"), case.get("name")))
            bad += 1
    print("%s under qemu-aarch64: %d passed, %d draw (no GL here)" % (t, passed, drawing))
if bad:
    sys.exit(1)
print("arm64 tests passed")
PY
