"""Level 4 (bake in the oven): the oven, its doors, dials, switch and light, the
control panel with its two knobs and their hint, the heat glow, and the four
baking stages of the macaroni.

Oven geometry (oven pixels, y up; the oven is 660 x 620 at (360, 545)):
- Left column x 14..118: light (70, 500), switch (65, 450), dials (60, 378) and
  (60, 281). The step 4/5 hint at screen (100, 770) turned 210 degrees has its
  fingertip at (74, 725), on the light just above the switch plate at screen
  (95, 685); the switch picture's clear margins take its box up to y 741.
- The door is drawn over x 124..540, y 40..560 and its window over x 140..492,
  y 150..430, where the bowl bakes (scale 0.85 at (365, 320): x 248..482,
  y 237..403).
- The two door pictures are 540 x 680 with transparent margins: the game uses
  them at scale 0.35 as tap zones (open zone at (316, 370), close zone at
  (316, 156)) and puts the tap hands at (630, 410) and (630, 110) of those zones
  at scale 3. At this size the hands (fingertip (-45, 63) from their centre at scale
  1) press (395, 461), the door's handle, and (395, 142), the open door, both
  inside their zones.
"""
import math

from svgkit import *
import bowl

OVEN_W, OVEN_H = 660, 620
DOOR_W, DOOR_H = 540, 680


def y_down(y_up, picture_bottom, height):
    """Oven y (up) to SVG y of a picture whose bottom edge sits at picture_bottom."""
    return height - (y_up - picture_bottom)


def oven_body(w, h):
    out = rect(18, 592, 60, 24, DARK_STEEL, 4, r=8) + rect(582, 592, 60, 24, DARK_STEEL, 4, r=8)
    out += rect(6, 6, 648, 592, OVEN, 6, r=40)
    out += rect(14, 56, 104, 340, OVEN_DARK, 4, r=16)               # control column
    out += rect(118, 54, 430, 532, DARK_STEEL, 4, r=22)            # chamber frame behind the door
    out += rect(556, 60, 88, 100, OVEN_DARK, 4, r=14)              # clock
    out += circle(600, 110, 34, WHITE, 4) + line("M600,110 L600,88 M600,110 L616,118", 4)
    out += "".join(line(f"M{566},{y} L{634},{y}", 5, DARK_STEEL) for y in range(200, 520, 34))
    out += rect(20, 14, 620, 30, OVEN_DARK, 4, r=12)               # top vent
    out += "".join(line(f"M{x},{24} L{x},{34}", 4, DARK_STEEL) for x in range(60, 620, 28))
    out += highlight("M30,60 Q26,300 34,560 L46,560 Q40,300 44,60 Z")
    out += shade("M640,80 L640,560 Q640,586 614,586 L600,586 Q628,580 630,556 L630,80 Z")
    return out


def door_closed(w, h):
    # Oven y 40..560 is SVG y 590..70 here (the picture's bottom is at oven y -50).
    frame_d = ("M78,92 Q78,70 100,70 L472,70 Q494,70 494,92 L494,568 Q494,590 472,590 "
               "L100,590 Q78,590 78,568 Z")
    window = "M94,200 L446,200 L446,480 L94,480 Z"
    out = f'<path d="{frame_d} {window}" fill-rule="evenodd" {paint(OVEN, 6)}/>'
    out += path(window, OUTLINE, 4, 0.3)
    out += path("M110,214 L170,214 L120,300 L110,300 Z", WHITE, 0, 0.3)
    out += rect(140, 166, 20, 24, DARK_STEEL, 4, r=5) + rect(400, 166, 20, 24, DARK_STEEL, 4, r=5)
    out += rect(130, 146, 300, 26, STEEL, 5, r=13)                 # the handle, oven y 458..484
    out += highlight("M96,90 L300,90 L300,100 L96,100 Z")
    return out


def door_open(w, h):
    # Oven y 170..560 (chamber) is SVG y 475..85; the door folds down to oven y 40 (SVG 605).
    out = rect(78, 85, 416, 390, DARK_STEEL, 6, r=18)
    out += path("M100,105 L472,105 L440,150 L132,150 Z", OUTLINE, 0, 0.25)
    out += rect(132, 150, 308, 300, INSIDE, 4, r=10)
    out += "".join(line(f"M{140},{y} L{432},{y}", 4, STEEL_LIGHT) for y in (395, 405))
    out += line("M150,395 L150,445 M422,395 L422,445", 4, STEEL_LIGHT)
    out += circle(286, 172, 12, GLOW_HALO, 3)
    out += path("M78,470 L494,470 L516,606 L56,606 Z", OVEN, 6)      # the open door
    out += path("M118,488 L454,488 L468,560 L104,560 Z", OUTLINE, 4, 0.3)
    out += rect(130, 578, 312, 20, STEEL, 5, r=10)
    out += highlight("M86,478 L300,478 L296,486 L86,486 Z")
    return out


def dial(pointer):
    def draw(w, h):
        return (circle(42, 44, 36, DARK_STEEL, 4) + circle(42, 40, 36, WHITE, 4) +
                circle(42, 40, 22, OVEN_DARK, 3) + line("M42,40 L42,10", 7, OUTLINE) +
                line("M42,40 L42,10", 3, pointer) + highlight("M16,32 q6,-18 24,-22 q-14,8 -18,24 Z"))
    return draw


# The switch plate is 80 x 56, drawn in the middle of a picture 56 px taller:
# the clear margins make its box (the tap target) reach the fingertip of the
# step 4/5 hint, which points just above the plate, at the light.
SWITCH_MARGIN = 28


def switch(on):
    def draw(w, h):
        out = rect(4, 4, 72, 48, DARK_STEEL, 4, r=12)
        face = LEAF if on else STEEL_LIGHT
        top, bottom = (8, 30) if on else (22, 44)
        out += rect(12, top, 56, bottom - top + 4, face, 4, r=8)
        out += circle(40, (top + bottom) / 2 + 2, 8, "none", 3)
        out += line(f"M40,{(top + bottom) / 2 - 8} L40,{(top + bottom) / 2 + 1}", 3)
        return group(out, f"translate(0,{SWITCH_MARGIN})")
    return draw


def light(on):
    def draw(w, h):
        if not on:
            return circle(20, 20, 15, STEEL, 3) + highlight("M10,16 q4,-8 12,-8 q-6,3 -8,9 Z")
        defs = (f'<radialGradient id="g"><stop offset="0" stop-color="{GLOW_HALO}"/>'
                f'<stop offset="1" stop-color="{GLOW_HALO}" stop-opacity="0"/></radialGradient>')
        return (circle(20, 20, 20, "url(#g)", 0) + circle(20, 20, 13, GLOW_CORE, 3) +
                highlight("M12,16 q4,-7 10,-7 q-5,3 -7,8 Z")), defs
    return draw


def heat_glow(w, h):
    defs = (f'<radialGradient id="g"><stop offset="0" stop-color="{GLOW_CORE}" stop-opacity="0.8"/>'
            f'<stop offset="0.6" stop-color="{GLOW_HALO}" stop-opacity="0.45"/>'
            f'<stop offset="1" stop-color="{GLOW_HALO}" stop-opacity="0"/></radialGradient>')
    return f'<ellipse cx="{w / 2}" cy="{h / 2}" rx="{w / 2}" ry="{h / 2}" fill="url(#g)"/>', defs


# Control panel: knobs at screen (260, 525) and (503, 525) on a panel centred at
# (384, 512) give panel pixels x 176 and 419, y 160 (SVG, y down).
KNOBS = ((176, 160), (419, 160))


def panel(w, h):
    out = rect(6, 6, 588, 308, OVEN, 6, r=36) + rect(20, 20, 560, 280, OVEN_DARK, 4, r=26)
    colours = (LEAF, LEAF, CHEESE, CHEESE, MACARONI, TOMATO, TOMATO)
    for k, (cx, cy) in enumerate(KNOBS):
        out += circle(cx, cy, 82, WHITE, 4)
        for i in range(7):
            a = i * 30                      # 0 = up, clockwise, to 180 = down
            x1 = cx + 70 * math.sin(math.radians(a))
            y1 = cy - 70 * math.cos(math.radians(a))
            x2 = cx + 80 * math.sin(math.radians(a))
            y2 = cy - 80 * math.cos(math.radians(a))
            out += line(f"M{fmt(x1)},{fmt(y1)} L{fmt(x2)},{fmt(y2)}", 6,
                        colours[i] if k == 1 else SKY)
    # Under knob 1 a clock (the baking time), under knob 2 a flame (the heat).
    out += circle(176, 272, 20, WHITE, 4) + line("M176,272 L176,260 M176,272 L186,278", 4)
    out += path("M419,292 Q398,286 400,268 Q404,256 412,248 Q414,262 422,262 Q420,250 430,240 "
                "Q442,258 438,276 Q434,290 419,292 Z", TOMATO, 4)
    out += path("M419,288 Q410,284 412,274 Q416,268 419,264 Q424,272 426,278 Q424,288 419,288 Z",
                CHEESE, 2.5)
    out += highlight("M30,40 Q40,24 80,22 L200,22 L200,30 L80,30 Q50,32 38,44 Z")
    return out


def knob(cap):
    def draw(w, h):
        return (circle(75, 79, 66, DARK_STEEL, 6) + circle(75, 75, 66, cap, 6) +
                rect(62, 18, 26, 114, WHITE, 5, r=12) + circle(75, 30, 6, OUTLINE, 0) +
                highlight("M24,56 q10,-30 42,-38 q-26,14 -34,42 Z"))
    return draw


def knob_hint(w, h):
    # Half a turn, clockwise from the top of the knob to its bottom, round
    # (105, 200): 50 px below the picture's centre, where the knob's centre is
    # (hint at (x, 575), knob at (x, 525)). The dot is where a finger starts;
    # the arrowhead, past six o'clock, is where the knob is set.
    cx, cy, r = 105, 200, 86

    def at(degrees, radius=r):  # clockwise from twelve o'clock, SVG y down
        a = math.radians(degrees)
        return cx + radius * math.sin(a), cy - radius * math.cos(a)

    end = at(165)
    d = f"M{fmt(cx)},{fmt(cy - r)} A{r},{r} 0 0 1 {fmt(end[0])},{fmt(end[1])}"
    inner, outer, tip = at(165, 72), at(165, 98), at(190)
    arrow = path(f"M{fmt(inner[0])},{fmt(inner[1])} L{fmt(outer[0])},{fmt(outer[1])} "
                 f"L{fmt(tip[0])},{fmt(tip[1])} Z", LEAF, 4)
    start = circle(cx, cy - r, 11, LEAF, 4)
    return line(d, 18, OUTLINE) + line(d, 10, LEAF) + arrow + start


BAKE = {1: ("#FCE3B0", CRUMB, (CRUST, COUNTER)),
        2: ("#FBD88F", "#E9B060", (CRUST, CRUMB)),
        3: (CHEESE, "#DE9A40", (CRUST_DARK, CRUST, CHEESE)),
        4: (SAUCE, CRUST, (CRUST_DARK, MACARONI, CHEESE))}


def baked(stage):
    base, crust, dots = BAKE[stage]

    def draw(w, h):
        out = bowl.heap(base, MACARONI, 24, 60 + stage)
        out += bowl.crumb_layer(crust, dots, 70 + stage)
        if stage >= 2:
            # Macaroni ends poke through the crust and brown as it bakes.
            tops = (None, None, MACARONI, CRUST, CRUST_DARK)[stage]
            for i, (x, y) in enumerate(scatter(90 + stage, 6 + 3 * stage, 120, 36, 84, 22)):
                out += bowl.macaroni_piece(x, y, (i * 71) % 360, tops)
        if stage >= 3:
            out += "".join(circle(x, y, 5 + (i % 2) * 2, CHEESE, 2.5) for i, (x, y) in
                           enumerate(scatter(80 + stage, 5 * (stage - 2), 120, 38, 80, 22)))
        return out
    return draw


PICTURES = [
    Picture("screen4_oven.png", (OVEN_W, OVEN_H), "White oven: control column, chamber, clock",
            oven_body, __doc__.split("Oven geometry")[1].strip()),
    Picture("screen4_oven_1.png", (80, 56 + 2 * SWITCH_MARGIN), "Oven switch, on (green, up)",
            switch(True), "The plate is 80 x 56 in the middle; the margins are clear."),
    Picture("screen4_oven_2.png", (80, 56 + 2 * SWITCH_MARGIN), "Oven switch, off (grey, down)",
            switch(False), "The plate is 80 x 56 in the middle; the margins are clear."),
    Picture("screen4_oven_3.png", (40, 40), "Oven light, off", light(False)),
    Picture("screen4_oven_4.png", (40, 40), "Oven light, on (glowing)", light(True)),
    Picture("screen4_oven_5.png", (360, 290), "Orange heat glow seen through the door window",
            heat_glow, "Centred on the closed door, behind it: fills the window."),
    Picture("screen4_oven_6.png", (DOOR_W, DOOR_H), "Oven open: the inside with its rack and "
            "the door folded down", door_open,
            "Placed at (316, 305) of the oven, so its bottom edge is oven y -35 and SVG y = "
            "645 - oven y. As the close zone (scale 0.35 at (316, 156)) it covers oven "
            "x 222..410, y 37..275: the folded door (y 40..170) and the lower inside."),
    Picture("screen4_oven_7.png", (DOOR_W, DOOR_H), "Oven door, closed, with a window and a "
            "handle", door_closed,
            "Placed at (316, 290) of the oven, so SVG y = 630 - oven y. As the open zone "
            "(scale 0.35 at (316, 370)) it covers oven x 222..410, y 251..489: the handle."),
    Picture("screen4_oven_10.png", (84, 84), "Oven dial of the baking time", dial(SKY)),
    Picture("screen4_oven_11.png", (84, 84), "Oven dial of the heat", dial(TOMATO)),
    Picture("screen4_oven_12.png", (600, 320), "Oven control panel close up: time and heat "
            "scales", panel,
            "Centred at (384, 512): the knobs at (260, 525) and (503, 525) sit on the scale "
            "centres at panel (176, 160) and (419, 160) (y down)."),
    Picture("screen4_oven_13.png", (150, 150), "Big blue knob of the baking time", knob(SKY)),
    Picture("screen4_oven_14.png", (150, 150), "Big red knob of the heat", knob(TOMATO)),
    Picture("FP_screen7_oven_switch_alert_indication.png", (210, 300),
            "Green arrow: turn the knob half a turn, clockwise from the top", knob_hint,
            "Placed 50 px above its knob; the arc's centre is 50 px below the picture's."),
] + [
    Picture(f"screen4_bowl_mecronies_back_ani_{k}.png", bowl.SIZE,
            f"Macaroni with breadcrumbs baking, stage {k} of 4" +
            (" (golden and bubbly)" if k == 4 else ""), bowl.scaled(baked(k)))
    for k in range(1, 5)
]
