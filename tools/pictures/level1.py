"""Level 1's pictures: the electric stove with its knob, glow and wire, the
pot in two halves, water, raw and boiled macaroni, the water jug, the
macaroni packet and the boiling meter.

The sizes follow from the level's layout (design space, y up):
- The stove sits at (242, 421) and its knob at (212, 88) of the stove; the
  tap hint at (290, 305) presses the point 45 left of and 63 above its centre
  (hands.py), i.e. (245, 368). So the stove's lower left corner is at
  (245 - 212, 368 - 88) = (33, 280): the stove is 2 * (242 - 33) = 418 wide
  and 2 * (421 - 280) = 282 high.
- The pot sits at (211, 312) of the stove, its water at (178, 111) and its
  macaroni at (177, 110) of the pot: the pot is 356 x 222 with its contents
  centred. On screen it is centred at (244, 592), spanning y 481..703; its
  bottom (pot y 14) lands at stove y 215, on the burner drawn there.
"""

import hands
from svgkit import *  # noqa: F401,F403

STOVE_W, STOVE_H = 418, 282
KNOB = (212, 88)
BURNER = (211, 214, 146, 36)  # centre x, y (stove pixels, y up), radii
POT_W, POT_H = 356, 222
RIM = (178, 168, 142, 44)  # rim ellipse in pot pixels, y up
INNER = (178, 168, 134, 38)


def down(h, y):
    """SVG y (top-down) of a y measured up from the bottom of an h-high picture."""
    return h - y


# ---- stove -----------------------------------------------------------------

def stove_body():
    H = STOVE_H
    b = ""
    # Feet.
    b += rect(30, 262, 44, 18, OUTLINE, 6, 0) + rect(344, 262, 44, 18, OUTLINE, 6, 0)
    # Cooktop in perspective: the back edge narrower than the front.
    b += path("M 40 8 L 378 8 Q 390 8 394 18 L 412 112 L 6 112 L 24 18 Q 28 8 40 8 Z",
              APPLIANCE, BIG)
    # Front panel.
    b += rect(6, 112, 406, 156, WHITE, 22, BIG)
    b += rect(18, 124, 382, 132, APPLIANCE, 16, MEDIUM)
    b += highlight("M 26 130 L 392 130 L 392 142 L 26 146 Z")
    kx, ky = KNOB[0], down(H, KNOB[1])
    b += circle(kx, ky, 48, STEEL, MEDIUM)  # the knob's collar
    b += text(kx - 88, ky + 9, "OFF", 24, fill=TOMATO, sw=5)
    b += text(kx, ky - 56, "ON", 22, fill=LEAF, sw=5)
    b += circle(70, ky, 13, darker(TOMATO, 0.45), MEDIUM)  # power light, dark while off
    b += rect(310, ky - 22, 70, 44, OUTLINE, 10, MEDIUM)  # little display
    b += text(345, ky + 9, "88", 26, fill=darker(STEEL, 0.5), sw=0)
    # The hot plate, dark while cold.
    bx, by, rx, ry = BURNER
    b += ellipse(bx, down(H, by), rx, ry, "#4A3B33", BIG)
    b += ellipse(bx + 4, down(H, by) + 6, rx - 10, ry - 8, OUTLINE, 0, 'fill-opacity="0.25"')
    return b


def stove_glow():
    """The glow of the hot plate (under the coil rings) and the lit power light."""
    H = STOVE_H
    bx, by, rx, ry = BURNER
    defs = ('<radialGradient id="glow" cx="0.5" cy="0.5" r="0.5">'
            f'<stop offset="0" stop-color="{GLOW_HALO}"/>'
            f'<stop offset="0.55" stop-color="{GLOW_CORE}"/>'
            f'<stop offset="1" stop-color="{TOMATO}" stop-opacity="0.9"/></radialGradient>'
            '<radialGradient id="halo" cx="0.5" cy="0.5" r="0.5">'
            f'<stop offset="0.6" stop-color="{GLOW_HALO}" stop-opacity="0.7"/>'
            f'<stop offset="1" stop-color="{GLOW_HALO}" stop-opacity="0"/></radialGradient>')
    b = ellipse(bx, down(H, by), rx + 26, ry + 16, "url(#halo)", 0)
    b += ellipse(bx, down(H, by), rx - 3, ry - 3, "url(#glow)", 0)
    b += circle(70, down(H, KNOB[1]), 11, TOMATO, 0)
    b += circle(70, down(H, KNOB[1]), 18, GLOW_HALO, 0, 'fill-opacity="0.5"')
    b += circle(66, down(H, KNOB[1]) - 4, 4, WHITE, 0)
    return b, defs


def stove_coils():
    """The coil rings of the hot plate, drawn over the glow: the gaps between
    them are open, so the glow shows through when the stove is on."""
    H = STOVE_H
    bx, by, rx, ry = BURNER
    b = ""
    for k in (0.86, 0.62, 0.38, 0.16):
        b += ellipse(bx, down(H, by), rx * k, ry * k, "none", 0,
                     f'stroke="{OUTLINE}" stroke-width="9"')
        b += ellipse(bx, down(H, by) - 1, rx * k, ry * k, "none", 0,
                     f'stroke="{STEEL_DARK}" stroke-width="4"')
    b += ellipse(bx, down(H, by), rx, ry, "none", BIG)
    return b


def knob():
    s = 76
    c = s / 2
    b = circle(c, c + 3, 33, darker(STEEL), MEDIUM)
    b += circle(c, c, 33, WHITE, MEDIUM)
    b += circle(c, c, 22, APPLIANCE, SMALL)
    b += rect(c - 6, 4, 12, 34, TOMATO, 6, SMALL)  # the pointer: up means on
    b += highlight(f"M {c - 26} {c - 6} A 27 27 0 0 1 {c - 6} {c - 26} L {c - 6} {c - 18} "
                   f"A 19 19 0 0 0 {c - 18} {c - 6} Z")
    return b


def wire():
    """A coiled electric cord; its right end hides behind the stove and it
    leaves the screen to the left."""
    w, h = 300, 50
    d = "M 300 25 " + " ".join(f"Q {x - 10} {8 if (x // 20) % 2 else 42} {x - 20} 25"
                               for x in range(300, 0, -20))
    b = f'  <path d="{d}" fill="none" {stroke(12)}/>\n'
    b += f'  <path d="{d}" fill="none" stroke="{STEEL_DARK}" stroke-width="5" stroke-linecap="round"/>\n'
    return b


# ---- pot, water, macaroni --------------------------------------------------

def pot_outline_paths():
    H = POT_H
    cx, cy, rx, ry = RIM
    top = down(H, cy)
    left, right = cx - rx, cx + rx
    bottom = down(H, 14)
    body = (f"M {left} {top} L {left + 16} {bottom - 16} Q {cx} {bottom + 14} "
            f"{right - 16} {bottom - 16} L {right} {top}")
    front = (f"M {left} {top} A {rx} {ry} 0 0 0 {right} {top} L {right - 16} {bottom - 16} "
             f"Q {cx} {bottom + 14} {left + 16} {bottom - 16} Z")
    return body + " Z", front


def pot_handles():
    H = POT_H
    y = down(H, 150)
    return (path(f"M 38 {y - 14} L 12 {y - 14} Q 4 {y - 14} 4 {y - 4} L 4 {y + 8} "
                 f"Q 4 {y + 18} 12 {y + 18} L 40 {y + 18} Z", OUTLINE, MEDIUM)
            + path(f"M 318 {y - 14} L 344 {y - 14} Q 352 {y - 14} 352 {y - 4} L 352 {y + 8} "
                   f"Q 352 {y + 18} 344 {y + 18} L 316 {y + 18} Z", OUTLINE, MEDIUM))


def pot_back():
    H = POT_H
    body, _ = pot_outline_paths()
    cx, cy, rx, ry = RIM
    icx, icy, irx, iry = INNER
    b = pot_handles()
    b += path(body, STEEL, BIG)
    b += ellipse(cx, down(H, cy), rx, ry, STEEL, BIG)
    b += ellipse(icx, down(H, icy), irx, iry, STEEL_DARK, MEDIUM)
    # The inner back wall, lit from above.
    b += path(f"M {icx - irx} {down(H, icy)} A {irx} {iry} 0 0 1 {icx + irx} {down(H, icy)} "
              f"A {irx} {iry * 0.55} 0 0 0 {icx - irx} {down(H, icy)} Z", darker(STEEL, 0.1), 0)
    return b


def pot_front():
    H = POT_H
    _, front = pot_outline_paths()
    cx, cy, rx, ry = RIM
    b = path(front, STEEL, BIG)
    # The rim's front edge, a lighter band.
    b += (f'  <path d="M {cx - rx} {down(H, cy)} A {rx} {ry} 0 0 0 {cx + rx} {down(H, cy)}" '
          f'fill="none" stroke="{lighter(STEEL, 0.5)}" stroke-width="7"/>\n')
    b += (f'  <path d="M {cx - rx} {down(H, cy)} A {rx} {ry} 0 0 0 {cx + rx} {down(H, cy)}" '
          f'fill="none" {stroke(BIG)}/>\n')
    b += highlight(f"M 58 {down(H, 112)} Q 62 {down(H, 60)} 80 {down(H, 40)} L 96 {down(H, 44)} "
                   f"Q 80 {down(H, 70)} 78 {down(H, 108)} Z")
    b += path(f"M 300 {down(H, 110)} Q 298 {down(H, 60)} 282 {down(H, 36)}", "none", 0,
              f'stroke="{OUTLINE}" stroke-opacity="0.15" stroke-width="14" stroke-linecap="round"')
    return b


def water():
    """The water in the pot: its surface ellipse sits at the top of the
    picture (pot y 158, inside the rim); the rest is hidden by the pot's
    front."""
    w, h = 272, 170
    cx, cy, rx, ry = 136, 38, 128, 34
    b = path(f"M {cx - rx} {cy} A {rx} {ry} 0 0 1 {cx + rx} {cy} L {cx + rx - 10} {h - 4} "
             f"L {cx - rx + 10} {h - 4} Z", lighter(WATER, 0.3), 0, 'fill-opacity="0.6"')
    b += ellipse(cx, cy, rx, ry, lighter(WATER, 0.3), SMALL, 'fill-opacity="0.6"')
    for x, y, l in ((80, 30, 40), (160, 48, 56), (120, 20, 30)):
        b += line(x, y, x + l, y, SMALL, WHITE, 'stroke-opacity="0.9"')
    return b


def macaroni_pile(boiled):
    """A dome of elbow macaroni filling the 250 x 170 picture: raw ones pale
    and thin, boiled ones plump, yellow and shiny."""
    import math
    import random
    rnd = random.Random(7 if boiled else 3)
    w, h = 250, 170
    cx, cy, rx, ry = 125, 85, 122, 82
    base = lighter(SAUCE, 0.2) if boiled else "#F6D58E"
    tube = CHEESE if boiled else "#F3C26B"
    width = 13 if boiled else 10
    b = (f'  <path d="M {cx - rx} {h - 2} L {cx - rx} {cy} A {rx} {ry} 0 0 1 {cx + rx} {cy} '
         f'L {cx + rx} {h - 2} Z" fill="{base}" {stroke(SMALL)}/>\n')
    pieces = ""
    for i in range(46):
        y = rnd.uniform(cy - ry + 12, h - 10)
        half = rx * math.sqrt(max(0.0, 1 - ((y - cy) / ry) ** 2)) if y < cy else rx
        x = rnd.uniform(cx - half + 14, cx + half - 14)
        a = rnd.uniform(0, 360)
        d = "M -12 -4 Q 0 14 12 -4"  # an elbow
        pieces += (f'  <g transform="translate({x:.0f} {y:.0f}) rotate({a:.0f})">'
                   f'<path d="{d}" fill="none" {stroke(width + 5)}/>'
                   f'<path d="{d}" fill="none" stroke="{tube}" stroke-width="{width}" '
                   f'stroke-linecap="round"/>'
                   + (f'<path d="M -9 -3 Q -3 4 2 4" fill="none" stroke="#FFFFFF" '
                      f'stroke-opacity="0.6" stroke-width="3" stroke-linecap="round"/>'
                      if boiled else "")
                   + '</g>\n')
    return b + pieces


# ---- jug -------------------------------------------------------------------

JUG_W, JUG_H = 230, 270
SPOUT = (15, 205)  # the water stream's place, jug pixels, y up


def jug(pose):
    """The water jug: 1 resting, 2 held (water sloshing), 3 pouring (less
    water, its surface tipped towards the spout). The spout's tip is at
    (15, 205) of the jug, where the water stream starts."""
    H = JUG_H
    sx, sy = SPOUT[0], down(H, SPOUT[1])
    outline = (f"M 48 40 L {sx - 3} {sy - 6} Q {sx - 8} {sy + 2} {sx + 2} {sy + 6} L 42 78 "
               f"Q 26 150 34 230 Q 38 262 72 264 L 168 264 Q 200 262 202 230 Q 210 150 "
               f"190 72 L 188 40 Z")
    handle = ("M 190 76 Q 236 76 224 140 Q 216 196 196 210 L 194 186 Q 206 170 206 140 "
              "Q 210 100 192 100 Z")
    b = path(handle, SKY, MEDIUM)
    b += path(outline, "#E6F6FD", BIG)
    level = {1: 110, 2: 110, 3: 160}[pose]
    tilt = {1: 0, 2: 10, 3: -34}[pose]
    surface = (f"M 34 {level + tilt} Q 118 {level - 14} 204 {level - tilt} L 202 230 "
               f"Q 200 260 168 260 L 72 260 Q 40 260 38 230 Z")
    b += path(surface, WATER, SMALL, 'fill-opacity="0.85"')
    b += ellipse(118, 40, 70, 10, lighter(SKY, 0.6), MEDIUM)
    b += highlight("M 56 96 Q 48 150 56 220 L 70 220 Q 62 150 70 96 Z")
    if pose == 3:
        b += path(f"M {sx + 2} {sy - 2} Q {sx - 10} {sy + 14} {sx - 2} {sy + 30} "
                  f"Q {sx + 8} {sy + 14} {sx + 10} {sy + 4} Z", WATER, SMALL)
    if pose == 2:
        for y in (150, 190):
            b += line(14, y, 24, y, SMALL)
    return b


# ---- macaroni packet -------------------------------------------------------

PACKET_W, PACKET_H = 190, 270
OPENING = (24, 217)  # the macaroni stream's place, packet pixels, y up


def packet(pose):
    """The macaroni packet: 0 sealed, 1 held with its top left corner cut
    open (the cut runs through the stream's place (24, 217)), 2 pouring
    (open, emptier window)."""
    b = ""
    if pose == 0:
        outline = "M 10 30 L 180 30 L 184 262 L 6 262 Z"
    else:
        outline = "M 6 80 L 50 12 L 180 30 L 184 262 L 6 262 Z"
    b += path(outline, TOMATO, BIG)
    # The crimped top seal.
    if pose == 0:
        b += rect(4, 8, 182, 30, lighter(TOMATO, 0.35), 6, MEDIUM)
        b += "".join(line(x, 12, x, 34, SMALL) for x in range(20, 180, 14))
    else:
        b += path("M 50 12 L 186 12 L 184 38 L 34 38 Z", lighter(TOMATO, 0.35), MEDIUM)
        b += "".join(line(x, 16, x, 34, SMALL) for x in range(62, 180, 14))
        b += path("M 6 80 L 50 12 L 40 40 Z", OUTLINE, 0, 'fill-opacity="0.6"')
    # Label and window with macaroni.
    b += rect(22, 62, 146, 48, CHEESE, 12, MEDIUM)
    b += text(95, 96, "PASTA", 32, fill=WHITE, sw=6)
    b += ellipse(95, 184, 66, 58, CREAM, MEDIUM)
    count = {0: 9, 1: 9, 2: 4}[pose]
    spots = [(70, 160), (110, 152), (92, 184), (130, 186), (60, 200), (104, 214), (140, 166),
             (76, 226), (124, 222)][-count:]
    for i, (x, y) in enumerate(spots):
        d = "M -12 -4 Q 0 14 12 -4"
        b += (f'  <g transform="translate({x} {y}) rotate({(i * 67) % 360})">'
              f'<path d="{d}" fill="none" {stroke(15)}/>'
              f'<path d="{d}" fill="none" stroke="#F3C26B" stroke-width="10" '
              f'stroke-linecap="round"/></g>\n')
    b += highlight("M 20 120 L 30 120 L 30 250 L 20 250 Z")
    return b


# ---- boiling meter ---------------------------------------------------------

METER_FRAME = (96, 440)
METER_FILL = (56, 360)


def meter_frame():
    w, h = METER_FRAME
    fw, fh = METER_FILL
    x0, y0 = (w - fw) / 2, (h - fh) / 2
    b = rect(3, 3, w - 6, h - 6, WHITE, 40, BIG)
    b += rect(x0, y0, fw, fh, darker(CREAM, 0.12), fw / 2, MEDIUM)
    b += "".join(line(x0 + fw + 4, y, x0 + fw + 12, y, SMALL) for y in range(int(y0) + 40,
                                                                          int(y0 + fh), 40))
    return b


def meter_fill():
    """The part that grows from the bottom: it covers the frame's track."""
    w, h = METER_FILL
    b = rect(2, 2, w - 4, h - 4, MACARONI, (w - 4) / 2, MEDIUM)
    b += f'  <rect x="{w / 2}" y="10" width="{w / 2 - 8}" height="{h - 20}" rx="8" fill="{TOMATO}" fill-opacity="0.35"/>\n'
    b += highlight(f"M 12 24 L 20 24 L 20 {h - 24} L 12 {h - 24} Z")
    for y in range(40, h - 20, 64):
        b += circle(w / 2 + 6, y, 6, lighter(CHEESE, 0.4), SMALL)
    return b


def build(folder):
    g = Group(folder)
    kx, ky = KNOB
    tip = hands.tip_offset_from_centre(hands.TAP_SIZE, hands.TAP_TIP)
    g.add("screen1_stove", STOVE_W, STOVE_H,
          "electric stove: white front with a power light, OFF/ON marks and a display, "
          "cooktop with a dark hot plate", stove_body(),
          note=f"At (242, 421) the knob at ({kx}, {ky}) lands at (245, 368), which the tap "
               f"hint at (290, 305) presses (its fingertip is at {tip} from its centre). The "
               f"hot plate is centred at ({BURNER[0]}, {BURNER[1]}) where the pot at "
               f"(211, 312) stands (pot bottom at stove y 215)")
    glow, defs = stove_glow()
    g.add("screen1_stove_1", STOVE_W, STOVE_H, "the stove's glow: hot plate and power light lit",
          glow, note="Same size as the stove, placed at its centre; faded in when it is on",
          defs=defs)
    g.add("screen1_stove_2", STOVE_W, STOVE_H, "the hot plate's coil rings, over the glow",
          stove_coils(), note="Same size as the stove, at its centre; the gaps are open")
    g.add("screen1_stove_3", 76, 76, "stove knob with a red pointer (up = on)", knob(),
          note="Rotation -90 turns the pointer to the OFF mark on its left")
    g.add("mixer_wire", 300, 50, "the stove's coiled electric cord", wire(),
          note="Anchored at its right end (1, 0.5) at (54, 261) of the stove behind it; long "
               "enough to leave the screen on the left at any aspect")
    g.add("screen1_pan_back", POT_W, POT_H, "cooking pot, back half: body, handles, inside",
          pot_back(),
          note="Water (178, 111) and macaroni (177, 110) sit at its centre, drawn between the "
               f"back and the front; the rim is the ellipse {RIM} (y up)")
    g.add("screen1_pan_frant", POT_W, POT_H, "cooking pot, front half drawn over the contents",
          pot_front(), note="Same size as the back, at its centre")
    g.add("screen1_water", 272, 170, "water in the pot, seen from above", water(),
          note="At (178, 111) of the pot its surface (top of the picture) lies inside the rim")
    g.add("screen1_vuzezadod", 250, 170, "raw elbow macaroni heaped in the pot",
          macaroni_pile(False), note="At (177, 110) of the pot; the top of the heap shows "
                                     "above the pot's front rim")
    g.add("screen1_boil_vuzezadod", 250, 170, "boiled macaroni: plump, yellow and shiny",
          macaroni_pile(True), note="Same size and place as the raw macaroni")
    for pose, what in ((1, "water jug standing"), (2, "water jug held, water sloshing"),
                       (3, "water jug pouring: water running out of the spout")):
        g.add(f"screen1_jug_{pose}", JUG_W, JUG_H, what, jug(pose),
              note=f"The spout's tip is at {SPOUT} (y up), the stream's place. Held at "
                   "(615, 512) scale 0.85 the bobbing hint at (585, 645), turned 210, "
                   "points at its top left")
    for pose, suffix, what in ((0, "", "macaroni packet, sealed"),
                               (1, "_1", "macaroni packet with its corner cut open"),
                               (2, "_2", "macaroni packet pouring, nearly empty")):
        g.add(f"screen1_macroni_packet{suffix}", PACKET_W, PACKET_H, what, packet(pose),
              note=f"The open corner's cut passes {OPENING} (y up), the stream's place")
    g.add("progress_bar", *METER_FRAME, "boiling meter: a white tube with a track", meter_frame(),
          note=f"The fill ({METER_FILL[0]} x {METER_FILL[1]}) sits at its centre over the track")
    g.add("progress_bar1", *METER_FILL, "the boiling meter's orange fill", meter_fill(),
          note="Grows from the bottom up inside the frame's track")
    g.write()
