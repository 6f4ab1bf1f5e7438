"""Level 2 (cheese sauce): the pan, its contents, the ingredients and tools.

Geometry that the layout relies on (pan pixels, y up as in the game):
- The pan is 400 x 170; its handle points left, so the bowl of the pan is centred
  at x 248, where every content layer is placed (x 243 to 254, y 82 to 89).
- The content layers are 240 x 100 and show a surface ellipse in their upper
  half, so that at their place the surface lies just below the rim and above
  the front rim band of "screen2_pan_frant.png", which hides the rest.
"""
from svgkit import *

# Pan rim in pan pixels (SVG, y down).
RIM_X, RIM_Y, RIM_RX, RIM_RY = 248, 55, 140, 40
IN_RX, IN_RY = 128, 33
BODY_BOTTOM = 162

# Surface ellipse of a content layer, in the layer's own pixels.
SURF = (120, 30, 116, 27)


def pan_body_path():
    left, right = RIM_X - RIM_RX, RIM_X + RIM_RX
    return (f"M{left},{RIM_Y} A{RIM_RX},{RIM_RY} 0 0 0 {right},{RIM_Y} "
            f"L{right - 6},{BODY_BOTTOM - 26} Q{right - 10},{BODY_BOTTOM} {right - 40},{BODY_BOTTOM} "
            f"L{left + 40},{BODY_BOTTOM} Q{left + 10},{BODY_BOTTOM} {left + 6},{BODY_BOTTOM - 26} Z")


def pan_back(w, h):
    handle = (rect(20, 44, 62, 24, WOOD, 4, r=11) + rect(76, 47, 42, 17, STEEL, 4, r=6) +
              circle(34, 56, 5, WHITE, 3) + highlight("M28,48 h44 v5 h-44 Z"))
    body = path(pan_body_path(), TOMATO, 6)
    rim = ellipse(RIM_X, RIM_Y, RIM_RX, RIM_RY, STEEL_LIGHT, 6)
    inside = ellipse(RIM_X, RIM_Y + 1, IN_RX, IN_RY, INSIDE, 4)
    back_wall = path(f"M{RIM_X - IN_RX},{RIM_Y + 1} A{IN_RX},{IN_RY} 0 0 1 {RIM_X + IN_RX},{RIM_Y + 1} "
                     f"A{IN_RX},{IN_RY - 12} 0 0 0 {RIM_X - IN_RX},{RIM_Y + 1} Z", DARK_STEEL, 0, 0.6)
    return handle + body + rim + inside + back_wall


def pan_front(w, h):
    left, right = RIM_X - RIM_RX, RIM_X + RIM_RX
    wall = path(pan_body_path(), TOMATO, 6)
    band = path(f"M{left},{RIM_Y} A{RIM_RX},{RIM_RY} 0 0 0 {right},{RIM_Y} "
                f"L{RIM_X + IN_RX},{RIM_Y + 1} A{IN_RX},{IN_RY} 0 0 1 {RIM_X - IN_RX},{RIM_Y + 1} Z",
                STEEL_LIGHT, 4)
    shine = highlight(f"M{left + 22},{RIM_Y + 40} Q{left + 30},{RIM_Y + 80} {left + 60},{RIM_Y + 88} "
                      f"L{left + 70},{RIM_Y + 78} Q{left + 44},{RIM_Y + 66} {left + 40},{RIM_Y + 36} Z")
    dark = shade(f"M{right - 14},{RIM_Y + 30} L{right - 18},{BODY_BOTTOM - 28} "
                 f"Q{right - 22},{BODY_BOTTOM - 6} {right - 50},{BODY_BOTTOM - 6} L{right - 80},"
                 f"{BODY_BOTTOM - 6} Q{right - 30},{BODY_BOTTOM - 30} {right - 14},{RIM_Y + 30} Z")
    dots = "".join(circle(x, 120, 7, WHITE, 3) for x in (190, 248, 306))
    return wall + shine + dark + dots + band


def surface(fill, sw=3, extra=""):
    cx, cy, rx, ry = SURF
    return ellipse(cx, cy, rx, ry, fill, sw) + extra


def surface_shine(cx=90, cy=22):
    return highlight(f"M{cx - 40},{cy} q30,-12 70,-6 q-30,4 -66,14 Z")


def swirl(cx, cy, r, color, sw=4):
    return line(f"M{cx - r},{cy} q{r / 2},{-r / 2} {r},0 t{r},0 t{r},0", sw, color)


# Melting butter: frame 0 is the block as it arrives, frame 5 the golden puddle.
def butter_frame(k):
    def draw(w, h):
        t = k / 5.0
        puddle = ""
        if k > 0:
            prx, pry = 36 + 70 * t, 9 + 15 * t
            puddle = (ellipse(120, 38, prx, pry, BUTTER_DARK if k < 5 else SAUCE, 3) +
                      highlight(f"M{120 - prx * 0.6},{38 - pry * 0.3} q{prx * 0.4},{-pry * 0.6} "
                                f"{prx * 0.9},{-pry * 0.4} q{-prx * 0.4},{pry * 0.15} "
                                f"{-prx * 0.85},{pry * 0.5} Z"))
        block = ""
        if k < 5:
            s = 1 - 0.75 * t          # the block shrinks while it melts
            bw, bh, top = 64 * (0.6 + 0.4 * s), 26 * s, 12 * s + 3
            x0, y1 = 120 - bw / 2, 40
            y0 = y1 - bh
            block = (path(f"M{x0},{y0} L{x0 + 10},{y0 - top} L{x0 + bw + 10},{y0 - top} "
                          f"L{x0 + bw},{y0} Z", "#FFF0B0", 3) +
                     path(f"M{x0 + bw},{y0} L{x0 + bw + 10},{y0 - top} L{x0 + bw + 10},{y1 - top} "
                          f"L{x0 + bw},{y1} Z", BUTTER_DARK, 3) +
                     path(f"M{x0},{y0} L{x0 + bw},{y0} L{x0 + bw},{y1} "
                          f"Q{x0 + bw / 2},{y1 + 4} {x0},{y1} Z", BUTTER, 3))
        return puddle + block
    return draw


def milk(w, h):
    return surface(CREAM, 3) + surface_shine()


def flour_heap(w, h):
    """A soft mound of flour with a dusty cloud round its foot."""
    dust = "".join(circle(x, y, r, WHITE, 0, 0.8) for x, y, r in
                   ((52, 42, 7), (188, 40, 6), (70, 50, 5), (170, 50, 5), (40, 34, 4), (198, 30, 4)))
    mound = path("M56,46 Q72,40 84,24 Q100,4 120,4 Q140,4 156,24 Q168,40 184,46 "
                 "Q120,58 56,46 Z", WHITE, 3)
    return (dust + mound + line("M104,16 q8,-6 18,-4", 3, OVEN_DARK) +
            line("M86,34 q10,-4 20,-2", 3, OVEN_DARK) + line("M136,30 q10,-4 18,2", 3, OVEN_DARK))


def specks(seed, n, color, size, sw=0, stroke_color=None):
    cx, cy, rx, ry = SURF
    out = []
    for x, y in scatter(seed, n, cx, cy, rx - 14, ry - 8):
        out.append(circle(x, y, size, color, sw))
    return "".join(out)


def pepper_layer(w, h):
    return specks(5, 46, PEPPER_DARK, 2.6)


def salt_layer(w, h):
    cx, cy, rx, ry = SURF
    return "".join(rect(x - 3, y - 3, 6, 6, WHITE, 1.5, r=1.5)
                   for x, y in scatter(7, 40, cx, cy, rx - 16, ry - 8))


def mustard_layer(w, h):
    zig = "M40,28 " + " ".join(f"L{40 + 14 * i},{22 if i % 2 else 36}" for i in range(1, 12))
    return (line(zig, 10, OUTLINE) + line(zig, 6, MUSTARD) +
            line("M70,16 q40,-10 90,-2", 9, OUTLINE) + line("M70,16 q40,-10 90,-2", 5, MUSTARD))


# Stirring: four sauce frames from lumpy to smooth, then two cheese frames.
def mix_frame(stage):
    fills = {1: CREAM, 2: "#FFF0C4", 3: "#FFE5A0", 4: "#FFD978"}

    def draw(w, h):
        body = surface(fills[stage], 3)
        if stage == 1:
            body += (swirl(60, 28, 16, MUSTARD, 5) + swirl(110, 38, 14, MUSTARD, 4) +
                     specks(11, 22, PEPPER_DARK, 2.4) +
                     "".join(circle(x, y, 6, WHITE, 2.5) for x, y in ((84, 20), (150, 24), (178, 36))))
        else:
            body += specks(11, 16 - 4 * stage, PEPPER_DARK, 2.2)
            body += line("M50,30 q35,-16 70,0 t70,0", 4 - stage * 0.6, CHEESE_DARK, 0.8)
            if stage < 4:
                body += line("M76,38 q25,-10 50,0", 3, CHEESE_DARK, 0.8)
        return body + surface_shine()
    return draw


def cheese_sauce(stage):
    def draw(w, h):
        body = surface(CHEESE if stage == 1 else SAUCE, 3)
        if stage == 1:
            for x, y in scatter(13, 14, 120, 30, 90, 16):
                body += rect(x - 9, y - 2.5, 18, 5, BUTTER, 2, r=2.5)
        else:
            body += "".join(circle(x, y, r, CHEESE, 2.5) for x, y, r in
                            ((70, 30, 6), (150, 22, 5), (172, 36, 4), (104, 40, 4)))
            body += line("M46,30 q40,-14 80,0 t70,0", 3, CHEESE_DARK, 0.7)
        return body + surface_shine()
    return draw


def grated_heap(w, h):
    """Fluffy heap of thin, curly cheese shreds."""
    out = path("M20,44 Q40,14 100,12 Q160,14 180,44 Q100,56 20,44 Z", CHEESE, 3)
    for i, (x, y) in enumerate(scatter(17, 40, 100, 32, 80, 16)):
        angle = (i * 47) % 180 - 90
        out += group(line("M-10,0 q5,-5 10,0 t10,0", 6, OUTLINE) +
                     line("M-10,0 q5,-5 10,0 t10,0", 3, BUTTER if i % 3 else CHEESE_DARK),
                     transform=f"translate({fmt(x)},{fmt(y)}) rotate({angle})")
    return out


def plate(w, h):
    return (ellipse(100, 52, 94, 42, WHITE, 4) + ellipse(100, 50, 70, 28, CREAM, 3) +
            line("M18,58 A82,34 0 0 0 182,58", 5, SKY, 0.9) +
            highlight("M30,40 q20,-22 70,-26 q-46,10 -62,30 Z"))


def plate_butter(w, h):
    return (path("M10,22 L24,6 L90,6 L80,22 Z", "#FFF0B0", 4) +
            path("M80,22 L90,6 L90,38 L80,52 Z", BUTTER_DARK, 4) +
            rect(8, 22, 72, 30, BUTTER, 4, r=5) + highlight("M16,28 h40 v6 h-40 Z"))


def cheese_wedge(w, h):
    holes = "".join(ellipse(x, y, r, CHEESE_DARK, 3) for x, y, r in
                    ((30, 66, 9), (64, 78, 6), (96, 76, 9), (48, 50, 5), (108, 90, 4)))
    return (path("M8,34 L44,8 L122,66 Z", BUTTER, 4) +
            path("M8,34 L122,66 L122,92 L8,92 Z", CHEESE, 4) + holes +
            ellipse(102, 44, 6, 4, CHEESE_DARK, 2) + highlight("M16,36 L42,16 L70,36 Z"))


def milk_jug(held):
    """A glass jug: white milk fills it to a wavy line, a cow-spot label."""
    body = ("M24,26 Q18,60 16,110 Q14,176 36,190 L108,190 Q130,176 126,110 "
            "Q124,60 118,26 Z")

    def draw(w, h):
        out = "" if held else ground_shadow(72, 192, 54, 6)
        out += line("M120,58 Q150,60 146,98 Q142,134 118,140", 14, OUTLINE)
        out += line("M120,58 Q150,60 146,98 Q142,134 118,140", 7, STEEL_LIGHT)
        out += path("M24,28 L6,20 L28,16 Z", STEEL_LIGHT, 4)
        # The glass, then the milk inside it, then the outline on top.
        out += path(body, "#E4F3F9", 0)
        out += path("M19,70 Q44,60 72,70 Q100,80 123,68 Q126,110 126,112 Q130,176 108,188 "
                    "L36,188 Q14,176 16,110 Z", WHITE, 0)
        out += line("M19,70 Q44,60 72,70 Q100,80 123,68", 3, "#C9DCE6")
        out += path(body, "none", 4)
        # A round label with a cow's black spots: milk, not water.
        out += circle(72, 126, 26, WHITE, 3)
        out += path("M56,112 Q64,104 72,110 Q74,120 62,122 Q52,120 56,112 Z", OUTLINE, 0)
        out += path("M80,128 Q90,122 94,132 Q90,142 80,140 Q74,134 80,128 Z", OUTLINE, 0)
        out += circle(64, 138, 4, OUTLINE, 0)
        out += ellipse(72, 26, 48, 10, WHITE, 4)
        out += highlight("M32,40 Q26,80 28,120 L38,120 Q36,80 42,40 Z")
        out += shade("M112,140 Q116,176 100,184 L92,184 Q108,170 104,140 Z")
        if held:
            out += path("M8,20 Q2,30 4,36 A4,4 0 0 0 12,34 Q12,28 8,20 Z", WHITE, 3)
        return out
    return draw


def flour_sack(held):
    def draw(w, h):
        out = "" if held else ground_shadow(86, 241, 72, 7)
        out += path("M18,44 Q10,140 16,226 Q18,238 34,238 L138,238 Q154,238 156,226 "
                    "Q160,140 152,44 Z", COUNTER, 4)
        out += path("M24,20 Q86,36 146,22 L152,48 Q86,62 18,48 Z", CRUMB, 4)
        out += path("M30,24 Q60,6 90,14 Q120,4 140,24 Q86,34 30,24 Z", WHITE, 3)
        wheat = line("M86,200 L86,120", 4, OUTLINE)
        for i in range(4):
            y = 130 + i * 16
            wheat += ellipse(76, y, 8, 5, CHEESE, 3) + ellipse(96, y, 8, 5, CHEESE, 3)
        wheat += ellipse(86, 116, 5, 9, CHEESE, 3)
        out += wheat + text(86, 104, "FLOUR", 30, WHITE, 5)
        out += highlight("M28,60 Q22,140 26,214 L36,214 Q32,140 38,60 Z")
        out += shade("M140,80 Q146,150 142,224 L130,226 Q138,150 132,80 Z")
        if held:
            out += "".join(circle(x, y, r, WHITE, 3) for x, y, r in ((22, 16, 8), (10, 26, 6),
                                                                    (34, 8, 5)))
        return out
    return draw


def shaker(kind, pose):
    """pose 0: standing (with shadow), 1: held, 2: shaking."""
    fill, grains, letter = ((PEPPER_DARK, WHITE, "P") if kind == "pepper" else
                            (WHITE, STEEL, "S"))

    def draw(w, h):
        out = ground_shadow(79, 182, 60, 6) if pose == 0 else ""
        out += path("M34,56 Q18,90 20,130 Q22,176 52,178 L106,178 Q136,176 138,130 "
                    "Q140,90 124,56 Z", fill, 4)
        out += "".join(circle(x, y, 2.4, grains, 0) for x, y in scatter(3, 26, 79, 130, 48, 34))
        out += circle(79, 124, 26, CHEESE if kind == "pepper" else SKY, 4)
        out += text(79, 136, letter, 34, WHITE, 5)
        out += path("M32,58 Q30,18 79,14 Q128,18 126,58 Z", STEEL, 4)
        out += rect(26, 50, 106, 14, DARK_STEEL, 4, r=6)
        out += "".join(circle(x, y, 3, OUTLINE, 0) for x, y in ((66, 30), (79, 24), (92, 30),
                                                               (72, 40), (86, 40)))
        out += highlight("M40,70 Q30,100 34,140 L44,140 Q40,100 50,70 Z")
        out += highlight("M48,40 Q56,24 76,22 Q60,30 56,44 Z")
        if pose == 2:
            out += "".join(line(d, 4) for d in ("M8,40 q-6,14 0,28", "M150,40 q6,14 0,28",
                                                "M16,22 q-8,8 -6,18", "M142,22 q8,8 6,18"))
        return out
    return draw


def mustard_bottle(shadow):
    def draw(w, h):
        out = ground_shadow(72, 292, 52, 6) if shadow else ""
        out += path("M30,96 Q26,84 40,74 L58,62 L74,74 Q120,80 120,110 L122,270 "
                    "Q122,290 100,290 L44,290 Q24,290 24,270 Z", MUSTARD, 4)
        out += group(rect(-18, -14, 36, 28, TOMATO, 4, r=6), transform="translate(52,54) rotate(-32)")
        out += path("M38,44 L4,12 L6,8 L12,6 L52,34 Z", TOMATO, 3)
        out += rect(36, 150, 78, 90, WHITE, 4)
        out += path("M75,166 Q88,186 88,200 A13,13 0 0 1 62,200 Q62,186 75,166 Z", MUSTARD, 3)
        out += text(75, 232, "YUM", 20, TOMATO, 0)
        out += highlight("M36,104 Q32,180 34,260 L44,260 Q42,180 46,104 Z")
        out += shade("M110,110 L112,270 Q112,282 100,282 L104,270 L102,110 Z")
        return out
    return draw


def mustard_stream(phase):
    """The upper half is empty: the centre of the picture is the nozzle tip."""
    def draw(w, h):
        wave = 4 if phase == 1 else -4
        d = f"M20,60 q{wave},10 0,20 t0,20"
        blob = ellipse(20 - wave / 2, 100, 8, 5, MUSTARD, 3)
        return line(d, 12, OUTLINE) + line(d, 7, MUSTARD) + blob
    return draw


def whisk(in_use):
    def draw(w, h):
        out = rect(33, 6, 24, 132, WOOD, 4, r=12) + rect(30, 132, 30, 14, STEEL, 4, r=5)
        out += highlight("M38,14 h6 v110 h-6 Z")
        wires = ""
        for dx in (-34, -20, -7, 7, 20, 34):
            wires += f"M{45 + dx / 5},{146} C{45 + dx * 1.3},{190} {45 + dx},{262} 45,{262} "
        out += line(wires, 8, OUTLINE) + line(wires, 4, STEEL_LIGHT)
        if in_use:
            out += path("M16,222 Q45,236 74,222 Q70,252 45,262 Q20,252 16,222 Z", SAUCE, 3)
            out += path("M62,236 q4,10 0,16 a3,3 0 0 1 -6,-2 q0,-6 6,-14 Z", SAUCE, 2.5)
        return out
    return draw


def grater(w, h):
    """Box grater on the left (front face centred at x 48), side handle on the right."""
    out = line("M104,100 Q190,96 190,140 Q190,184 104,180", 20, OUTLINE)
    out += line("M104,100 Q190,96 190,140 Q190,184 104,180", 11, TOMATO)
    out += line("M118,106 Q176,106 178,132", 4, WHITE, 0.35)
    out += line("M30,40 Q30,8 52,8 Q74,8 74,40", 12, OUTLINE) + line("M30,40 Q30,8 52,8 Q74,8 74,40", 6, DARK_STEEL)
    out += path("M92,36 L108,46 L106,212 L94,218 Z", DARK_STEEL, 4)
    out += path("M12,36 L92,36 L96,218 L4,218 Z", STEEL, 4)
    holes = ""
    for row in range(8):
        y = 58 + row * 20
        for col in range(4):
            x = 18 + col * 18 + (row % 2) * 8
            holes += line(f"M{x},{y} q6,-6 12,0", 3)
    out += holes + rect(2, 212, 104, 10, DARK_STEEL, 3, r=5)
    out += highlight("M16,42 L26,42 L20,204 L10,204 Z")
    return out


def pan_target(w, h):
    return f'<rect width="{w}" height="{h}" fill="#FFFFFF" fill-opacity="0.01"/>\n'


PICTURES = [
    Picture("screen2_pan_target.png", (280, 320),
            "Invisible drop target over the pan: it covers the pan from its base to a tool's "
            "height above its rim, as wide as the rim", pan_target,
            "At (235, 645) it spans x 95..375 (the rim's ends) and y 485..805, from the pan's "
            "base to 175 above the top of its rim. Tools are tested by a 40 x 40 detector at "
            "their centre (\"detectDiff.png\" at scale 2), so a tool let go with its centre "
            "anywhere over the pan (x 75..395, y 465..825) drops, and one let go beside the pan "
            "(the tools rest at x 592 and more), over its handle or in front of the stove comes "
            "back; the tools' own boxes (130 x 100 to 200 x 300) could not give that with any "
            "one target."),
    Picture("screen2_pan_back.png", (400, 170),
            "Red saucepan, back half: handle on the left, steel rim and inside",
            pan_back,
            "The pan's bowl is centred at x 248 (the handle takes the left): every content layer "
            "sits near (248, 83) in pan pixels, y up; rim ellipse centre y 115 (y up), rx 140."),
    Picture("screen2_pan_frant.png", (400, 170),
            "Red saucepan, front half: front wall and front rim band, drawn over the stirrer",
            pan_front,
            "Same size and place as the back half; covers everything below the front arc of the "
            "inner rim, so contents and stirrer look inside the pan."),
] + [
    Picture(f"screen2_pan_butter_ani{k}.png", (240, 100),
            "Butter in the pan" + (": the block as it lands" if k == 0 else
                                   f": melting, frame {k} of 5"),
            butter_frame(k),
            "Placed at (248, 82) of the pan: the block stands on the pan floor just above the "
            "front rim band. All six frames share this size.")
    for k in range(6)
] + [
    Picture("screen2_pan_milk.png", (240, 100), "Milk surface in the pan", milk,
            "Content layer: the surface ellipse is centred at (120, 30) of the layer, which "
            "lands at (247, 67) of the pan (y down), just under the rim."),
    Picture("screen2_pan_flour.png", (240, 100), "Heap of flour on the milk", flour_heap),
    Picture("screen2_pan_pepper.png", (240, 100), "Black pepper specks on the sauce",
            pepper_layer),
    Picture("screen2_pan_salt.png", (240, 100), "White salt grains on the sauce", salt_layer),
    Picture("screen2_pan_mustares_sauce.png", (240, 100), "Zig-zag of mustard sauce on top",
            mustard_layer),
] + [
    Picture(f"screen2_pan_mix_ani_{s}.png", (240, 100),
            f"Sauce being stirred, stage {s} of 4 (lumpy to smooth)", mix_frame(s))
    for s in range(1, 5)
] + [
    Picture("screen2_pan_cheese_ani_1.png", (240, 100), "Cheese melting into the sauce",
            cheese_sauce(1)),
    Picture("screen2_pan_cheese_ani_2.png", (240, 100), "Smooth golden cheese sauce",
            cheese_sauce(2)),
    Picture("screen2_pan_cheese.png", (200, 60), "Heap of grated cheese on the sauce",
            grated_heap, "Grows from scale 0 to 1 at (243, 100) of the pan while grating."),
    Picture("screen2_plate.png", (200, 100), "White plate with a blue rim", plate,
            "Tipped by -50 degrees at (399, 671) it sends its butter from its centre to "
            "(-53, 77) of the plate, which is (280, 571) on the screen: where the pan's "
            "butter appears (pan (297, 104) = screen (284, 579))."),
    Picture("screen2_plate_butter.png", (96, 56), "Block of butter, sits on the plate", plate_butter),
    Picture("screen2_plate_cheese.png", (130, 100), "Wedge of yellow cheese with holes",
            cheese_wedge,
            "Stands on the empty butter plate at (597, 521), its top (571) under the hint's "
            "fingertip; at scale 0.8 it is the block rubbed on the grater at x 48, y 49 to 131."),
    Picture("screen2_milk.png", (150, 200), "Milk jug, standing", milk_jug(False),
            "The spout tip is at (0, 177) of the jug (y up), where the milk stream starts."),
    Picture("screen2_milk_1.png", (150, 200), "Milk jug, lifted, a drop of milk at the spout",
            milk_jug(True)),
    Picture("screen2_flour.png", (170, 250), "Open sack of flour, standing", flour_sack(False),
            "The open corner is at (28, 230) of the sack (y up), where the flour stream starts."),
    Picture("screen2_flour_1.png", (170, 250), "Sack of flour, lifted, a puff at the opening",
            flour_sack(True)),
] + [
    Picture(f"screen2_{kind}{suffix}.png", (158, 190),
            f"{kind.capitalize()} shaker, {pose_name}", shaker(kind, pose),
            "The holes are at (79, 176) of the shaker (y up), where its stream starts."
            if pose == 0 else "")
    for kind in ("pepper", "salt")
    for suffix, pose, pose_name in (("", 0, "standing"), ("_1", 1, "lifted"),
                                    ("_2", 2, "shaking"))
] + [
    Picture("screen2_musterd_bottle_shadow.png", (130, 300),
            "Yellow mustard squeeze bottle standing, with its shadow", mustard_bottle(True),
            "The nozzle tip is at (0, 289) of the bottle (y up): the stream picture's centre."),
    Picture("screen2_musterd_bottle.png", (130, 300), "Yellow mustard squeeze bottle, lifted",
            mustard_bottle(False)),
    Picture("screen2_musterd_ani_plist_1.png", (40, 120), "Mustard stream, frame 1",
            mustard_stream(1),
            "Centred on the nozzle tip; the upper half is empty and the stream hangs 45 px "
            "down from the centre: when the bottle pours at (425, 703), -100 degrees (nozzle "
            "at about (299, 615) on the screen) it ends at 570, in the pan's opening 8 above "
            "its front rim, so it is never drawn over the pan's front wall."),
    Picture("screen2_musterd_ani_plist_2.png", (40, 120), "Mustard stream, frame 2",
            mustard_stream(2)),
    Picture("screen2_stair_1.png", (90, 270), "Whisk with a wooden handle", whisk(False),
            "Held centre stays in x 176..350, y 599..686: the wires (lower 120 px) dip below "
            "the pan's front rim at 548."),
    Picture("screen2_stair.png", (90, 270), "Whisk stirring, coated in sauce", whisk(True)),
    Picture("screen2_greter.png", (240, 226), "Steel box grater with a red side handle", grater,
            "At (245, 667) the grater's front face (centred at x 48) lies at screen x 173, right "
            "under the grating hint (134, 696) turned 180 degrees, whose fingertip is 52 px "
            "below the hand and sways 60 px up and down: it rubs the block, which slides from "
            "y 49 to 131 (y up), screen 590 to 672. The box stands in the pan (its foot at "
            "screen 558, the sauce); the falling cheese starts at the centre, behind the grater, "
            "at the box's right side over the middle of the pan."),
]
