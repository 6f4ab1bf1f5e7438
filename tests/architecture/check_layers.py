#!/usr/bin/env python3
"""Checks that every include in the tree points down the layers.

engine/ includes only engine/; the game includes neither the start-up path
(launch/) nor its hosts, and launch/ includes no host (runner/, android/).

The engine's folders are floors, each above the ones before it in
ENGINE_FLOORS: a file may include its own folder or a lower floor, never a
higher one.

Inside game/ the folders are ranked: app at the bottom, the parents' gate
(which every popup and screen calls before a link out) above it, the popups
(alerts, promo) above that, the screen frame above the popups it opens,
screens and levels on top, and the files directly in game/ (the screen
registry, which knows every screen, and the start-up hook that hands it
over) above all. A file may include its own folder or a lower rank, never a
sibling of the same rank; a level includes no other level.

Usage: check_layers.py SOURCE_DIR            problems, exit status 1 if any
       check_layers.py SOURCE_DIR --graph    the folders' include graph
"""
import collections
import pathlib
import re
import sys

ENGINE_FLOORS = [
    "base", "platform", "sched", "event", "render", "action", "scene", "ui", "fx", "audio", "net",
]
GAME_RANKS = {
    "app": 0, "gate": 0.5, "alerts": 1, "promo": 1, "frame": 2, "levels": 3, "screens": 3,
}
TOP = "(top)"  # files directly in game/ sit above every folder
INCLUDE = re.compile(r'^\s*#\s*include\s+"([^"]+)"', re.M)
LEVEL = re.compile(r"vizedavere_level(\d+)")
HOSTS = ("runner", "android", "tests")


def folder_in(parts):
    """The folder of a path under engine/ or game/ (TOP for game/'s own files)."""
    if parts[0] == "game" and len(parts) == 2:
        return TOP
    return parts[1] if len(parts) > 2 else None


def engine_floor(folder):
    return ENGINE_FLOORS.index(folder) if folder in ENGINE_FLOORS else None


def game_rank(folder):
    return 99 if folder == TOP else GAME_RANKS.get(folder)


def includes(root):
    """(path relative to root, included path) for every quoted include."""
    paths = sorted(p for d in ("engine", "game", "launch") for p in (root / d).rglob("*"))
    for path in paths:
        if path.suffix not in (".h", ".cpp"):
            continue
        rel = path.relative_to(root)
        for target in INCLUDE.findall(path.read_text(errors="replace")):
            yield rel, pathlib.PurePosixPath(target)


def engine_problem(rel, t):
    if t.parts[0] in ("game", "launch") + HOSTS:
        return f"the engine includes {t}"
    if t.parts[0] != "engine":
        return None
    own, theirs = folder_in(rel.parts), folder_in(t.parts)
    if engine_floor(own) is None:
        return f"the engine folder {own} has no floor"
    if engine_floor(theirs) is None:
        return f"{t} is in an engine folder with no floor"
    if engine_floor(theirs) > engine_floor(own):
        return f"includes {t}, which is above {own}/"
    return None


def game_problems(rel, t):
    if t.parts[0] in ("launch",) + HOSTS:
        yield f"the game includes {t}"
    if t.parts[0] != "game":
        return
    own, theirs = folder_in(rel.parts), folder_in(t.parts)
    if game_rank(theirs) is None:
        yield f"{t} is in a folder of unknown rank"
    elif game_rank(own) is None:
        yield f"the folder {own} has no rank"
    elif theirs != own and game_rank(theirs) >= game_rank(own):
        yield f"includes {t}, which is not below {own}/"
    mine, other = LEVEL.search(rel.name), LEVEL.search(t.name)
    if mine and other and mine.group(1) != other.group(1):
        yield f"a level includes another level ({t})"


def problems(root):
    for rel, t in includes(root):
        top = rel.parts[0]
        if top == "engine":
            found = [engine_problem(rel, t)]
        elif top == "launch":
            found = [f"the start-up path includes {t}" if t.parts[0] in HOSTS else None]
        else:
            found = list(game_problems(rel, t))
        for p in found:
            if p:
                yield f"{rel}: {p}"


def graph(root):
    """Lines of 'layer/folder -> folders it includes', lowest first."""
    edges = collections.defaultdict(set)
    for rel, t in includes(root):
        if rel.parts[0] not in ("engine", "game") or t.parts[0] not in ("engine", "game"):
            continue
        own, theirs = (rel.parts[0], folder_in(rel.parts)), (t.parts[0], folder_in(t.parts))
        edges[own]  # a folder that includes only itself still has a line
        if own != theirs:
            edges[own].add(theirs)

    def order(key):
        layer, folder = key
        if layer == "engine":
            return (0, engine_floor(folder) if folder in ENGINE_FLOORS else 99, folder)
        return (1, game_rank(folder) if game_rank(folder) is not None else 98, folder)

    lines = []
    for own in sorted(edges, key=order):
        targets = ", ".join(f"{layer}/{folder}" for layer, folder in sorted(edges[own], key=order))
        lines.append(f"{own[0]}/{own[1]} -> {targets or '(itself only)'}")
    return lines


def main():
    root = pathlib.Path(sys.argv[1])
    if "--graph" in sys.argv[2:]:
        print("\n".join(graph(root)))
        return 0
    found = list(problems(root))
    for p in found:
        print(p)
    return 1 if found else 0


if __name__ == "__main__":
    sys.exit(main())
