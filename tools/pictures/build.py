"""Writes every picture source of the groups drawn here: the SVG files and
each folder's manifest.tsv. Run from anywhere: python3 tools/pictures/build.py"""

import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)
PICTURES = os.path.join(HERE, "..", "..", "assets", "pictures")

import common  # noqa: E402
import level1  # noqa: E402
import screens  # noqa: E402

GROUPS = {"common": common.build, "level1": level1.build,
          "screens": screens.build}

if __name__ == "__main__":
    for folder, build in GROUPS.items():
        build(os.path.normpath(os.path.join(PICTURES, folder)))
