#!/usr/bin/env python3
"""Composes fake 768 x 1024 screens of Levels 2 to 5 from the built pictures.

Each scene is a tree of nodes laid out as the game lays them out (design space,
y up, anchors at the centre, children in their parent's unscaled pixels), so
the pages show whether tools land on their targets, hints point at the right
things and frame pictures line up. Hit boxes that decide drops are drawn as red
outlines.

Usage: tools/pictures2/compose.py PNG_DIR OUT_DIR [scene ...]
PNG_DIR holds the rasterised pictures (the asset folder of a build). Pictures
that are missing there are drawn as grey placeholders of an assumed size.
"""
import math
import shutil
import os
import struct
import subprocess
import sys

W, H = 768, 1024
PLACEHOLDER_SIZES = {"bg.png": (768, 1024), "table.png": (768, 640),
                     "web_close.png": (80, 80), "Indication_Hand.png": (110, 140),
                     "Indication_Hand_Anim_1.png": (110, 140), "black_screen.png": (768, 1024),
                     "screen1_stove.png": (340, 340)}


def png_size(path):
    with open(path, "rb") as f:
        head = f.read(24)
    return struct.unpack(">II", head[16:24])


class Node:
    def __init__(self, pic=None, pos=(0, 0), scale=1, rot=0, anchor=(0.5, 0.5), opacity=1.0,
                 z=0, children=(), box=False, size=None, visible=True):
        self.pic, self.pos, self.rot, self.anchor = pic, pos, rot, anchor
        self.scale = scale if isinstance(scale, tuple) else (scale, scale)
        self.opacity, self.z, self.box, self.visible = opacity, z, box, visible
        self.children = list(children)
        self.size = size

    def add(self, *kids):
        self.children.extend(kids)
        return self


def mat_mul(a, b):
    return (a[0] * b[0] + a[2] * b[1], a[1] * b[0] + a[3] * b[1],
            a[0] * b[2] + a[2] * b[3], a[1] * b[2] + a[3] * b[3],
            a[0] * b[4] + a[2] * b[5] + a[4], a[1] * b[4] + a[3] * b[5] + a[5])


def node_matrix(n, w, h):
    r = math.radians(-n.rot)
    c, s = math.cos(r), math.sin(r)
    sx, sy = n.scale
    m = (1, 0, 0, 1, n.pos[0], n.pos[1])
    m = mat_mul(m, (c, s, -s, c, 0, 0))
    m = mat_mul(m, (sx, 0, 0, sy, 0, 0))
    return mat_mul(m, (1, 0, 0, 1, -n.anchor[0] * w, -n.anchor[1] * h))


class Composer:
    def __init__(self, png_dir, out_dir):
        self.png_dir, self.out_dir = png_dir, out_dir
        os.makedirs(out_dir, exist_ok=True)

    def picture(self, name):
        path = os.path.join(self.png_dir, name)
        if os.path.exists(path):
            # The renderer only reads images next to the page it renders.
            local = os.path.join(self.out_dir, "pics", name)
            os.makedirs(os.path.dirname(local), exist_ok=True)
            shutil.copyfile(path, local)
            return local, png_size(local)
        w, h = PLACEHOLDER_SIZES.get(name, (100, 100))
        ph = os.path.join(self.out_dir, "placeholder_" + name)
        if not os.path.exists(ph):
            svg = (f'<svg xmlns="http://www.w3.org/2000/svg" width="{w}" height="{h}">'
                   f'<rect x="1" y="1" width="{w - 2}" height="{h - 2}" fill="#999" '
                   f'fill-opacity="0.25" stroke="#555" stroke-width="2"/><text x="{w / 2}" '
                   f'y="{h / 2}" font-size="14" text-anchor="middle">{name}</text></svg>')
            subprocess.run(["rsvg-convert", "-o", ph], input=svg.encode(), check=True)
        return ph, (w, h)

    def emit(self, n, parent_m, out, boxes):
        if not n.visible:
            return
        if n.pic:
            href, (w, h) = self.picture(n.pic)
        else:
            href, (w, h) = None, n.size or (0, 0)
        m = mat_mul(parent_m, node_matrix(n, w, h))
        if n.box:
            corners = [(m[0] * x + m[2] * y + m[4], m[1] * x + m[3] * y + m[5])
                       for x, y in ((0, 0), (w, 0), (0, h), (w, h))]
            boxes.append(corners)
        kids = sorted(n.children, key=lambda k: k.z)
        mat = ",".join(f"{v:.4f}" for v in m)
        for k in kids:
            if k.z < 0:
                self.emit(k, m, out, boxes)
        if href and n.opacity > 0:
            out.append(f'<g transform="matrix({mat})" opacity="{n.opacity}">'
                       f'<image width="{w}" height="{h}" transform="translate(0,{h}) scale(1,-1)" '
                       f'href="{os.path.abspath(href)}"/></g>')
        for k in kids:
            if k.z >= 0:
                self.emit(k, m, out, boxes)

    def render(self, name, roots, title=""):
        out, boxes = [], []
        flip = (1, 0, 0, -1, 0, H)
        for root in sorted(roots, key=lambda r: r.z):
            self.emit(root, flip, out, boxes)
        for corners in boxes:
            xs, ys = [c[0] for c in corners], [c[1] for c in corners]
            out.append(f'<rect x="{min(xs):.1f}" y="{min(ys):.1f}" width="{max(xs) - min(xs):.1f}" '
                       f'height="{max(ys) - min(ys):.1f}" fill="none" stroke="red" stroke-width="2"/>')
        out.append(f'<text x="10" y="1014" font-size="20" fill="#000">{title}</text>')
        svg = (f'<svg xmlns="http://www.w3.org/2000/svg" width="{W}" height="{H}">'
               f'<rect width="{W}" height="{H}" fill="#fff"/>' + "".join(out) + "</svg>")
        svg_path = os.path.join(self.out_dir, name + ".svg")
        with open(svg_path, "w") as f:
            f.write(svg)
        subprocess.run(["rsvg-convert", "-o", os.path.join(self.out_dir, name + ".png"), svg_path],
                       check=True)


def hand(pos, rot, scale=0.7):
    return Node("Indication_Hand.png", pos, scale, rot, z=16)


def tap_hand(pos, scale=1.0):
    return Node("Indication_Hand_Anim_1.png", pos, scale, 0, z=16)


def frame():
    """Background and table of every level (scale 1 on a 768 x 1024 screen)."""
    return [Node("bg.png", (384, 512), z=0), Node("table.png", (384, 319), z=0)]


def main():
    sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
    import scenes
    png_dir, out_dir = sys.argv[1], sys.argv[2]
    wanted = sys.argv[3:]
    c = Composer(png_dir, out_dir)
    for name, title, build in scenes.SCENES:
        if not wanted or any(name.startswith(w) for w in wanted):
            c.render(name, build(), title)
            print(os.path.join(out_dir, name + ".png"))


if __name__ == "__main__":
    main()
