#!/usr/bin/env bash
# Puts the sources of the Android build's libraries into android/third_party.
# Each is pinned to a commit (tags can move); after the clone the checkout is
# verified with `git rev-parse HEAD`, and a folder that is not exactly that
# commit, fully checked out (an interrupted or partial clone, local changes),
# is fetched again. Only the submodules the build uses are checked out: their
# commits are pinned by the library's own commit. Anything that is not a git
# checkout is listed in third_party.sha256 beside this script and verified.
# Needs git and the network.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
mkdir -p "$here/third_party"
cd "$here/third_party"

# folder  commit (the tag it is)  repository  submodules the build uses
libraries=(
  "SDL            c98c4fbff6d8f3016a3ce6685bf8f43433c3efcc  https://github.com/libsdl-org/SDL.git            -"
  "SDL_mixer      a37e09f85d321a13dfcf0d4432827ee09beeb623  https://github.com/libsdl-org/SDL_mixer.git      -"
  "SDL_ttf        4a318f8dfaa1bb6f10e0c5e54052e25d3c7f3440  https://github.com/libsdl-org/SDL_ttf.git        external/freetype"
  "curl           7eb8c048470ed2cc14dca75be9c1cdae7ac8498b  https://github.com/curl/curl.git                 -"
  "mbedtls        107ea89daaefb9867ea9121002fbbdf926780e98  https://github.com/Mbed-TLS/mbedtls.git          framework"
  "libpng         f5e92d76973a7a53f517579bc95d61483bf108c0  https://github.com/pnggroup/libpng.git           -"
  "libjpeg-turbo  f29eda648547b36aa594c4116c7764a6c8a079b9  https://github.com/libjpeg-turbo/libjpeg-turbo.git -"
  "pugixml        db78afc2b7d8f043b4bc6b185635d949ea2ed2a8  https://github.com/zeux/pugixml.git              -"
  "rapidjson      24b5e7a8b27f42fa16b96fc70aade9106cf7102f  https://github.com/Tencent/rapidjson.git         -"
)
# Tags of the commits above: SDL release-2.30.9, SDL_mixer release-2.8.0,
# SDL_ttf release-2.22.0, curl curl-8_10_1, mbedtls v3.6.2, libpng v1.6.44,
# libjpeg-turbo 3.0.4, pugixml v1.14; rapidjson has no release this recent,
# so the master commit of 2025-02-05.

# True when $1 is a complete checkout of commit $2 with submodules $3 at the
# commits it records.
complete() {
  local folder=$1 commit=$2 submodules=$3
  [ -d "$folder/.git" ] || return 1
  [ "$(git -C "$folder" rev-parse HEAD 2>/dev/null)" = "$commit" ] || return 1
  # A partial ("promisor") clone fetches objects later, from the network, and
  # an interrupted one leaves files out: both show here.
  [ -z "$(git -C "$folder" config --get remote.origin.promisor 2>/dev/null)" ] || return 1
  [ -z "$(git -C "$folder" status --porcelain --untracked-files=no 2>/dev/null)" ] || return 1
  if [ "$submodules" != "-" ]; then
    local sub status
    for sub in ${submodules//,/ }; do
      status=$(git -C "$folder" submodule status -- "$sub" 2>/dev/null) || return 1
      # " <commit> path": checked out at the recorded commit, no local change.
      [ "${status:0:1}" = " " ] || return 1
    done
  fi
}

for line in "${libraries[@]}"; do
  read -r folder commit repository submodules <<<"$line"
  if [[ ! $commit =~ ^[0-9a-f]{40}$ ]]; then
    echo "fetch_third_party: '$commit' for $folder is not a 40-hex commit" >&2
    exit 1
  fi
  if complete "$folder" "$commit" "$submodules"; then
    echo "third_party/$folder is at $commit"
    continue
  fi
  if [ -e "$folder" ]; then
    echo "third_party/$folder is not a complete checkout of $commit: fetching it again"
    rm -rf "$folder"
  fi
  tmp="$folder.partial"
  rm -rf "$tmp"
  git init -q "$tmp"
  git -C "$tmp" remote add origin "$repository"
  git -C "$tmp" fetch -q --depth 1 origin "$commit"
  git -C "$tmp" -c advice.detachedHead=false checkout -q FETCH_HEAD
  if [ "$submodules" != "-" ]; then
    git -C "$tmp" submodule update -q --init --depth 1 -- ${submodules//,/ }
  fi
  if [ "$(git -C "$tmp" rev-parse HEAD)" != "$commit" ]; then
    echo "fetch_third_party: $repository gave $(git -C "$tmp" rev-parse HEAD), not $commit" >&2
    exit 1
  fi
  mv "$tmp" "$folder"  # only a finished checkout takes the folder's name
  complete "$folder" "$commit" "$submodules" || {
    echo "fetch_third_party: third_party/$folder is incomplete after the fetch" >&2
    exit 1
  }
  echo "third_party/$folder fetched at $commit"
done

# Files that are not git checkouts (none today) are listed with their SHA-256
# in third_party.sha256 ("<hash>  <path under third_party>") and verified.
sums="$here/third_party.sha256"
if [ -s "$sums" ] && grep -qv '^#' "$sums"; then
  grep -v '^#' "$sums" | sha256sum --check --strict --quiet
fi
