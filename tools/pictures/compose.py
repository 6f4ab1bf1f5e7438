"""Composes a fake screen from built pictures, to look at a layout before the
game draws it: every entry of a scene is placed like the engine places a
picture (design space 768 x 1024, y up, anchor at the centre unless given,
rotation clockwise in degrees, children in their parent's own pixels).

    python3 tools/pictures/compose.py ASSET_DIR OUT_DIR
writes one PNG a scene of SCENES (level1_scenes.py and screens_scenes.py).
"""

import os
import re
import subprocess
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)


def picture_size(asset_dir, name):
    out = subprocess.run(["identify", "-format", "%w %h", os.path.join(asset_dir, name)],
                         check=True, capture_output=True, text=True).stdout
    w, h = out.split()
    return int(w), int(h)


class Placed:
    """One picture on the fake screen. `parent` is another Placed (its
    unscaled pixels, origin at its lower left corner) or None (the screen)."""

    def __init__(self, name, x, y, scale=1.0, sx=None, sy=None, rot=0, anchor=(0.5, 0.5),
                 parent=None, opacity=1.0):
        self.name, self.x, self.y = name, x, y
        self.sx = scale if sx is None else sx
        self.sy = scale if sy is None else sy
        self.rot, self.anchor, self.parent, self.opacity = rot, anchor, parent, opacity
        self.size = None

    def world_scale(self):
        if self.parent is None:
            return self.sx, self.sy
        px, py = self.parent.world_scale()
        return self.sx * px, self.sy * py

    def world_origin_of(self, asset_dir):
        """Screen position of this picture's lower left corner (no rotation
        of parents is taken into account: the scenes only rotate leaves)."""
        cx, cy = self.world_centre(asset_dir)
        w, h = self.size
        sx, sy = self.world_scale()
        return cx - w * sx / 2, cy - h * sy / 2

    def world_centre(self, asset_dir):
        if self.size is None:
            self.size = picture_size(asset_dir, self.name)
        w, h = self.size
        sx, sy = self.world_scale()
        ax, ay = self.anchor
        if self.parent is None:
            px, py, k = self.x, self.y, (1.0, 1.0)
        else:
            ox, oy = self.parent.world_origin_of(asset_dir)
            k = self.parent.world_scale()
            px, py = ox + self.x * k[0], oy + self.y * k[1]
        return px + (0.5 - ax) * w * sx, py + (0.5 - ay) * h * sy


def compose(scene, asset_dir, out_png, width=768, height=1024):
    cmd = ["convert", "-size", f"{width}x{height}", "xc:#202020"]
    for p in scene:
        cx, cy = p.world_centre(asset_dir)
        sx, sy = p.world_scale()
        w, h = p.size
        if sx <= 0 or sy <= 0 or p.opacity <= 0:
            continue
        cmd += ["(", os.path.join(asset_dir, p.name), "-background", "none",
                "-resize", f"{max(1, round(w * sx))}x{max(1, round(h * sy))}!"]
        if p.rot:
            cmd += ["-rotate", str(p.rot)]
        if p.opacity < 1:
            cmd += ["-alpha", "set", "-channel", "A", "-evaluate", "multiply", str(p.opacity), "+channel"]
        dx, dy = cx - width / 2, (height - cy) - height / 2
        cmd += [")", "-gravity", "center", "-geometry", f"{dx:+.0f}{dy:+.0f}", "-composite"]
    cmd += ["-gravity", "NorthWest", out_png]
    subprocess.run(cmd, check=True)


def mark(out_png, points):
    """Draws small crosses at design points (checks of where things land)."""
    draw = []
    for x, y in points:
        yy = 1024 - y
        draw += ["-draw", f"line {x - 8},{yy} {x + 8},{yy}", "-draw", f"line {x},{yy - 8} {x},{yy + 8}"]
    subprocess.run(["convert", out_png, "-stroke", "#FF00FF", "-strokewidth", "3"] + draw
                   + [out_png], check=True)


if __name__ == "__main__":
    import scenes

    asset_dir, out_dir = sys.argv[1], sys.argv[2]
    os.makedirs(out_dir, exist_ok=True)
    wanted = sys.argv[3:]
    for name, (scene, points) in scenes.SCENES.items():
        if wanted and not any(re.search(w, name) for w in wanted):
            continue
        out = os.path.join(out_dir, f"{name}.png")
        compose(scene(), asset_dir, out)
        if points:
            mark(out, points)
        print(out)
