#!/usr/bin/env bash
# Builds libpng and libjpeg-turbo from Debian's source packages with the fuzz
# build's instrumentation (coverage, AddressSanitizer, UndefinedBehavior-
# Sanitizer), so that the PNG and JPEG targets see inside the decoders
# instead of only the game's side of them. Called by tools/fuzz.sh when
# VZ_FUZZ_CODECS=source; prints the CMake arguments that use the result.
#
# The sources come through apt-get from the archives this machine's own
# package sources name (as deb-src entries of a private list, so nothing of
# the machine's apt set-up changes): the version installed here, else the
# newest the archive still holds.
#
# Usage: tools/fuzz_codecs.sh DIR   (DIR/src, DIR/build, DIR/prefix)
set -euo pipefail
dir=${1:?usage: tools/fuzz_codecs.sh DIR}
mkdir -p "$dir/src" "$dir/apt/lists/partial" "$dir/apt/cache/archives/partial"
prefix="$dir/prefix"
flags="-g -O2 -fno-omit-frame-pointer -fsanitize=fuzzer-no-link,address,undefined -fno-sanitize-recover=undefined"

if [ ! -f "$prefix/.built" ]; then
  # deb-src entries for every deb entry of the machine's sources.
  list="$dir/apt/sources.list"
  : >"$list"
  for f in /etc/apt/sources.list /etc/apt/sources.list.d/*.list; do
    [ -f "$f" ] && sed -n 's/^deb \(\[[^]]*\] \)\{0,1\}/deb-src /p' "$f" >>"$list"
  done
  for f in /etc/apt/sources.list.d/*.sources; do
    [ -f "$f" ] || continue
    awk 'BEGIN { RS = ""; FS = "\n" }
      /(^|\n)Types:[^\n]*deb/ {
        uris = ""; suites = ""; comps = ""
        for (i = 1; i <= NF; i++) {
          if ($i ~ /^URIs:/) uris = substr($i, 6)
          if ($i ~ /^Suites:/) suites = substr($i, 8)
          if ($i ~ /^Components:/) comps = substr($i, 12)
        }
        n = split(uris, u, " "); m = split(suites, s, " ")
        for (a = 1; a <= n; a++) for (b = 1; b <= m; b++) print "deb-src " u[a] " " s[b] " " comps
      }' "$f" >>"$list"
  done
  apt=(-o "Dir::Etc::SourceList=$list" -o "Dir::Etc::SourceParts=/nonexistent"
    -o "Dir::State::Lists=$dir/apt/lists" -o "Dir::Cache=$dir/apt/cache")
  apt-get "${apt[@]}" update -qq >&2
  fetch() {  # source package, binary package installed here
    local source=$1 binary=$2 installed versions
    installed=$(dpkg-query -W -f='${source:Version}' "$binary" 2>/dev/null || true)
    versions=$(apt-cache "${apt[@]}" showsrc "$source" | sed -n 's/^Version: //p' | sort -rV)
    for v in $installed $versions; do
      rm -rf "$dir/src/$source"
      mkdir -p "$dir/src/$source"
      if (cd "$dir/src/$source" && apt-get "${apt[@]}" source -qq "$source=$v" >&2 2>/dev/null); then
        find "$dir/src/$source" -mindepth 1 -maxdepth 1 -type d | head -1
        return 0
      fi
    done
    echo "fuzz_codecs: no source of $source could be fetched" >&2
    return 1
  }
  png_src=$(fetch libpng1.6 libpng16-16)
  jpeg_src=$(fetch libjpeg-turbo libjpeg62-turbo)
  common=(-DCMAKE_C_COMPILER=clang -DCMAKE_C_FLAGS="$flags" -DCMAKE_BUILD_TYPE=None
    -DCMAKE_INSTALL_PREFIX="$prefix" -DCMAKE_POSITION_INDEPENDENT_CODE=ON)
  cmake -S "$jpeg_src" -B "$dir/build/jpeg" "${common[@]}" -DENABLE_SHARED=OFF -DENABLE_STATIC=ON \
    -DWITH_SIMD=OFF -DWITH_TURBOJPEG=OFF -DCMAKE_INSTALL_LIBDIR="$prefix/lib" >/dev/null
  cmake --build "$dir/build/jpeg" -j "$(nproc)" --target install >/dev/null
  cmake -S "$png_src" -B "$dir/build/png" "${common[@]}" -DPNG_SHARED=OFF -DPNG_STATIC=ON \
    -DPNG_TESTS=OFF -DPNG_EXECUTABLES=OFF -DPNG_HARDWARE_OPTIMIZATIONS=OFF \
    -DCMAKE_INSTALL_LIBDIR="$prefix/lib" >/dev/null
  cmake --build "$dir/build/png" -j "$(nproc)" --target install >/dev/null
  touch "$prefix/.built"
fi
echo "-DPNG_LIBRARY=$prefix/lib/libpng16.a -DPNG_PNG_INCLUDE_DIR=$prefix/include" \
  "-DJPEG_LIBRARY=$prefix/lib/libjpeg.a -DJPEG_INCLUDE_DIR=$prefix/include"
