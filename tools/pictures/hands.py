"""The hint hands: a white cartoon glove with its index finger out.

The fingertip is what points, so its place in each picture is fixed here and
the level layouts are worked out from it (see level1.py)."""

from svgkit import WHITE, SKY, OUTLINE, path, rect, group, stroke, darker

# The pointing hand: index finger straight up, tip at (55, 6) of 110 x 160.
POINTER_SIZE = (110, 160)
POINTER_TIP = (55, 6)

# The tapping hand (two frames of one size): the glove tilted 25 degrees to
# the left, tip at (40, 40) of 170 x 206 while it presses.
TAP_SIZE = (170, 206)
TAP_TIP = (40, 40)
TAP_LIFT = (9, 11)  # the second frame: the hand lifted away from the target


def tip_offset_from_centre(size, tip):
    """Where the fingertip lies from the picture's centre, y up (engine
    coordinates): what a layout adds to a hint position to find the point."""
    return (tip[0] - size[0] / 2, size[1] / 2 - tip[1])


def glove():
    """The glove drawn for the 110 x 160 box, fingertip at POINTER_TIP."""
    body = rect(28, 124, 58, 32, SKY, 8, 5)  # cuff
    body += rect(32, 128, 50, 6, darker(SKY), 3, 0)
    body += path("M 18 76 Q 16 62 30 60 L 88 60 Q 100 62 98 78 L 94 110 Q 90 128 72 128 "
                 "L 40 128 Q 22 126 20 108 Z", WHITE, 5)  # fist
    body += path("M 40 78 L 40 21 Q 40 6 55 6 Q 70 6 70 21 L 70 78 Z", WHITE, 5)  # finger
    body += path("M 70 64 Q 82 58 92 64 Q 98 72 90 80", "none", 4)  # curled fingers
    body += path("M 70 84 Q 82 78 94 84", "none", 4)
    body += path("M 70 104 Q 80 100 92 104", "none", 4)
    body += path("M 20 84 Q 8 96 20 106 Q 34 114 46 100", WHITE, 5)  # thumb
    body += (f'  <path d="M 47 20 L 47 56" fill="none" stroke="#DDE6EE" stroke-width="5" '
             f'stroke-linecap="round"/>\n')
    return body


def pointer():
    return glove()


def tap_ripple(x, y):
    arcs = ""
    for r in (20, 32):
        d = (f"M {x - r * 0.7:.1f} {y - r * 0.7:.1f} A {r} {r} 0 0 1 "
             f"{x + r * 0.7:.1f} {y - r * 0.7:.1f}")
        arcs += f'  <path d="{d}" fill="none" {stroke(8, OUTLINE)}/>\n'
        arcs += (f'  <path d="{d}" fill="none" stroke="#FFD166" stroke-width="4" '
                 f'stroke-linecap="round"/>\n')
    return group(arcs, f"rotate(-25 {x} {y})")


def tap(frame):
    """Frame 1 presses (tip on the target, a ripple around it); frame 2 is
    lifted a little away from it."""
    dx, dy = (0, 0) if frame == 1 else TAP_LIFT
    tx, ty = TAP_TIP[0] + dx, TAP_TIP[1] + dy
    body = group(glove(), f"translate({tx} {ty}) rotate(-25) translate({-POINTER_TIP[0]} "
                 f"{-POINTER_TIP[1]})")
    if frame == 1:
        body += tap_ripple(TAP_TIP[0], TAP_TIP[1] + 4)
    return body
