"""Button icons, each drawn white with the outline colour for a 100 x 100 box
centred at (50, 50). Simple symbols only: no brand marks."""

from svgkit import WHITE, OUTLINE, circle, path, rect, line, stroke

SW = 5  # icon outline inside the 100 box (about 4 px once scaled to the face)


def menu():
    return "".join(rect(22, y, 56, 13, WHITE, 6.5, SW) for y in (24, 44, 64))


def speaker():
    return path("M 18 40 L 34 40 L 54 22 L 54 78 L 34 60 L 18 60 Z", WHITE, SW)


def sound_on():
    arcs = (f'  <path d="M 64 36 Q 74 50 64 64" fill="none" {stroke(7)}/>\n'
            f'  <path d="M 72 26 Q 90 50 72 74" fill="none" {stroke(7)}/>\n'
            f'  <path d="M 64 36 Q 74 50 64 64" fill="none" stroke="{WHITE}" stroke-width="3" '
            f'stroke-linecap="round"/>\n'
            f'  <path d="M 72 26 Q 90 50 72 74" fill="none" stroke="{WHITE}" stroke-width="3" '
            f'stroke-linecap="round"/>\n')
    return speaker() + arcs


def cross_mark(x, y, half, width):
    """A white X with an outline: two thick strokes, outline under white."""
    d = f"M {x - half} {y - half} L {x + half} {y + half} M {x + half} {y - half} L {x - half} {y + half}"
    return (f'  <path d="{d}" fill="none" {stroke(width + 2 * SW)}/>\n'
            f'  <path d="{d}" fill="none" stroke="{WHITE}" stroke-width="{width}" '
            f'stroke-linecap="round"/>\n')


def sound_off():
    return speaker() + cross_mark(74, 50, 11, 6)


def home():
    return (path("M 50 18 L 84 48 L 74 48 L 74 80 L 26 80 L 26 48 L 16 48 Z", WHITE, SW)
            + rect(43, 58, 14, 22, "#5BC0EB", 3, SW))


def more_games():
    return "".join(rect(x, y, 26, 26, WHITE, 7, SW) for x in (20, 54) for y in (20, 54))


def arrow_right():
    return path("M 20 40 L 50 40 L 50 22 L 82 50 L 50 78 L 50 60 L 20 60 Z", WHITE, SW)


def camera():
    return (path("M 16 34 L 34 34 L 40 24 L 60 24 L 66 34 L 84 34 Q 88 34 88 38 L 88 74 "
                 "Q 88 78 84 78 L 16 78 Q 12 78 12 74 L 12 38 Q 12 34 16 34 Z", WHITE, SW)
            + circle(50, 55, 15, "#5BC0EB", SW) + circle(50, 55, 6, WHITE, 0)
            + circle(76, 44, 4, OUTLINE, 0))


def close():
    return cross_mark(50, 50, 20, 13)


def tick():
    d = "M 24 52 L 42 70 L 76 30"
    return (f'  <path d="{d}" fill="none" {stroke(13 + 2 * SW)}/>\n'
            f'  <path d="{d}" fill="none" stroke="{WHITE}" stroke-width="13" '
            f'stroke-linecap="round" stroke-linejoin="round"/>\n')


def info():
    return circle(50, 26, 9, WHITE, SW) + rect(41, 42, 18, 40, WHITE, 7, SW)


def share():
    links = (f'  <path d="M 30 50 L 68 28 M 30 50 L 68 72" fill="none" {stroke(12)}/>\n'
             f'  <path d="M 30 50 L 68 28 M 30 50 L 68 72" fill="none" stroke="{WHITE}" '
             f'stroke-width="4"/>\n')
    return links + "".join(circle(x, y, 12, WHITE, SW) for x, y in ((30, 50), (68, 28), (68, 72)))


def star(cx=50, cy=52, outer=36, inner=16, fill=WHITE):
    import math
    pts = []
    for i in range(10):
        a = -math.pi / 2 + i * math.pi / 5
        r = outer if i % 2 == 0 else inner
        pts.append(f"{cx + r * math.cos(a):.1f} {cy + r * math.sin(a):.1f}")
    return path("M " + " L ".join(pts) + " Z", fill, SW)


def play():
    return path("M 34 20 L 80 50 L 34 80 Z", WHITE, SW)


def thumbs_up():
    return (path("M 40 44 L 52 20 Q 62 18 62 30 L 58 42 L 78 42 Q 86 44 84 52 L 78 76 "
                 "Q 76 82 68 82 L 40 82 Z", WHITE, SW)
            + rect(16, 44, 20, 40, WHITE, 5, SW))


def speech_bubble():
    return (path("M 20 24 L 80 24 Q 88 24 88 32 L 88 62 Q 88 70 80 70 L 46 70 L 30 84 "
                 "L 32 70 L 20 70 Q 12 70 12 62 L 12 32 Q 12 24 20 24 Z", WHITE, SW)
            + "".join(circle(x, 47, 5, "#5BC0EB", 0) for x in (32, 50, 68)))


def video():
    return (rect(12, 24, 76, 54, WHITE, 12, SW)
            + path("M 42 38 L 62 51 L 42 64 Z", "#E8453C", SW))


def lock():
    return (f'  <path d="M 34 46 L 34 34 Q 34 18 50 18 Q 66 18 66 34 L 66 46" fill="none" '
            f'{stroke(14)}/>\n'
            f'  <path d="M 34 46 L 34 34 Q 34 18 50 18 Q 66 18 66 34 L 66 46" fill="none" '
            f'stroke="{WHITE}" stroke-width="5"/>\n'
            + rect(24, 44, 52, 40, WHITE, 8, SW) + circle(50, 60, 5, OUTLINE, 0)
            + line(50, 62, 50, 72, 5))
