#!/usr/bin/env bash
# Packages the host app's manifest and resources with aapt against Debian's
# Android framework resources (android-framework-res), as the SDK's build
# would: a misspelt attribute, a resource the manifest names but no folder
# holds, or a bad value fails here. Debian's framework is API level 29; the
# few attributes and flags of later levels that the manifest uses are named
# below and taken out of a copy first (each checked to be there, so the list
# stays true). Usage: tools/android_aapt_check.sh ICON_RES_DIR WORK_DIR
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
icons=${1:?the launcher icons folder (BUILD/android_res)}
work=${2:?a work folder}
framework=/usr/share/android-framework-res/framework-res.apk
command -v aapt >/dev/null || { echo "FAILED: no aapt (apt-get install aapt)"; exit 1; }
[ -f "$framework" ] || { echo "FAILED: no $framework (apt-get install android-framework-res)"; exit 1; }
manifest=$root/android/app/src/main/AndroidManifest.xml
rm -rf "$work" && mkdir -p "$work"

# Newer than API level 29: attributes (whole) and configChanges flags.
newer_attributes=(enableOnBackInvokedCallback preferMinimalPostProcessing)
newer_flags=(fontWeightAdjustment grammaticalGender)
copy=$work/AndroidManifest.xml
# Gradle gives the package (namespace) and the application id.
sed -e 's/\${applicationId}/org.vizedavere.game/g' \
  -e 's/<manifest xmlns:android="\([^"]*\)"/<manifest xmlns:android="\1" package="org.vizedavere.game"/' \
  "$manifest" >"$copy"
for a in "${newer_attributes[@]}"; do
  grep -q "android:$a=" "$copy" || { echo "FAILED: the manifest no longer has $a: update this list"; exit 1; }
  sed -i "s/[[:space:]]*android:$a=\"[^\"]*\"//" "$copy"
done
for f in "${newer_flags[@]}"; do
  grep -q "configChanges=\"[^\"]*\b$f\b" "$copy" || { echo "FAILED: configChanges no longer has $f: update this list"; exit 1; }
  sed -i -E "s/(configChanges=\"[^\"]*)\b$f\|?/\1/; s/\|\"/\"/" "$copy"
done
# <property> (API level 31) is an element aapt of level 29 does not know.
sed -i '/<property/,/\/>/d' "$copy"

aapt package -f -M "$copy" -S "$root/android/app/src/main/res" -S "$icons" \
  -I "$framework" --min-sdk-version 23 --target-sdk-version 36 \
  --auto-add-overlay -F "$work/host.apk" 2>"$work/aapt.log" || {
  cat "$work/aapt.log"
  echo "FAILED: aapt refused the manifest or the resources"
  exit 1
}
# The packaged manifest holds what the device will read.
aapt dump xmltree "$work/host.apk" AndroidManifest.xml >"$work/manifest.txt"
for want in 'A: android:screenOrientation(0x0101001e)=(type 0x10)0x1' \
            'A: android:exported(0x01010010)=(type 0x12)0xffffffff' \
            'E: provider'; do
  grep -qF "$want" "$work/manifest.txt" || { echo "FAILED: the packaged manifest lacks '$want'"; exit 1; }
done
echo "aapt check passed"
