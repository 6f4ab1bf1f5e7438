"""Small SVG vocabulary shared by the level picture generators.

Every helper returns an SVG fragment (a string). Coordinates are the picture's
own SVG pixels (origin top left, y down). The look follows
assets/pictures/STYLE.md: one outline colour, round joins, flat fills, one white
highlight on the upper left and one soft shadow on the lower right.
"""

import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "pictures"))
from palette import *  # noqa: E402,F401,F403 (the one palette, STYLE.md)

# The names this toolkit's level pictures use for three palette colours.
DARK_STEEL = STEEL_DARK  # noqa: F405
DARK_WOOD = WOOD_DARK  # noqa: F405
OVEN = APPLIANCE  # noqa: F405

# Lighter and darker steps of the palette (about 15 % lightness), named so that
# a picture says what it paints rather than which hex it picked.
BUTTER = "#FFE07A"
BUTTER_DARK = "#F2C14E"
CHEESE_DARK = "#E8A820"
CRUST = "#D98A1C"
CRUST_DARK = "#B86E12"
CRUMB = "#E0A458"
MUSTARD = "#F2C200"
PEPPER_DARK = "#4A3A30"
STEEL_LIGHT = "#D3DAE1"
INSIDE = "#8A96A3"
TOMATO_DARK = "#C7332B"
SKY_DARK = "#3EA3D0"
OVEN_DARK = "#C9D2DA"


def fmt(v):
    """Numbers without trailing zeros keep the files short."""
    if isinstance(v, float):
        s = f"{v:.1f}"
        return s[:-2] if s.endswith(".0") else s
    return str(v)


def attrs(**kw):
    out = []
    for key, value in kw.items():
        if value is None:
            continue
        out.append(f'{key.rstrip("_").replace("_", "-")}="{fmt(value)}"')
    return " ".join(out)


def paint(fill, sw, opacity=None):
    """Fill plus the house outline of width sw (0 = no outline)."""
    if sw:
        return attrs(fill=fill, stroke=OUTLINE, stroke_width=sw, stroke_linejoin="round",
                     stroke_linecap="round", opacity=opacity)
    return attrs(fill=fill, opacity=opacity)


def rect(x, y, w, h, fill, sw=4, r=None, opacity=None):
    if r is None:
        r = max(6, 0.12 * min(w, h))
    return f'<rect {attrs(x=x, y=y, width=w, height=h, rx=r)} {paint(fill, sw, opacity)}/>'


def ellipse(cx, cy, rx, ry, fill, sw=4, opacity=None):
    return f'<ellipse {attrs(cx=cx, cy=cy, rx=rx, ry=ry)} {paint(fill, sw, opacity)}/>'


def circle(cx, cy, r, fill, sw=4, opacity=None):
    return f'<circle {attrs(cx=cx, cy=cy, r=r)} {paint(fill, sw, opacity)}/>'


def path(d, fill, sw=4, opacity=None):
    return f'<path d="{d}" {paint(fill, sw, opacity)}/>'


def line(d, sw=3, color=OUTLINE, opacity=None):
    """An open stroke (seams, cut lines, motion lines)."""
    a = attrs(fill="none", stroke=color, stroke_width=sw, stroke_linecap="round",
              stroke_linejoin="round", opacity=opacity)
    return f'<path d="{d}" {a}/>'


def highlight(d):
    """The one white highlight on the upper left."""
    return f'<path d="{d}" fill="{WHITE}" opacity="0.35"/>'


def shade(d):
    """The one soft shadow along the lower right inside edge."""
    return f'<path d="{d}" fill="{OUTLINE}" opacity="0.15"/>'


def ground_shadow(cx, cy, rx, ry):
    """Soft shadow under an object standing on the table."""
    return f'<ellipse {attrs(cx=cx, cy=cy, rx=rx, ry=ry)} fill="{OUTLINE}" opacity="0.15"/>'


def group(body, transform=None, opacity=None, clip=None):
    a = attrs(transform=transform, opacity=opacity, clip_path=f"url(#{clip})" if clip else None)
    return f"<g {a}>{body}</g>" if a else f"<g>{body}</g>"


def text(x, y, s, size, fill=WHITE, sw=5, anchor="middle"):
    return (f'<text {attrs(x=x, y=y, font_size=size, text_anchor=anchor)} font-family="DejaVu Sans" '
            f'font-weight="bold" fill="{fill}" stroke="{OUTLINE}" stroke-width="{sw}" '
            f'stroke-linejoin="round" paint-order="stroke">{s}</text>')


def document(w, h, comment, body, defs=""):
    comment = comment.strip().replace("--", "-")
    defs_part = f"<defs>{defs}</defs>\n" if defs else ""
    return (f'<svg xmlns="http://www.w3.org/2000/svg" width="{w}" height="{h}" '
            f'viewBox="0 0 {w} {h}">\n<!-- {comment} -->\n{defs_part}{body}\n</svg>\n')


class Picture:
    """One picture of a level: file name, pixel size, manifest text, drawing."""

    def __init__(self, name, size, what, draw, note=""):
        self.name = name
        self.w, self.h = size
        self.what = what
        self.draw = draw
        self.note = note

    def svg(self):
        body = self.draw(self.w, self.h)
        defs = ""
        if isinstance(body, tuple):
            body, defs = body
        comment = (self.what + ("\n" + self.note if self.note else "") +
                   "\nWritten by tools/pictures2/make.py: change the generator, not this file.")
        return document(self.w, self.h, comment, body, defs)


def scatter(seed, n, cx, cy, rx, ry):
    """Deterministic points inside an ellipse (specks, holes, shreds)."""
    pts = []
    state = seed * 2654435761 % 4294967296
    while len(pts) < n:
        state = (1103515245 * state + 12345) % 2147483648
        u = state / 2147483648 * 2 - 1
        state = (1103515245 * state + 12345) % 2147483648
        v = state / 2147483648 * 2 - 1
        if u * u + v * v <= 1:
            pts.append((cx + u * rx, cy + v * ry))
    return pts
