#!/usr/bin/env bash
# The engine, the game, launch/ and the Android native sources built with
# clang against libc++ (the C++ library of the Android NDK, which lacks parts
# of libstdc++: from_chars for double, for one) and the NDK's default warning
# and hardening flags, warnings as errors; then every test run on that build.
# GoogleTest is built from Debian's source with libc++ first (Debian's own
# C++ libraries are built for libstdc++; so is its HTTP server library, so
# the tests that serve HTTP from the test process and the local promotion
# server are left to the normal build). The asset folder comes from a normal
# build. Usage: tools/android_libcxx_build.sh BUILD_DIR ASSET_DIR
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${1:?a build folder}
assets=${2:?the asset folder of a normal build (BUILD/assets_out)}
jobs=${CMAKE_BUILD_PARALLEL_LEVEL:-$(nproc)}
"$root/tools/android_packages.sh" libcxx

# The NDK's defaults for every compile (its toolchain file adds these).
# (Debian's RapidJSON 1.1.0 has member iterators that C++20 finds ambiguous
# to compare; the pinned RapidJSON of the Android build does not, hence the
# one warning taken out.)
ndk_flags="-stdlib=libc++ -Wformat -Werror=format-security -fstack-protector-strong \
-D_FORTIFY_SOURCE=2 -funwind-tables -fdata-sections -ffunction-sections \
-Wno-ambiguous-reversed-operator"
gtest=$build/gtest-libcxx
if [ ! -f "$gtest/lib/cmake/GTest/GTestConfig.cmake" ]; then
  cmake -S /usr/src/googletest -B "$build/gtest-build" -DCMAKE_C_COMPILER=clang \
    -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_CXX_FLAGS="-stdlib=libc++" \
    -DCMAKE_EXE_LINKER_FLAGS="-stdlib=libc++" -DCMAKE_SHARED_LINKER_FLAGS="-stdlib=libc++" \
    -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_INSTALL_PREFIX="$gtest" >/dev/null
  cmake --build "$build/gtest-build" -j "$jobs" >/dev/null
  cmake --install "$build/gtest-build" >/dev/null
fi
launcher=()
command -v ccache >/dev/null && launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache -DCMAKE_C_COMPILER_LAUNCHER=ccache)
cmake -S "$root" -B "$build/game" "${launcher[@]}" -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ \
  -DCMAKE_CXX_FLAGS="$ndk_flags" -DCMAKE_C_FLAGS="-Wformat -Werror=format-security" \
  -DCMAKE_EXE_LINKER_FLAGS="-stdlib=libc++" -DCMAKE_SHARED_LINKER_FLAGS="-stdlib=libc++" \
  -DCMAKE_PREFIX_PATH="$gtest" -DVZ_WERROR=ON -DVZ_BUILD_BENCH=OFF -DVZ_BUILD_ASSETS=OFF \
  -DVZ_LIBCXX_TESTS=ON -DVZ_ASSET_DIR="$assets" >/dev/null
cmake --build "$build/game" -j "$jobs" --target vzengine vzgame vzlaunch vizedavere \
  vizedavere_native libcxx_engine_tests libcxx_game_tests libcxx_launch_tests device_standin vizedavere_bridge_probe android_host_classes \
  jvm_bridge_classes
# Everything must have been built against libc++.
for binary in tests/android/libcxx_engine_tests android/libvizedavere_native.so; do
  if nm -C "$build/game/$binary" | grep -q 'std::__cxx11::'; then
    echo "FAILED: $binary holds libstdc++'s std::string"
    exit 1
  fi
done
export SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy
for layer in engine game launch; do
  (cd "$build/game/tests/android" && "./libcxx_${layer}_tests" --gtest_brief=1)
done
ctest --test-dir "$build/game" --output-on-failure -j "$jobs" --timeout 600 \
  -R '^(jvm_bridge|jni_exports|android_host_links|android_host_activity|android_jni_table|device_entry)$'
