"""Small SVG toolkit for the game's pictures: the palette, the outline rule
and a few shapes (buttons, pills, panels) that many pictures share.

Every picture is written as one small SVG file whose width/height are its
pixel size at scale 1; the asset build rasterises it with rsvg-convert.
The look follows assets/pictures/STYLE.md.
"""

import os

from palette import *  # noqa: F401,F403 (the one palette, STYLE.md)

# Outline widths by object size.
BIG, MEDIUM, SMALL = 6, 4, 3

FONT = "Quicksand, 'DejaVu Sans', sans-serif"


def darker(hex_colour, amount=0.2):
    """The colour with each channel scaled down by `amount` (the rim step)."""
    r, g, b = (int(hex_colour[i:i + 2], 16) for i in (1, 3, 5))
    k = 1.0 - amount
    return "#%02X%02X%02X" % (int(r * k), int(g * k), int(b * k))


def lighter(hex_colour, amount=0.3):
    r, g, b = (int(hex_colour[i:i + 2], 16) for i in (1, 3, 5))
    return "#%02X%02X%02X" % tuple(int(c + (255 - c) * amount) for c in (r, g, b))


def stroke(width=MEDIUM, colour=OUTLINE):
    return (f'stroke="{colour}" stroke-width="{width}" '
            f'stroke-linejoin="round" stroke-linecap="round"')


def outline_attrs(sw, extra):
    """The outline of a shape: the style's stroke, or none (unless the
    shape's extra attributes bring their own)."""
    if sw:
        return stroke(sw)
    return "" if "stroke=" in extra else 'stroke="none"'


def document(width, height, body, comment, defs=""):
    """A whole SVG file: size, a comment saying what it shows, defs, body."""
    defs_block = f"  <defs>{defs}</defs>\n" if defs else ""
    comment = comment.replace("--", "-")
    return (f'<svg xmlns="http://www.w3.org/2000/svg" width="{width}" height="{height}" '
            f'viewBox="0 0 {width} {height}">\n  <!-- {comment} -->\n{defs_block}'
            f'{body}\n</svg>\n')


def rect(x, y, w, h, fill, r=None, sw=MEDIUM, extra=""):
    if r is None:
        r = max(6, round(0.12 * min(w, h)))
    s = outline_attrs(sw, extra)
    return (f'  <rect x="{x}" y="{y}" width="{w}" height="{h}" rx="{r}" '
            f'fill="{fill}" {s} {extra}/>\n')


def circle(cx, cy, r, fill, sw=MEDIUM, extra=""):
    s = outline_attrs(sw, extra)
    return f'  <circle cx="{cx}" cy="{cy}" r="{r}" fill="{fill}" {s} {extra}/>\n'


def ellipse(cx, cy, rx, ry, fill, sw=MEDIUM, extra=""):
    s = outline_attrs(sw, extra)
    return (f'  <ellipse cx="{cx}" cy="{cy}" rx="{rx}" ry="{ry}" fill="{fill}" '
            f'{s} {extra}/>\n')


def path(d, fill, sw=MEDIUM, extra=""):
    s = outline_attrs(sw, extra)
    return f'  <path d="{d}" fill="{fill}" {s} {extra}/>\n'


def line(x1, y1, x2, y2, sw=SMALL, colour=OUTLINE, extra=""):
    return (f'  <line x1="{x1}" y1="{y1}" x2="{x2}" y2="{y2}" '
            f'{stroke(sw, colour)} {extra}/>\n')


def text(x, y, words, size, fill=WHITE, sw=None, anchor="middle", extra=""):
    """Short, large, rounded text with an outline drawn under the fill."""
    if sw is None:
        sw = max(3, round(size / 9))
    return (f'  <text x="{x}" y="{y}" font-family="{FONT}" font-weight="bold" '
            f'font-size="{size}" text-anchor="{anchor}" fill="{fill}" '
            f'{stroke(sw)} paint-order="stroke" {extra}>{words}</text>\n')


def highlight(d):
    """The one highlight a shape gets: white at 35 % on its upper left."""
    return f'  <path d="{d}" fill="{WHITE}" fill-opacity="0.35" stroke="none"/>\n'


def group(body, transform):
    return f'  <g transform="{transform}">\n{body}  </g>\n'


def round_button(size, colour, icon, rim=6):
    """A round, pressable button: a darker rim below, the face, a highlight
    arc on the upper left and a white icon in the middle. `icon` is SVG drawn
    for a 100 x 100 face centred at (50, 50); it is scaled to the face."""
    r = (size - BIG - rim) / 2
    cx = size / 2
    cy = r + BIG / 2
    k = (2 * r) / 100
    body = circle(cx, cy + rim, r, darker(colour), BIG)
    body += circle(cx, cy, r, colour, BIG)
    body += highlight(f"M {cx - r * 0.72} {cy - r * 0.1} A {r * 0.75} {r * 0.75} 0 0 1 "
                      f"{cx - r * 0.05} {cy - r * 0.74} L {cx - r * 0.02} {cy - r * 0.55} "
                      f"A {r * 0.55} {r * 0.55} 0 0 0 {cx - r * 0.52} {cy - r * 0.06} Z")
    body += group(icon, f"translate({cx - r} {cy - r}) scale({k:.4f})")
    return body


def pill_button(width, height, colour, label, icon="", label_size=None, rim=6):
    """A pill-shaped button with a short label (and an optional icon drawn for
    a 100 x 100 box, placed at the left end)."""
    h = height - BIG - rim
    r = h / 2
    x0, y0 = BIG / 2, BIG / 2
    w = width - BIG
    body = rect(x0, y0 + rim, w, h, darker(colour), r, BIG)
    body += rect(x0, y0, w, h, colour, r, BIG)
    body += highlight(f"M {x0 + r * 0.6} {y0 + h * 0.42} Q {x0 + r * 0.7} {y0 + h * 0.16} "
                      f"{x0 + r * 1.4} {y0 + h * 0.14} L {x0 + w - r * 1.2} {y0 + h * 0.14} "
                      f"Q {x0 + w - r * 0.8} {y0 + h * 0.15} {x0 + w - r * 0.7} {y0 + h * 0.3} "
                      f"L {x0 + r * 0.9} {y0 + h * 0.42} Z")
    text_x, room = width / 2, w - h * 0.6
    if icon:
        k = h * 0.8 / 100
        body += group(icon, f"translate({x0 + r * 0.45} {y0 + h * 0.1}) scale({k:.4f})")
        left = x0 + r * 0.45 + h * 0.8
        text_x, room = (left + x0 + w - r * 0.4) / 2, x0 + w - r * 0.4 - left
    if label_size is None:
        # Quicksand Bold capitals are about 0.72 em wide.
        label_size = round(min(h * 0.55, room / (0.72 * len(label))))
    body += text(text_x, y0 + h / 2 + label_size * 0.36, label, label_size)
    return body


def panel(width, height, fill, header_fill=None, header_h=0, sw=BIG):
    """A rounded popup panel with an optional header band."""
    r = max(6, round(0.08 * min(width, height)))
    body = rect(sw / 2, sw / 2 + 8, width - sw, height - sw - 8, darker(fill, 0.15), r, sw)
    body += rect(sw / 2, sw / 2, width - sw, height - sw - 8, fill, r, sw)
    if header_fill and header_h:
        body += (f'  <path d="M {sw / 2} {sw / 2 + header_h} L {sw / 2} {sw / 2 + r} '
                 f'Q {sw / 2} {sw / 2} {sw / 2 + r} {sw / 2} L {width - sw / 2 - r} {sw / 2} '
                 f'Q {width - sw / 2} {sw / 2} {width - sw / 2} {sw / 2 + r} '
                 f'L {width - sw / 2} {sw / 2 + header_h} Z" fill="{header_fill}" '
                 f'{stroke(sw)}/>\n')
    return body


# Full-screen backgrounds are drawn taller than the 768 x 1024 design area:
# the game draws them unstretched, centred on the area, so on a phone up to
# 9:20 (768 x 1707 design units) the parts above and below it fill the
# screen. The area sits in the middle of the picture.
TALL_EXTRA = 342
TALL_HEIGHT = 1024 + 2 * TALL_EXTRA


def tall_background(area, above, below):
    """A background of TALL_HEIGHT: `area` is drawn for the 768 x 1024 design
    area (y 0 at its top), `above` for the TALL_EXTRA rows over it and `below`
    for those under it, each with y 0 at its own top. Either extension may be
    cut anywhere by a screen less tall than 9:20, so nothing in it depends on
    being seen whole."""
    return (group(above, "translate(0 0)") + group(area, f"translate(0 {TALL_EXTRA})") +
            group(below, f"translate(0 {TALL_EXTRA + 1024})"))


def invisible(width, height):
    """A detector or target: an almost transparent rectangle, no outline."""
    return f'  <rect width="{width}" height="{height}" fill="#FFFFFF" fill-opacity="0.01"/>\n'


class Group:
    """Collects the pictures of one group folder and writes the SVG files and
    the folder's manifest.tsv (name.png, WxH, what it shows)."""

    def __init__(self, folder):
        self.folder = folder
        self.entries = []

    def add(self, name, width, height, what, body, note="", defs=""):
        """One picture: `what` goes to the manifest and, with `note` (the
        reasoning behind its size or the places of its parts), into the
        SVG's comment."""
        comment = what + (". " + note if note else "")
        svg = document(width, height, body, comment, defs)
        self.entries.append((name, width, height, what, svg))

    def write(self):
        os.makedirs(self.folder, exist_ok=True)
        wanted = {f"{name}.svg" for name, *_ in self.entries}
        for old in os.listdir(self.folder):
            if old.endswith(".svg") and old not in wanted:
                os.remove(os.path.join(self.folder, old))
        lines = []
        for name, width, height, what, svg in sorted(self.entries):
            with open(os.path.join(self.folder, f"{name}.svg"), "w") as out:
                out.write(svg)
            lines.append(f"{name}.png\t{width}x{height}\t{what}\n")
        with open(os.path.join(self.folder, "manifest.tsv"), "w") as out:
            out.writelines(lines)
