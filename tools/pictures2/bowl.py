"""The big bowl of Levels 3 to 5 and the macaroni heaps that fill it.

All bowl pictures are 276 x 196 and centred on the bowl, so every layer (back,
contents, front) lines up wherever the bowl is placed. The shapes are drawn on a
240 x 170 grid and scaled by 1.15. The heap of macaroni domes a little over the
rim; the front picture hides its lower edge.

Why 276 wide: Level 4 carries the bowl out of the oven at scale 1 to (570, 50) of
the 660 px oven, i.e. screen x 600, and it must stay on a 768 px screen; inside
the oven (scale 0.85 at (365, 320)) it must fit the door's window.
"""
from svgkit import *

SIZE = (276, 196)
GRID = 1.15
RIM = (120, 42, 114, 32)      # outer rim ellipse (SVG pixels, y down)
INNER = (120, 44, 103, 25)    # inside of the rim
HEAP = "M18,50 Q18,6 120,4 Q222,6 222,50 Q222,74 120,78 Q18,74 18,50 Z"


def body_path(front=False):
    """The bowl's outer wall; the front one starts along the rim's near arc, so
    that it hides only what lies behind the front wall."""
    cx, cy, rx, ry = RIM
    top = f"M{cx + rx},{cy} A{rx},{ry} 0 0 1 {cx - rx},{cy} " if front else f"M{cx + rx},{cy} L{cx - rx},{cy} "
    return (top + f"C{cx - rx + 2},{cy + 80} {cx - 60},{cy + 110} {cx - 34},{cy + 112} "
            f"L{cx + 34},{cy + 112} C{cx + 60},{cy + 110} {cx + rx - 2},{cy + 80} {cx + rx},{cy} Z")


def scaled(draw):
    """Draws on the 240 x 170 grid into the 276 x 196 picture."""
    return lambda w, h: group(draw(w, h), transform=f"scale({GRID})")


def back(w, h):
    cx, cy, rx, ry = RIM
    ix, iy, irx, iry = INNER
    return (rect(cx - 44, 148, 88, 18, SKY_DARK, 4, r=7) + path(body_path(), SKY, 6) +
            ellipse(cx, cy, rx, ry, WHITE, 6) + ellipse(ix, iy, irx, iry, CREAM, 4) +
            path(f"M{ix - irx},{iy} A{irx},{iry} 0 0 1 {ix + irx},{iy} "
                 f"A{irx},{iry - 10} 0 0 0 {ix - irx},{iy} Z", OUTLINE, 0, 0.12))


def front(w, h):
    cx, cy, rx, ry = RIM
    ix, iy, irx, iry = INNER
    wall = path(body_path(front=True), SKY, 6)
    band = path(f"M{cx - rx},{cy} A{rx},{ry} 0 0 0 {cx + rx},{cy} L{ix + irx},{iy} "
                f"A{irx},{iry} 0 0 1 {ix - irx},{iy} Z", WHITE, 4)
    # A painted band round the wall: a china bowl (dots read as a colander's holes).
    dots = (line(f"M{cx - rx + 8},{cy + 40} Q{cx},{cy + 78} {cx + rx - 8},{cy + 40}", 12, OUTLINE) +
            line(f"M{cx - rx + 8},{cy + 40} Q{cx},{cy + 78} {cx + rx - 8},{cy + 40}", 7, WHITE) +
            line(f"M{cx - rx + 16},{cy + 56} Q{cx},{cy + 92} {cx + rx - 16},{cy + 56}", 3,
                 SKY_DARK))
    shine = highlight("M22,70 Q32,110 62,130 L70,120 Q46,104 36,72 Z")
    dark = shade("M206,80 Q196,126 154,148 L166,150 Q206,128 218,80 Z")
    return wall + dots + shine + dark + band


def macaroni_piece(x, y, angle, color, scale=1.0):
    d = f"M{-9 * scale:.1f},0 q{9 * scale:.1f},{-11 * scale:.1f} {18 * scale:.1f},0"
    piece = line(d, 11 * scale, OUTLINE) + line(d, 6 * scale, color)
    return group(piece, transform=f"translate({fmt(x)},{fmt(y)}) rotate({angle})")


def heap(base, piece_color, n=30, seed=21, extra=""):
    """A domed heap of macaroni: a base shape and elbow pieces scattered on it."""
    out = path(HEAP, base, 4)
    for i, (x, y) in enumerate(scatter(seed, n, 120, 40, 92, 28)):
        out += macaroni_piece(x, y, (i * 67) % 360, piece_color)
    return out + extra


def crumbs(seed, n, colors=(CRUMB, CRUST), size=3.2):
    out = ""
    for i, (x, y) in enumerate(scatter(seed, n, 120, 38, 96, 30)):
        out += circle(x, y, size + (i % 3) * 0.8, colors[i % len(colors)], 2)
    return out


def crumb_layer(color, dots, seed=31):
    """A layer covering the top of the heap (breadcrumbs, baked crust)."""
    top = "M24,48 Q26,10 120,8 Q214,10 216,48 Q216,70 120,74 Q24,70 24,48 Z"
    return path(top, color, 4) + crumbs(seed, 70, dots)
