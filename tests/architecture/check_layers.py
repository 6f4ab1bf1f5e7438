#!/usr/bin/env python3
"""Checks that every include in the tree points down the layers.

engine/ includes only engine/; the game includes neither the start-up path
(launch/) nor its hosts, and launch/ includes no host (runner/, android/).
Inside game/ the folders are ranked: app at the bottom, the parents' gate
(which every popup and screen calls before a link out) above it, the popups
(alerts, promo) above that, the screen frame above the
popups it opens, screens and levels on top, and the screen registry (which
knows every screen) above all. A file may include its own folder or a lower
rank, never a sibling of the same rank; a level includes no other level.
Usage: check_layers.py SOURCE_DIR
"""
import pathlib
import re
import sys

GAME_RANKS = {
    "app": 0, "gate": 0.5, "alerts": 1, "promo": 1, "frame": 2, "levels": 3, "screens": 3,
}
TOP = "game"  # files directly in game/ (the screen registry) sit above every folder
INCLUDE = re.compile(r'^\s*#\s*include\s+"([^"]+)"', re.M)
LEVEL = re.compile(r"vizedavere_level(\d+)")


def folder_of(rel):
    parts = rel.parts
    if parts[0] != "game":
        return parts[0], None
    return "game", (parts[1] if len(parts) > 2 else TOP)


def rank(game_folder):
    return 99 if game_folder == TOP else GAME_RANKS.get(game_folder)


def problems(root):
    paths = sorted(p for d in ("engine", "game", "launch") for p in (root / d).rglob("*"))
    for path in paths:
        if path.suffix not in (".h", ".cpp"):
            continue
        rel = path.relative_to(root)
        top, own = folder_of(rel)
        for target in INCLUDE.findall(path.read_text(errors="replace")):
            t = pathlib.PurePosixPath(target)
            if top == "engine":
                if t.parts[0] in ("game", "launch", "runner", "android", "tests"):
                    yield f"{rel}: the engine includes {target}"
                continue
            if top == "launch":
                if t.parts[0] in ("runner", "android", "tests"):
                    yield f"{rel}: the start-up path includes {target}"
                continue
            if t.parts[0] in ("launch", "runner", "android", "tests"):
                yield f"{rel}: the game includes {target}"
            if t.parts[0] != "game" or len(t.parts) < 3:
                continue
            theirs = t.parts[1]
            if rank(theirs) is None:
                yield f"{rel}: {target} is in a folder of unknown rank"
            elif rank(own) is None:
                yield f"{rel}: the folder {own} has no rank"
            elif theirs != own and rank(theirs) >= rank(own):
                yield f"{rel}: includes {target}, which is not below {own}/"
            mine, other = LEVEL.search(rel.name), LEVEL.search(t.name)
            if mine and other and mine.group(1) != other.group(1):
                yield f"{rel}: a level includes another level ({target})"


def main():
    found = list(problems(pathlib.Path(sys.argv[1])))
    for p in found:
        print(p)
    return 1 if found else 0


if __name__ == "__main__":
    sys.exit(main())
