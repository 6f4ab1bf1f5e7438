#!/usr/bin/env bash
# One-time and incremental set-up: installs the Debian packages that are
# missing, configures and builds. Usage: tools/setup.sh [BUILD_DIR] [cmake args...]
# (VZ_BUILD_TARGETS="a b" builds only those targets)
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-$root/build}
shift || true

packages=(
  build-essential cmake pkg-config ccache python3
  libsdl2-dev libsdl2-mixer-dev libsdl2-ttf-dev libgles-dev libegl-dev
  libgl1-mesa-dri libegl-mesa0
  rapidjson-dev libcurl4-openssl-dev libpugixml-dev libpng-dev libjpeg62-turbo-dev zlib1g-dev
  libgtest-dev libgmock-dev libbenchmark-dev libcpp-httplib-dev clang libclang-rt-14-dev
  librsvg2-bin sox libsox-fmt-mp3 lame espeak-ng fonts-quicksand imagemagick
  festival festvox-us-slt-hts pocketsphinx pocketsphinx-en-us
  openjdk-17-jdk-headless xvfb xauth
)
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  echo "setup: installing ${missing[*]}"
  sudo_cmd=""
  [ "$(id -u)" -eq 0 ] || sudo_cmd="sudo"
  $sudo_cmd apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $sudo_cmd apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi

launcher=()
command -v ccache >/dev/null && launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache -DCMAKE_C_COMPILER_LAUNCHER=ccache)
cmake -S "$root" -B "$build" "${launcher[@]}" "$@" >/dev/null
# VZ_BUILD_TARGETS (space separated) builds only those targets.
targets=()
[ -z "${VZ_BUILD_TARGETS:-}" ] || read -r -a targets <<<"--target $VZ_BUILD_TARGETS"
cmake --build "$build" -j "${CMAKE_BUILD_PARALLEL_LEVEL:-$(nproc)}" "${targets[@]}"
