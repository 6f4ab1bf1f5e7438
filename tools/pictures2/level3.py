"""Level 3 (mix in the bowl): the big bowl and its layers, the small bowl that
brings the cream and the breadcrumbs, its stream, and the spoon."""
from svgkit import *
import bowl

# The small bowl (150 x 100): rim ellipse centre (75, 30) in SVG pixels, i.e.
# y 70 from the bottom, the height at which the cream stream is attached.
SRIM = (75, 30, 70, 20)
SINNER = (75, 31, 61, 15)


def small_body():
    cx, cy, rx, _ = SRIM
    return (f"M{cx - rx},{cy} C{cx - rx + 3},{cy + 40} {cx - 35},{cy + 60} {cx - 15},{cy + 62} "
            f"L{cx + 15},{cy + 62} C{cx + 35},{cy + 60} {cx + rx - 3},{cy + 40} {cx + rx},{cy} Z")


# The two small bowls: the cream comes in a pink china bowl, the breadcrumbs
# in a wooden one, so the two never look like the same thing.
PINK = {"body": BERRY, "foot": TOMATO_DARK, "rim": WHITE, "inside": CREAM}
WOODEN = {"body": WOOD, "foot": DARK_WOOD, "rim": "#E9B57A", "inside": "#F3D3A6"}


def small_back(shadow, look=PINK):
    def draw(w, h):
        cx, cy, rx, ry = SRIM
        ix, iy, irx, iry = SINNER
        out = ground_shadow(75, 95, 40, 4) if shadow else ""
        return out + (rect(54, 84, 42, 10, look["foot"], 3, r=4) +
                      path(small_body(), look["body"], 4) +
                      ellipse(cx, cy, rx, ry, look["rim"], 4) +
                      ellipse(ix, iy, irx, iry, look["inside"], 3))
    return draw


def small_front(look=PINK):
    def draw(w, h):
        cx, cy, rx, ry = SRIM
        ix, iy, irx, iry = SINNER
        if look is PINK:
            decor = "".join(circle(x, 62, 5, WHITE, 2.5) for x in (45, 75, 105))
        else:  # the grain of the wood
            decor = "".join(line(d, 2.5, DARK_WOOD, 0.7) for d in (
                "M22,50 Q50,58 78,56", "M60,70 Q90,74 118,62", "M36,80 Q60,86 84,84"))
        return (path(small_body(), look["body"], 4) + decor +
                highlight("M14,40 Q22,62 40,74 L46,68 Q30,58 24,40 Z") +
                path(f"M{cx - rx},{cy} A{rx},{ry} 0 0 0 {cx + rx},{cy} L{ix + irx},{iy} "
                     f"A{irx},{iry} 0 0 1 {ix - irx},{iy} Z", look["rim"], 3))
    return draw


def cream_fill(w, h):
    return (path("M4,18 Q6,4 62,3 Q118,4 120,18 Q118,31 62,32 Q6,31 4,18 Z", CREAM, 3) +
            highlight("M24,12 q20,-7 46,-5 q-24,3 -42,9 Z"))


def crumbs_fill(w, h):
    out = path("M4,20 Q6,2 62,2 Q118,2 120,20 Q118,32 62,32 Q6,32 4,20 Z", CRUMB, 3)
    for i, (x, y) in enumerate(scatter(41, 26, 62, 16, 50, 10)):
        out += circle(x, y, 3 + (i % 2), CRUST if i % 2 else COUNTER, 2)
    return out


def cream_stream(phase):
    def draw(w, h):
        wig = 3 if phase == 1 else -3
        d = (f"M48,8 Q34,12 18,22 Q12,30 {16 + wig},48 Q{22 - wig},76 {18 + wig},100 "
             f"Q{16 - wig},116 20,124")
        return line(d, 14, OUTLINE) + line(d, 9, CREAM) + ellipse(20, 124, 9, 4, CREAM, 2.5)
    return draw


def crumbs_stream(phase):
    """Breadcrumbs falling from the tipped bowl's lip onto the macaroni: a
    loose trail of crumbs that widens as it falls, a little heap where they
    land."""
    def draw(w, h):
        out = ""
        for i, (x, y) in enumerate(scatter(60 + phase, 22, 0, 0, 1, 1)):
            t = (i + (0.5 if phase == 2 else 0)) / 22  # 0 at the lip, 1 at the heap
            fx = 46 - 30 * min(t * 3, 1) + x * (4 + 12 * t)
            fy = 10 + 106 * t + y * 4
            out += circle(fx, fy, 3.2 + (i % 3) * 0.7, CRUMB if i % 2 else CRUST, 1.8)
        out += path("M4,126 Q20,112 36,126 Z", CRUMB, 2.5)
        return out
    return draw


def spoon(in_use):
    """Wooden spoon. Lying: head on the left, handle rising to the right, so that
    the step-2 hint above its right half points at the handle. In use: the head
    in the food, coated with sauce, at the height of the picture's centre, so
    that wherever the mixing holds the spoon the head lies on the food and
    never hangs over the bowl's front wall."""
    def draw(w, h):
        if in_use:
            head, hx, hy, angle, hand_end = "", 115, 56, -16, (266, 14)
        else:
            head, hx, hy, angle, hand_end = "", 52, 80, -14, (264, 18)
        out = line(f"M{hx + 30},{hy - 14} L{hand_end[0]},{hand_end[1]}", 20, OUTLINE)
        out += line(f"M{hx + 30},{hy - 14} L{hand_end[0]},{hand_end[1]}", 12, WOOD)
        out += group(ellipse(0, 0, 44, 24, WOOD, 4) + ellipse(-2, -2, 32, 15, DARK_WOOD, 3, 0.45) +
                     highlight("M-30,-6 q10,-14 34,-14 q-22,6 -30,16 Z"),
                     transform=f"translate({hx},{hy}) rotate({angle})")
        if in_use:
            out += group(path("M-44,4 Q-30,24 0,24 Q30,24 44,4 Q20,14 0,12 Q-24,12 -44,4 Z",
                              SAUCE, 3), transform=f"translate({hx},{hy}) rotate({angle})")
        return out
    return draw


def cream_on_macaroni(stage):
    blobs = {1: [(120, 26, 40, 16)],
             2: [(110, 28, 62, 20), (168, 40, 26, 12)],
             3: [(120, 34, 92, 28), (50, 50, 20, 10), (196, 50, 18, 9)]}

    def draw(w, h):
        out = ""
        for cx, cy, rx, ry in blobs[stage]:
            out += path(f"M{cx - rx},{cy} Q{cx - rx},{cy - ry} {cx},{cy - ry} "
                        f"Q{cx + rx},{cy - ry} {cx + rx},{cy} Q{cx + rx * 0.6},{cy + ry} "
                        f"{cx},{cy + ry * 0.8} Q{cx - rx * 0.7},{cy + ry} {cx - rx},{cy} Z",
                        CREAM, 3)
        return out + highlight(f"M90,{blobs[stage][0][1] - 6} q16,-8 40,-6 q-20,3 -36,10 Z")
    return draw


MIX = {1: ("#FCE3B0", MACARONI), 2: ("#FBD88F", MACARONI), 3: (BUTTER, CHEESE_DARK),
       4: (SAUCE, CHEESE_DARK)}


def mixed(stage):
    base, piece = MIX[stage]

    def draw(w, h):
        sauce = "".join(line(f"M{x - 16},{y} q16,-8 32,0", 4, CHEESE_DARK, 0.6)
                        for x, y in scatter(50 + stage, 2 + stage, 120, 40, 70, 18))
        return bowl.heap(base, piece, 30, 21 + stage, sauce)
    return draw


BOWL_NOTE = ("All bowl layers are 276 x 196 and centred on the bowl; the rim ellipse is "
             "centred at (138, 148) (y up), rx 131.")

PICTURES = [
    Picture("screen3_bowl_back.png", bowl.SIZE,
            "Big blue bowl, back half: rim and empty inside (also the eaten bowl)", bowl.scaled(bowl.back),
            BOWL_NOTE),
    Picture("screen3_bowl_frant.png", bowl.SIZE,
            "Big blue bowl, front half: front wall and rim, drawn over the food", bowl.scaled(bowl.front),
            BOWL_NOTE),
    Picture("screen3_bowl_mecronies.png", bowl.SIZE, "Heap of boiled macaroni in the bowl",
            bowl.scaled(lambda w, h: bowl.heap("#FCE3B0", "#FAD08A", 30, 21))),
] + [
    Picture(f"screen3_cream_ani_{k}.png", bowl.SIZE,
            f"Cream on the macaroni, spreading, frame {k} of 3", bowl.scaled(cream_on_macaroni(k)))
    for k in range(1, 4)
] + [
    Picture(f"screen3_bowl_mecronies_mix_ani_{k}.png", bowl.SIZE,
            f"Macaroni being mixed with the cream, stage {k} of 4", bowl.scaled(mixed(k)))
    for k in range(1, 5)
] + [
    Picture("screen3_bowl_breadcrumbs.png", bowl.SIZE, "Golden breadcrumbs over the macaroni",
            bowl.scaled(lambda w, h: bowl.crumb_layer(CRUMB, (CRUST, COUNTER, CRUST_DARK)))),
    Picture("screen3_cream_bowl_back.png", (150, 100), "Small pink bowl, back half, standing",
            small_back(True),
            "Rim ellipse centred at (75, 70) (y up), rx 70: the stream is attached at (50, 70) "
            "on the rim line, 45 px from the left lip, which is the low point once the bowl "
            "tips by -30 degrees."),
    Picture("screen3_cream_bowl_back_1.png", (150, 100), "Small pink bowl, back half, lifted",
            small_back(False)),
    Picture("screen3_cream_bowl_frant.png", (150, 100), "Small pink bowl, front half",
            small_front()),
    Picture("screen3_crumbs_bowl_back.png", (150, 100),
            "Small wooden bowl for the breadcrumbs, back half, standing", small_back(True, WOODEN),
            "The same shape and rim as the pink bowl, so its fill and stream sit alike."),
    Picture("screen3_crumbs_bowl_back_1.png", (150, 100),
            "Small wooden bowl for the breadcrumbs, back half, lifted", small_back(False, WOODEN)),
    Picture("screen3_crumbs_bowl_frant.png", (150, 100),
            "Small wooden bowl for the breadcrumbs, front half", small_front(WOODEN)),
    Picture("screen3_cream.png", (124, 34), "Cream filling the small bowl", cream_fill,
            "Centred at (75, 60) of the small bowl (y up): 10 px under the rim."),
    Picture("screen3_breadcrumbs.png", (124, 34), "Breadcrumbs filling the small bowl",
            crumbs_fill),
    Picture("screen3_cream_plist_1.png", (56, 130), "Cream stream, frame 1", cream_stream(1),
            "Anchored by its top right corner to (50, 70) of the small bowl and upright while "
            "the bowl pours at (440, 620), -30 degrees: the ribbon runs 39 px left and 22 px "
            "down along the tipped rim to the lip, then falls about 100 px onto the macaroni "
            "(screen x 370 to 390)."),
    Picture("screen3_cream_plist_2.png", (56, 130), "Cream stream, frame 2", cream_stream(2)),
    Picture("screen3_crumbs_plist_1.png", (56, 130), "Breadcrumbs falling, frame 1",
            crumbs_stream(1), "Placed as the cream stream: from the lip onto the macaroni."),
    Picture("screen3_crumbs_plist_2.png", (56, 130), "Breadcrumbs falling, frame 2",
            crumbs_stream(2)),
    Picture("screen3_spoon.png", (280, 120), "Wooden spoon lying on the table", spoon(False),
            "Resting at (615, 515), the handle passes about 40 px under the fingertip of the "
            "hint at (670, 625) turned 180 degrees."),
    Picture("screen3_spoon1.png", (280, 120), "Wooden spoon dipped in the bowl, with sauce",
            spoon(True),
            "While mixing its centre stays in x 309..505, y 471..541; the head, 25 px left "
            "of the centre and 4 px above it, then lies on the food: its lowest edge "
            "(y 447 and up) stays above the front rim band (inner rim at y 442 in the middle, "
            "450 near the sides), so it is never drawn over the bowl's front wall."),
]
