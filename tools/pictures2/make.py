#!/usr/bin/env python3
"""Writes the SVG sources and manifest.tsv of assets/pictures/level2..level5.

Usage: tools/pictures2/make.py [level2 level3 ...]   (default: all four)
"""
import importlib
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)
ROOT = os.path.dirname(os.path.dirname(HERE))
LEVELS = ["level2", "level3", "level4", "level5"]


def write_level(level):
    module = importlib.import_module(level)
    folder = os.path.join(ROOT, "assets", "pictures", level)
    os.makedirs(folder, exist_ok=True)
    manifest = []
    for pic in module.PICTURES:
        stem = pic.name[:-4]
        with open(os.path.join(folder, stem + ".svg"), "w") as f:
            f.write(pic.svg())
        manifest.append(f"{pic.name}\t{pic.w}x{pic.h}\t{pic.what}\n")
    with open(os.path.join(folder, "manifest.tsv"), "w") as f:
        f.writelines(sorted(manifest))
    print(f"{level}: {len(manifest)} pictures")


if __name__ == "__main__":
    for level in sys.argv[1:] or LEVELS:
        if os.path.exists(os.path.join(HERE, level + ".py")):
            write_level(level)
