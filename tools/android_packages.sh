#!/usr/bin/env bash
# Installs the Debian packages the Android checks need (the ones that run
# without the SDK), when they are missing. Usage: tools/android_packages.sh
# [libcxx] [aapt] [arm64]  (none given: all)
#   libcxx  clang's libc++, for the build with the NDK's C++ library
#   aapt    aapt and Android's framework resources, to package the manifest
#   arm64   the aarch64 cross toolchain, arm64 libraries and qemu-user
set -euo pipefail
groups=("$@")
[ ${#groups[@]} -gt 0 ] || groups=(libcxx aapt arm64)
packages=()
foreign=false
for g in "${groups[@]}"; do
  case $g in
    libcxx) packages+=(clang libc++-14-dev libc++abi-14-dev googletest) ;;
    aapt) packages+=(aapt android-framework-res) ;;
    arm64)
      foreign=true
      # libsdl2-mixer-dev:arm64 cannot be installed beside the amd64 one (its
      # fluidsynth wants arm64 jack); the runtime library is enough, with the
      # headers of the amd64 package.
      packages+=(g++-aarch64-linux-gnu qemu-user libsdl2-dev:arm64 libsdl2-mixer-2.0-0:arm64
        libsdl2-ttf-dev:arm64 libgles-dev:arm64 libegl-dev:arm64 libcurl4-openssl-dev:arm64
        libpugixml-dev:arm64 libpng-dev:arm64 libjpeg62-turbo-dev:arm64 zlib1g-dev:arm64
        libgtest-dev:arm64 libgmock-dev:arm64 libsdl2-mixer-dev)
      ;;
    *) echo "android_packages: unknown group '$g'" >&2; exit 1 ;;
  esac
done
sudo_cmd=()
[ "$(id -u)" -eq 0 ] || sudo_cmd=(sudo)
updated=false
if $foreign && ! dpkg --print-foreign-architectures | grep -qx arm64; then
  "${sudo_cmd[@]}" dpkg --add-architecture arm64
  updated=true
fi
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ] || $updated; then
  echo "android_packages: installing ${missing[*]}"
  "${sudo_cmd[@]}" apt-get update -qq
  [ ${#missing[@]} -eq 0 ] || DEBIAN_FRONTEND=noninteractive "${sudo_cmd[@]}" \
    apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi
