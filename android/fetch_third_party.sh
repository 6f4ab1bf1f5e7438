#!/usr/bin/env bash
# Puts the sources of the Android build's libraries into android/third_party
# (once; a folder already there is left alone). Needs git and the network.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
mkdir -p "$here/third_party"
cd "$here/third_party"

# folder  tag  repository
libraries=(
  "SDL            release-2.30.9   https://github.com/libsdl-org/SDL.git"
  "SDL_mixer      release-2.8.0    https://github.com/libsdl-org/SDL_mixer.git"
  "SDL_ttf        release-2.22.0   https://github.com/libsdl-org/SDL_ttf.git"
  "curl           curl-8_10_1      https://github.com/curl/curl.git"
  "mbedtls        v3.6.2           https://github.com/Mbed-TLS/mbedtls.git"
  "libpng         v1.6.44          https://github.com/pnggroup/libpng.git"
  "libjpeg-turbo  3.0.4            https://github.com/libjpeg-turbo/libjpeg-turbo.git"
  "pugixml        v1.14            https://github.com/zeux/pugixml.git"
  "rapidjson      master           https://github.com/Tencent/rapidjson.git"
)
for line in "${libraries[@]}"; do
  read -r folder tag repository <<<"$line"
  if [ -d "$folder" ]; then
    echo "third_party/$folder is there"
    continue
  fi
  git clone --depth 1 --branch "$tag" --recurse-submodules --shallow-submodules "$repository" "$folder"
done
