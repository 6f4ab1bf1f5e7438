#!/usr/bin/env python3
"""Each level's story card shows the level's own tools and vessels, drawn as
the level draws them: the card inlines the level's pictures, and each inlined
drawing must be the picture's current drawing (a pan redrawn for the level
and not for its card fails here), the card must show the level's main
vessel and tools, and every one must be a picture the game loads."""
import os
import sys

ROOT = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", ".."))
sys.path.insert(0, os.path.join(ROOT, "tools", "pictures"))
import level_tools  # noqa: E402

# What a child must recognise on each card from the level.
MUST_SHOW = {
    1: {"screen1_stove.png", "screen1_pan_back.png", "screen1_pan_frant.png", "screen1_jug_1.png"},
    2: {"screen1_stove.png", "screen2_pan_back.png", "screen2_pan_frant.png", "screen2_milk.png"},
    3: {"screen3_bowl_back.png", "screen3_bowl_frant.png", "screen3_cream_bowl_back.png",
        "screen3_crumbs_bowl_back.png"},
    4: {"screen4_oven.png", "screen3_bowl_back.png"},
}


def main():
    with open(os.path.join(ROOT, "game", "asset_names.txt")) as f:
        loaded = set(f.read().split())
    faults = []
    for n, wanted in MUST_SHOW.items():
        card = f"mac_story_{n}.png"
        with open(os.path.join(ROOT, "assets", "pictures", "screens", card[:-4] + ".svg")) as f:
            placed = level_tools.placed_pictures(f.read())
        names = {name for name, _ in placed}
        for name in sorted(wanted - names):
            faults.append(f"{card}: does not show {name}")
        for name, drawing in placed:
            if name not in loaded:
                faults.append(f"{card}: {name} is no picture the game loads")
            _, _, current = level_tools.picture_body(level_tools.picture_svg(name))
            # The drawing inlined holds the picture's own children too.
            if not drawing.startswith(current):
                faults.append(f"{card}: {name} is not drawn as the level draws it "
                              "(run tools/pictures/build.py)")
    for fault in faults:
        print(fault)
    print(f"story cards: {len(faults)} faults")
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main())
