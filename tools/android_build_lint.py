#!/usr/bin/env python3
"""Checks the Android build files for what the first device build needs and
no desktop build would notice: SDL's HIDAPI native side compiled, every
third-party source pinned to a 40-hex commit, native libraries aligned for
16 KB pages, the toolchain forwarded to the external project, the store's
target level, the release settings without working-looking defaults, and
configuration changes the game handles itself.

Usage: android_build_lint.py REPO_ROOT
"""
import re
import sys
from pathlib import Path

TARGET_SDK = 36        # what the store asks of new apps and updates
MIN_AGP = (8, 13, 0)   # the first plugin with API level 36 and 16 KB packaging


def main():
    root = Path(sys.argv[1])
    deps = (root / "cmake/AndroidDependencies.cmake").read_text()
    fetch = (root / "android/fetch_third_party.sh").read_text()
    app = (root / "android/app/build.gradle").read_text()
    top = (root / "android/build.gradle").read_text()
    props = (root / "android/gradle.properties").read_text()
    manifest = (root / "android/app/src/main/AndroidManifest.xml").read_text()
    failures = []

    def need(ok, what):
        if not ok:
            failures.append(what)

    def cache(name):
        m = re.search(r"set\(%s\s+(\S+)\s+CACHE" % re.escape(name), deps)
        return m.group(1) if m else None

    # SDL's Java side always calls into its HIDAPI native side.
    need(cache("SDL_HIDAPI") == "ON", "SDL_HIDAPI must be ON (SDL's HIDDeviceManager calls it)")
    # Options that the pinned SDL_mixer does not have are silently ignored.
    need("SDL2MIXER_MP3_DRMP3" not in deps, "SDL2MIXER_MP3_DRMP3 is no option of SDL_mixer 2.8")
    need(cache("SDL2MIXER_MP3_MINIMP3") == "ON", "SDL2_mixer needs SDL2MIXER_MP3_MINIMP3 ON")

    # 16 KB pages.
    need(re.search(r"add_link_options\([^)]*max-page-size=\$\{VZ_ANDROID_PAGE_SIZE\}", deps)
         and "set(VZ_ANDROID_PAGE_SIZE 16384)" in deps,
         "every native library must link with -z max-page-size=16384")
    need(deps.find("add_link_options(") < deps.find("add_subdirectory("),
         "the page-size link option must come before the libraries are added")
    need("ANDROID_SUPPORT_FLEXIBLE_PAGE_SIZES=ON" in app,
         "Gradle must pass -DANDROID_SUPPORT_FLEXIBLE_PAGE_SIZES=ON")
    need(re.search(r"useLegacyPackaging\s+false", app),
         "jniLibs must stay uncompressed (useLegacyPackaging false)")

    # The external project gets the whole toolchain.
    m = re.search(r"foreach\(var ([^)]*)\)", deps)
    forwarded = set(m.group(1).split()) if m else set()
    for var in ("CMAKE_TOOLCHAIN_FILE", "CMAKE_MAKE_PROGRAM", "CMAKE_C_COMPILER",
                "ANDROID_ABI", "ANDROID_PLATFORM", "ANDROID_NDK", "ANDROID_STL"):
        need(var in forwarded, "the external projects are not handed " + var)
    need("CMAKE_CACHE_ARGS ${vz_forwarded_toolchain}" in deps and "CMAKE_GENERATOR" in deps,
         "ExternalProject_Add must take the forwarded toolchain and the generator")

    # Pinned sources.
    entries = re.findall(r'^\s+"(\S+)\s+(\S+)\s+(\S+)\s+(\S+)"$', fetch, re.M)
    need(len(entries) >= 9, "fetch_third_party.sh lists fewer libraries than the build uses")
    for folder, commit, _, _ in entries:
        need(re.fullmatch(r"[0-9a-f]{40}", commit), "%s is pinned to '%s', not a commit" % (folder, commit))
        need(("${vz_third_party}/%s" % folder) in deps or folder in deps,
             "%s is fetched but the build does not use it" % folder)
    need("--recurse-submodules" not in fetch, "only the submodules the build uses may be fetched")
    need("rev-parse HEAD" in fetch, "the checkout must be verified with git rev-parse HEAD")
    need((root / "android/third_party.sha256").exists(), "android/third_party.sha256 is missing")

    # Store level and plugin.
    need(re.search(r"targetSdk\s+%d\b" % TARGET_SDK, app), "targetSdk must be %d" % TARGET_SDK)
    need(re.search(r"compileSdk\s+%d\b" % TARGET_SDK, app), "compileSdk must be %d" % TARGET_SDK)
    m = re.search(r'id "com.android.application" version "(\d+)\.(\d+)\.(\d+)"', top)
    need(m and tuple(map(int, m.groups())) >= MIN_AGP,
         "the Android Gradle plugin must be %d.%d.%d or later" % MIN_AGP)

    # Release settings: no working-looking default, given only to release.
    for prop in ("vzPromoBaseUrl", "vzAdmobAppId", "vzAdmobUnit1", "vzAdmobUnit2", "vzAdmobUnit3"):
        m = re.search(r"^%s=(.*)$" % prop, props, re.M)
        need(m is not None and m.group(1).strip() == "",
             "gradle.properties must leave %s empty (no working-looking default)" % prop)
    release = app[app.find("release {"):]
    need('"-DVZ_RELEASE=ON"' in release, "the release build type must pass -DVZ_RELEASE=ON")

    # The manifest.
    m = re.search(r'android:configChanges="([^"]*)"', manifest)
    changes = set(m.group(1).split("|")) if m else set()
    for change in ("density", "fontScale", "uiMode", "screenLayout", "screenSize",
                   "smallestScreenSize", "orientation", "locale", "layoutDirection",
                   "keyboard", "keyboardHidden", "navigation"):
        need(change in changes, "configChanges must list " + change)
    need('android:screenOrientation="portrait"' in manifest, "the activity must hold portrait")
    need('android:enableOnBackInvokedCallback="true"' in manifest,
         "back must come through the back callback (predictive back)")

    for f in failures:
        print("FAILED: " + f)
    if failures:
        return 1
    print("android build lint passed")
    return 0


if __name__ == "__main__":
    sys.exit(main())
