#!/usr/bin/env bash
# Writes one particle effect in the particle-designer plist format:
#   make_plist.sh DEFAULTS EFFECT EMBEDDED_PNG_DIR OUT.plist
# DEFAULTS and EFFECT hold "key value..." lines; the effect's lines override
# the defaults. Four-part colours ("startColor r g b a") and pairs
# ("gravity x y", "sourcePosition x y", "sourcePositionVariance x y") expand to
# the plist's own keys. "embedTexture NAME.png" stores that PNG (from
# EMBEDDED_PNG_DIR) gzipped and base64-coded in textureImageData, so the effect
# needs no texture file.
set -euo pipefail
defaults=$1
effect=$2
embedded_dir=$3
out=$4

declare -A value
order=()
set_key() {
  [ -n "${value[$1]+set}" ] || order+=("$1")
  value[$1]=$2
}

read_file() {
  local key rest
  while read -r key rest || [ -n "$key" ]; do
    case $key in '' | '#'*) continue ;; esac
    # shellcheck disable=SC2086
    set -- $rest
    case $key in
      startColor | startColorVariance | finishColor | finishColorVariance)
        [ $# -eq 4 ] || { echo "make_plist: $key needs r g b a in $effect" >&2; exit 1; }
        set_key "${key}Red" "$1"; set_key "${key}Green" "$2"
        set_key "${key}Blue" "$3"; set_key "${key}Alpha" "$4" ;;
      gravity | sourcePosition | sourcePositionVariance)
        [ $# -eq 2 ] || { echo "make_plist: $key needs x y in $effect" >&2; exit 1; }
        set_key "${key}x" "$1"; set_key "${key}y" "$2" ;;
      embedTexture)
        [ -s "$embedded_dir/$1" ] || { echo "make_plist: no embedded texture $1" >&2; exit 1; }
        set_key textureFileName "$1"
        set_key textureImageData "$(gzip -9nc "$embedded_dir/$1" | base64 -w0)" ;;
      *) set_key "$key" "$rest" ;;
    esac
  done <"$1"
}

read_file "$defaults"
read_file "$effect"
value[configName]=$(basename "$out" .plist)

{
  echo '<?xml version="1.0" encoding="UTF-8"?>'
  echo '<plist version="1.0">'
  echo '<dict>'
  for key in $(printf '%s\n' "${order[@]}" configName | LC_ALL=C sort -u); do
    v=${value[$key]}
    printf '\t<key>%s</key>\n' "$key"
    case $key in
      blendFuncSource | blendFuncDestination) printf '\t<integer>%s</integer>\n' "$v" ;;
      textureFileName | textureImageData | configName) printf '\t<string>%s</string>\n' "$v" ;;
      *)
        [[ $v =~ ^-?[0-9]+(\.[0-9]+)?$ ]] || { echo "make_plist: $key is not a number in $effect" >&2; exit 1; }
        printf '\t<real>%s</real>\n' "$v" ;;
    esac
  done
  echo '</dict>'
  echo '</plist>'
} >"$out.tmp"
mv "$out.tmp" "$out"
