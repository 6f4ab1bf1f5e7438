"""The levels' own pictures, drawn inside another picture (the story cards).

A story card shows the tools and vessels of its level as the level draws
them: each one is the level's SVG file, inlined whole into a group marked
data-picture="<name>.png", so a redrawn pan shows on its card too (and the
asset check compares the two).

Placement follows the game: a picture is centred on its position, and the
children of a picture are placed in its own pixels with y going up.
"""

import os
import re

PICTURES = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "assets",
                        "pictures")
_OPEN = re.compile(r'<svg\b[^>]*\bwidth="([\d.]+)"[^>]*\bheight="([\d.]+)"[^>]*>')


def picture_svg(name):
    """The text of the level picture `name` ("screen2_pan_back.png")."""
    for folder in sorted(os.listdir(PICTURES)):
        path = os.path.join(PICTURES, folder, name[:-4] + ".svg")
        if os.path.exists(path):
            with open(path) as f:
                return f.read()
    raise FileNotFoundError(name)


def picture_body(svg):
    """(width, height, drawing) of an SVG file: what lies inside its root,
    without the comment."""
    m = _OPEN.search(svg)
    body = svg[m.end():svg.rindex("</svg>")]
    body = re.sub(r"<!--.*?-->", "", body, flags=re.S)
    return float(m.group(1)), float(m.group(2)), body.strip()


def place(name, x, y, scale=1.0, rotate=0, children=()):
    """`name` centred at (x, y) of the parent (SVG pixels, y down), with
    children given as (name, x, y, scale, rotation[, children]) in its own
    pixels, y up, as the game places them."""
    w, h, body = picture_body(picture_svg(name))
    inner = f'<g data-picture="{name}">{body}</g>'
    for c in children:  # drawn over their parent, as the game draws them
        inner += place(c[0], c[1], h - c[2], c[3], c[4], c[5] if len(c) > 5 else ())
    return (f'<g transform="translate({x} {y}) rotate({rotate}) scale({scale}) '
            f'translate({-w / 2} {-h / 2})">{inner}</g>\n')


def placed_pictures(svg):
    """The names and drawings of the level pictures inlined in `svg`."""
    out = []
    for m in re.finditer(r'<g data-picture="([^"]+)">', svg):
        depth, i = 1, m.end()
        for t in re.finditer(r"<g\b|</g>", svg[m.end():]):
            depth += 1 if t.group(0) != "</g>" else -1
            if depth == 0:
                out.append((m.group(1), svg[m.end():m.end() + t.start()]))
                break
    return out
