"""Level 5 (serve, eat and photograph): the prompt and its rays, the plate, and
the bite brush whose alpha is cut out of the dish photo."""
import math
from svgkit import *


def prompt(w, h):
    out = rect(6, 16, w - 12, h - 22, TOMATO_DARK, 6, r=(h - 22) / 2)
    out += rect(6, 8, w - 12, h - 24, TOMATO, 6, r=(h - 24) / 2)
    out += highlight(f"M40,22 L{w - 60},22 Q{w - 50},22 {w - 54},30 L40,34 Q30,30 40,22 Z")
    out += text(w / 2 + 22, 78, "TAP TO EAT!", 40, WHITE, 6)
    # A fork on the left.
    out += line("M44,36 L44,92", 12, OUTLINE) + line("M44,36 L44,92", 6, WHITE)
    out += line("M34,30 L34,52 M44,30 L44,52 M54,30 L54,52 M34,52 Q44,62 54,52", 8, OUTLINE)
    out += line("M34,30 L34,52 M44,30 L44,52 M54,30 L54,52 M34,52 Q44,62 54,52", 3.5, WHITE)
    return out


def rays(w, h):
    cx, cy, r = w / 2, h / 2, w / 2
    defs = (f'<radialGradient id="g"><stop offset="0.25" stop-color="{GLOW_HALO}"/>'
            f'<stop offset="1" stop-color="{GLOW_HALO}" stop-opacity="0"/></radialGradient>')
    out = ""
    for i in range(16):
        a0 = math.radians(i * 22.5 - 6)
        a1 = math.radians(i * 22.5 + 6)
        out += (f"M{fmt(cx)},{fmt(cy)} L{fmt(cx + r * math.cos(a0))},{fmt(cy + r * math.sin(a0))} "
                f"L{fmt(cx + r * math.cos(a1))},{fmt(cy + r * math.sin(a1))} Z ")
    return f'<path d="{out}" fill="url(#g)"/>', defs


def plate(w, h):
    return (ellipse(230, 100, 222, 84, SKY_DARK, 6) + ellipse(230, 92, 222, 84, WHITE, 6) +
            ellipse(230, 94, 160, 56, CREAM, 4) +
            "".join(circle(230 + 192 * math.cos(math.radians(a)), 92 + 72 * math.sin(math.radians(a)),
                           6, SKY, 3) for a in range(0, 360, 30)) +
            highlight("M40,70 Q70,26 170,16 Q90,36 56,80 Z"))


def bite(w, h):
    """The hole one bite leaves: a round mouthful edged with tooth bumps, a
    mouthful of the food rather than half the bowl."""
    cx, cy = w / 2, h / 2
    out = circle(cx, cy, 17, CRUST_DARK, 0)
    for i in range(9):
        a = math.radians(i * 40)
        out += circle(cx + 18 * math.cos(a), cy + 18 * math.sin(a), 7.5, CRUST_DARK, 0)
    return out


PICTURES = [
    Picture("BT_tap_to_eat.png", (380, 120), "Red sign with a fork: TAP TO EAT!", prompt),
    Picture("BT_tap_to_eat_rays.png", (460, 460), "Yellow sun rays that turn behind the sign",
            rays, "Centred on the sign; the rays reach 40 px past its ends."),
    Picture("screen5_plate.png", (460, 190), "Big white plate with a blue rim", plate,
            "At (384, 400) under the bowl at (385, 434): the bowl's foot (screen 340) rests on "
            "the plate's front half."),
    Picture("eating.png", (90, 90), "Bite: a round shape with tooth marks (only its alpha is "
            "used)", bite,
            "Drawn at scale 1.65 it cuts a bite of about 85 px out of the dish photo; about nine "
            "bites empty the food at the top of the 276 px bowl."),
]
