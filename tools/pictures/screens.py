"""Pictures of the title screen, the last screen, the alert popups, the web
poster and more-games popups and the in-house banners."""

import math

import level1
import level_tools
from svgkit import *  # noqa: F401,F403


def elbow(x, y, angle, colour=CHEESE, width=14):
    d = "M -14 -5 Q 0 16 14 -5"
    return (f'  <g transform="translate({x} {y}) rotate({angle})">'
            f'<path d="{d}" fill="none" {stroke(width + 6)}/>'
            f'<path d="{d}" fill="none" stroke="{colour}" stroke-width="{width}" '
            f'stroke-linecap="round"/></g>\n')


def mac_and_cheese(cx, cy, rx, ry, seed=1):
    """A heap of cheesy macaroni: a sauce ellipse with elbows on it."""
    import random
    rnd = random.Random(seed)
    b = ellipse(cx, cy, rx, ry, SAUCE, MEDIUM)
    for _ in range(int(rx * ry / 260)):
        a = rnd.uniform(0, 2 * math.pi)
        r = math.sqrt(rnd.uniform(0, 0.8))
        b += elbow(round(cx + r * rx * math.cos(a)), round(cy + r * ry * math.sin(a)),
                   rnd.randrange(360), CHEESE, 10)
    return b


def rays(size, colour, count=16, opacity=0.55):
    """A sunburst of `count` wedges fading out towards the edge."""
    c = size / 2
    defs = (f'<radialGradient id="fade" cx="0.5" cy="0.5" r="0.5">'
            f'<stop offset="0.2" stop-color="{colour}" stop-opacity="{opacity}"/>'
            f'<stop offset="1" stop-color="{colour}" stop-opacity="0"/></radialGradient>')
    d = ""
    for i in range(count):
        a0 = 2 * math.pi * i / count
        a1 = a0 + math.pi / count
        d += (f"M {c} {c} L {c + c * math.cos(a0):.1f} {c + c * math.sin(a0):.1f} "
              f"L {c + c * math.cos(a1):.1f} {c + c * math.sin(a1):.1f} Z ")
    return f'  <path d="{d}" fill="url(#fade)"/>\n', defs


# ---- title screen ----------------------------------------------------------

def splash_bg():
    """Sunny yellow wall with soft rays from behind the title; the rays and
    the wall go on above the design area, and below it (under the table)
    lies the kitchen floor."""
    wall = lighter(CHEESE, 0.55)
    burst, defs = rays(1400, WHITE, 20, 0.7)
    area = f'  <rect width="768" height="1024" fill="{wall}"/>\n'
    area += group(burst, "translate(-316 -436)")
    area += "".join(circle(x, y, r, WHITE, 0, 'fill-opacity="0.5"')
                    for x, y, r in ((90, 120, 30), (680, 200, 22), (620, 90, 14), (140, 420, 16),
                                    (700, 470, 26)))
    above = f'  <rect width="768" height="{TALL_EXTRA}" fill="{wall}"/>\n'
    above += "".join(circle(x, y, r, WHITE, 0, 'fill-opacity="0.5"')
                     for x, y, r in ((150, 240, 20), (560, 300, 28), (690, 150, 16), (60, 60, 24)))
    return tall_background(area, above, splash_floor()), defs


def splash_floor():
    """Under the title table: its legs on a floor of big tiles."""
    b = f'  <rect width="768" height="{TALL_EXTRA}" fill="{lighter(WOOD, 0.45)}"/>\n'
    grout = "".join(f"M 0 {y} L 768 {y} " for y in range(60, TALL_EXTRA, 96))
    grout += "".join(f"M {x} 0 L {x} {TALL_EXTRA} " for x in range(96, 768, 192))
    b += f'  <path d="{grout}" stroke="{lighter(WOOD, 0.2)}" stroke-width="4" fill="none"/>\n'
    b += f'  <rect width="768" height="40" fill="{OUTLINE}" fill-opacity="0.18"/>\n'
    for x in (40, 688):
        b += rect(x, -10, 40, 210, WOOD_DARK, 10, MEDIUM)
        b += ellipse(x + 20, 204, 34, 8, OUTLINE, 0, 'fill-opacity="0.15"')
    return b


def splash_table():
    """The title screen's table: a red and white checked cloth over wood,
    over the lower 534 px of the design area."""
    w, h = 768, 534
    b = f'  <rect width="{w}" height="{h}" fill="{WHITE}"/>\n'
    squares = "".join(f'M {x} {y} h 64 v 56 h -64 Z ' for y in range(0, 420, 56)
                      for x in range(((y // 56) % 2) * 64, w, 128))
    b += f'  <path d="{squares}" fill="{TOMATO}" fill-opacity="0.75"/>\n'
    b += f'  <rect width="{w}" height="10" fill="{OUTLINE}" fill-opacity="0.25"/>\n'
    b += path("M -6 420 Q 48 452 96 420 " + " ".join(
        f"Q {x + 48} 452 {x + 96} 420" for x in range(96, 768, 96)) + " L 774 400 L -6 400 Z",
        WHITE, MEDIUM)
    b += f'  <rect y="446" width="{w}" height="88" fill="{WOOD_DARK}"/>\n'
    b += path("M -6 420 Q 48 452 96 420 " + " ".join(
        f"Q {x + 48} 452 {x + 96} 420" for x in range(96, 768, 96)), "none", MEDIUM)
    return b


def logo(w, h, word_size=92):
    """The game's name on a melted-cheese cloud with macaroni around it."""
    cx, cy = w / 2, h / 2
    b = path(f"M {cx - 250} {cy - 60} Q {cx - 260} {cy - 120} {cx - 180} {cy - 110} "
             f"Q {cx - 120} {cy - 150} {cx - 40} {cy - 115} Q {cx + 40} {cy - 150} {cx + 120} "
             f"{cy - 112} Q {cx + 200} {cy - 140} {cx + 240} {cy - 80} Q {cx + 280} {cy - 20} "
             f"{cx + 244} {cy + 40} Q {cx + 240} {cy + 80} {cx + 200} {cy + 72} "
             f"L {cx + 196} {cy + 106} Q {cx + 180} {cy + 124} {cx + 166} {cy + 104} "
             f"L {cx + 160} {cy + 76} Q {cx + 60} {cy + 92} {cx - 20} {cy + 80} "
             f"L {cx - 30} {cy + 116} Q {cx - 46} {cy + 134} {cx - 60} {cy + 112} "
             f"L {cx - 66} {cy + 78} Q {cx - 160} {cy + 84} {cx - 210} {cy + 66} "
             f"Q {cx - 270} {cy + 40} {cx - 250} {cy - 60} Z", CHEESE, BIG)
    b += highlight(f"M {cx - 220} {cy - 70} Q {cx - 200} {cy - 100} {cx - 150} {cy - 96} "
                   f"L {cx - 160} {cy - 80} Q {cx - 196} {cy - 80} {cx - 206} {cy - 60} Z")
    b += text(cx, cy + word_size * 0.2, "Vizedavere", word_size, fill=WHITE, sw=12,
              extra=f'letter-spacing="1"')
    b += rect(cx - 118, cy + 40, 236, 44, TOMATO, 22, MEDIUM)
    b += text(cx, cy + 72, "MAC &amp; CHEESE", 26, sw=5)
    for x, y, a in ((cx - 236, cy - 104, -30), (cx + 236, cy - 96, 40), (cx - 244, cy + 70, 200),
                    (cx + 250, cy + 50, 120)):
        b += elbow(round(x), round(y), a, MACARONI, 16)
    return b


def dish(kind):
    """The four dishes that jump onto the title table (200 x 140 each)."""
    w, h = 200, 140
    b = ellipse(100, 122, 92, 14, OUTLINE, 0, 'fill-opacity="0.15"')
    if kind == 1:  # baked macaroni in a red dish
        b += path("M 14 64 L 186 64 L 170 118 Q 100 132 30 118 Z", TOMATO, MEDIUM)
        b += mac_and_cheese(100, 62, 86, 26, 4)
        b += "".join(circle(x, y, 5, darker(SAUCE, 0.3), 0) for x, y in ((60, 56), (124, 66), (96, 48)))
    elif kind == 2:  # cheese wedges on a plate
        b += ellipse(100, 104, 92, 24, WHITE, MEDIUM) + ellipse(100, 100, 66, 14, CREAM, SMALL)
        b += path("M 40 98 L 104 40 L 112 98 Z", CHEESE, MEDIUM)
        b += path("M 112 98 L 104 40 L 164 92 L 164 100 Z", darker(CHEESE, 0.12), MEDIUM)
        b += "".join(circle(x, y, r, darker(CHEESE, 0.25), 0) for x, y, r in ((80, 84, 7), (96, 64, 5), (136, 84, 6)))
    elif kind == 3:  # a green bowl of macaroni with tomatoes
        b += path("M 20 60 Q 24 124 100 126 Q 176 124 180 60 Z", LEAF, MEDIUM)
        b += mac_and_cheese(100, 60, 80, 20, 9)
        b += circle(70, 48, 12, TOMATO, SMALL) + circle(132, 52, 11, TOMATO, SMALL)
        b += highlight("M 34 72 Q 40 104 70 114 L 72 106 Q 50 98 44 72 Z")
    else:  # a mug of milk with a cookie
        b += path("M 136 62 Q 170 62 168 86 Q 166 108 134 106", "none", 0,
                  f'stroke="{OUTLINE}" stroke-width="13"')
        b += path("M 136 62 Q 170 62 168 86 Q 166 108 134 106", "none", 0,
                  f'stroke="{SKY}" stroke-width="5"')
        b += rect(66, 40, 74, 84, SKY, 16, MEDIUM) + ellipse(103, 44, 34, 8, CREAM, SMALL)
        b += circle(44, 104, 26, WOOD, MEDIUM)
        b += "".join(circle(x, y, 4, WOOD_DARK, 0) for x, y in ((36, 96), (52, 110), (46, 92)))
    return b


def play_button():
    s = 174
    b = circle(87, 93, 80, darker(LEAF), BIG) + circle(87, 85, 80, LEAF, BIG)
    b += circle(87, 85, 64, lighter(LEAF, 0.25), MEDIUM)
    b += highlight("M 30 70 A 60 60 0 0 1 76 24 L 80 38 A 46 46 0 0 0 44 74 Z")
    return b


def play_label():
    """The play sign and the word PLAY: anchored at its bottom centre, it
    sits from a quarter of the button's height upwards and wobbles there."""
    w, h = 120, 104
    b = path("M 42 8 L 88 36 L 42 64 Z", WHITE, MEDIUM)
    b += text(60, 96, "PLAY", 30, sw=6)
    return b


# ---- loading overlay -------------------------------------------------------

def loading_bg():
    """Sky blue with bubbles and LOADING, more sky above and below."""
    area = f'  <rect width="768" height="1024" fill="{SKY}"/>\n'
    area += "".join(circle(x, y, r, WHITE, 0, 'fill-opacity="0.25"')
                    for x, y, r in ((100, 140, 60), (660, 260, 80), (120, 860, 90), (640, 900, 50)))
    area += text(384, 700, "LOADING", 48, sw=8)
    above = f'  <rect width="768" height="{TALL_EXTRA}" fill="{SKY}"/>\n'
    above += "".join(circle(x, y, r, WHITE, 0, 'fill-opacity="0.25"')
                     for x, y, r in ((560, 120, 70), (180, 260, 40)))
    below = f'  <rect width="768" height="{TALL_EXTRA}" fill="{SKY}"/>\n'
    below += "".join(circle(x, y, r, WHITE, 0, 'fill-opacity="0.25"')
                     for x, y, r in ((420, 120, 56), (700, 250, 70), (90, 280, 40)))
    return tall_background(area, above, below)


def loading_title():
    """A smiling bowl of macaroni cheese with the game's name, over the rays."""
    w, h = 480, 300
    b = mac_and_cheese(240, 110, 150, 44, 12)
    b += path("M 80 110 Q 90 230 240 236 Q 390 230 400 110 Z", TOMATO, BIG)
    b += highlight("M 104 130 Q 116 196 170 214 L 174 200 Q 130 184 122 130 Z")
    b += circle(200, 160, 9, OUTLINE, 0) + circle(280, 160, 9, OUTLINE, 0)
    b += path("M 216 184 Q 240 204 264 184", "none", MEDIUM)
    b += circle(176, 182, 11, BERRY, 0, 'fill-opacity="0.6"') + circle(304, 182, 11, BERRY, 0, 'fill-opacity="0.6"')
    b += text(240, 290, "Vizedavere", 60, sw=9)
    return b


def bar_back():
    w, h = 486, 46
    return rect(3, 3, w - 6, h - 6, WHITE, (h - 6) / 2, BIG) + rect(
        8, 8, w - 16, h - 16, darker(CREAM, 0.15), (h - 16) / 2, 0)


def bar_fill():
    w, h = 470, 30
    b = rect(2, 2, w - 4, h - 4, LEAF, (h - 4) / 2, SMALL)
    b += highlight(f"M 14 7 L {w - 14} 7 L {w - 14} 12 L 14 12 Z")
    return b


# ---- featured game badge ---------------------------------------------------

def badge_frame():
    """A frame with an open window (the fetched icon shows through it from
    behind, 110 x 110 at (70, 93)) and a NEW ribbon below."""
    w, h = 140, 160
    win = "M 15 12 L 125 12 L 125 122 L 15 122 Z"
    outer = "M 6 4 Q 6 0 12 0 L 128 0 Q 134 0 134 4 L 134 130 L 6 130 Z"
    b = (f'  <path d="{outer} {win}" fill="{WHITE}" fill-rule="evenodd" {stroke(MEDIUM)}/>\n')
    b += path("M 2 118 L 138 118 L 130 138 L 138 156 L 2 156 L 10 138 Z", TOMATO, MEDIUM)
    b += text(70, 146, "NEW", 26, sw=5)
    return b


def icon_placeholder(size, label="GAME"):
    b = rect(3, 3, size - 6, size - 6, MINT, round(size * 0.2), MEDIUM)
    b += elbow(round(size / 2), round(size * 0.42), 0, MACARONI, 12)
    b += text(size / 2, size * 0.82, label, round(size * 0.2), sw=4)
    return b


# ---- last screen -----------------------------------------------------------

def white_frame():
    """A photo frame the size of the design space: the dish photo shows in
    its open middle (from behind); buttons sit on its wide bottom border."""
    w, h = 768, 1024
    win = "M 44 44 L 724 44 L 724 830 L 44 830 Z"
    b = (f'  <path d="M 10 0 L 758 0 Q 768 0 768 10 L 768 1014 Q 768 1024 758 1024 L 10 1024 '
         f'Q 0 1024 0 1014 L 0 10 Q 0 0 10 0 Z {win}" fill="{WHITE}" fill-rule="evenodd"/>\n')
    b += rect(44, 44, 680, 786, "none", 8, BIG)
    b += rect(3, 3, 762, 1018, "none", 14, BIG)
    b += text(384, 888, "Yummy!", 46, fill=MACARONI, sw=7)
    for x, a in ((250, -20), (518, 30)):
        b += elbow(x, 876, a, CHEESE, 14)
    return b


def missing_photo():
    """What the poster shows when there is no dish photo to show: the baked
    dish on the title's checked cloth under the sunny wall, filling the
    frame's 768 x 1024 as a photo does."""
    bg, defs = splash_bg()
    b = bg + group(splash_table(), "translate(0 490)")
    b += group(dish(1), "translate(64 340) scale(3.2)")
    return b, defs


# ---- alert popups ----------------------------------------------------------

ALERT_W, ALERT_H = 442, 400  # buttons at (131, 65), (311, 65), close at (404, 350)


def alert_panel(heading_lines, colour):
    b = panel(ALERT_W, ALERT_H, CREAM, colour, 84)
    y = 150 if len(heading_lines) > 1 else 180
    for i, words in enumerate(heading_lines):
        b += text(221, y + i * 56, words, 44, fill=MACARONI, sw=7)
    return b


def exit_alert(in_level):
    b = panel(ALERT_W, ALERT_H, CREAM, SKY if in_level else TOMATO, 84)
    b += text(200, 58, "Leave?" if in_level else "Quit?", 44, sw=7)
    line1, line2 = (("Leave the", "kitchen?") if in_level else ("Leave the", "game?"))
    b += text(221, 160, line1, 42, fill=MACARONI, sw=7)
    b += text(221, 212, line2, 42, fill=MACARONI, sw=7)
    b += elbow(60, 200, -30, CHEESE, 14) + elbow(384, 190, 30, CHEESE, 14)
    return b


def social_alert():
    b = panel(ALERT_W, ALERT_H, CREAM, GRAPE, 84)
    b += text(200, 58, "Follow us!", 42, sw=7)
    return b


# ---- parents' gate ----------------------------------------------------------

GATE_W, GATE_H = 520, 480  # close (480, 440), question (260, 315), answers y 175


def gate_panel():
    """The card of the parents' gate: a header that says who it is for, a
    white slot for the question (the game writes it) and the one instruction
    at the bottom. The three answers and the close button are the game's."""
    import icons
    b = panel(GATE_W, GATE_H, CREAM, GRAPE, 84)
    b += group(icons.lock(), "translate(26 12) scale(0.62)")
    b += text(278, 58, "For grown-ups", 42, sw=7)
    b += rect(90, 115, 340, 100, WHITE, 24, MEDIUM)
    b += text(GATE_W / 2, 432, "Hold the right answer", 32, fill=MACARONI, sw=6)
    return b


def gate_hold():
    """The green that fills an answer while it is held (the answer face's size)."""
    return circle(59, 59, 56, LEAF, SMALL, extra='fill-opacity="0.9"')


def story_board():
    """A wooden board with a cream face; the story picture (580 x 470) sits
    at its centre."""
    w, h = 660, 580
    b = rect(6, 14, w - 12, h - 20, WOOD_DARK, 36, BIG)
    b += rect(6, 6, w - 12, h - 20, WOOD, 36, BIG)
    b += rect(34, 32, w - 68, h - 74, CREAM, 20, MEDIUM)
    for x in (80, w - 80):
        b += circle(x, 20, 7, STEEL, SMALL)
    return b


# The tools and vessels each story card shows, as its level draws them:
# (picture, x, y, scale, rotation[, children]) on the card (y down), children
# in their parent's own pixels (y up) as the level places them.
STORY_TOOLS = {
    1: [("screen1_stove.png", 230, 300, 0.72, 0,
         [("screen1_stove_2.png", 209, 141, 1, 0)]),
        ("screen1_pan_back.png", 230, 150, 0.72, 0,
         [("screen1_water.png", 178, 120, 1, 0)]),
        ("screen1_pan_frant.png", 230, 150, 0.72, 0),
        ("screen1_jug_1.png", 470, 150, 0.55, -30)],
    2: [("screen1_stove.png", 220, 300, 0.72, 0,
         [("screen1_stove_2.png", 209, 141, 1, 0)]),
        ("screen2_pan_back.png", 206, 172, 0.9, 0,
         [("screen2_pan_cheese_ani_2.png", 248, 86, 1, 0)]),
        ("screen2_pan_frant.png", 206, 172, 0.9, 0),
        ("screen2_milk.png", 480, 120, 0.7, 0),
        ("screen2_plate_cheese.png", 482, 300, 0.8, 0)],
    3: [("screen3_bowl_back.png", 250, 250, 1.2, 0,
         [("screen3_bowl_mecronies_mix_ani_4.png", 138, 98, 1, 0)]),
        ("screen3_bowl_frant.png", 250, 250, 1.2, 0),
        ("screen3_spoon1.png", 330, 150, 0.8, -10),
        ("screen3_cream_bowl_back.png", 480, 120, 0.7, 0,
         [("screen3_cream.png", 75, 60, 1, 0)]),
        ("screen3_cream_bowl_frant.png", 480, 120, 0.7, 0),
        ("screen3_crumbs_bowl_back.png", 480, 300, 0.7, 0,
         [("screen3_breadcrumbs.png", 75, 60, 1, 0)]),
        ("screen3_crumbs_bowl_frant.png", 480, 300, 0.7, 0)],
    4: [("screen4_oven.png", 290, 200, 0.55, 0,
         [("screen4_oven_10.png", 60, 378, 1, 0), ("screen4_oven_11.png", 60, 281, 1, 0),
          ("screen4_oven_2.png", 65, 450, 1, 0), ("screen4_oven_3.png", 70, 500, 1, 0),
          ("screen4_oven_6.png", 316, 305, 1, 0),
          ("screen3_bowl_back.png", 365, 320, 0.85, 0,
           [("screen4_bowl_mecronies_back_ani_4.png", 138, 98, 1, 0)]),
          ("screen3_bowl_frant.png", 365, 320, 0.85, 0)])],
}


def story(n):
    """What level n is about, drawn with the level's own pictures, with a
    short caption."""
    captions = {1: "Boil the pasta!", 2: "Make cheese sauce!", 3: "Mix it all!",
                4: "Bake it!"}
    b = ""
    for tool in STORY_TOOLS[n]:
        name, x, y, scale, rot = tool[:5]
        b += level_tools.place(name, x, y, scale, rot, tool[5] if len(tool) > 5 else ())
    caption = (rect(40, 392, 500, 70, TOMATO, 35, MEDIUM)
               + text(290, 442, captions[n], 44, fill=WHITE, sw=8))
    return b + caption


# ---- web poster and more-games popups ---------------------------------------

def poster_placeholder(w, h):
    """The poster's stand-in: it gives the poster its size (the fetched
    poster replaces its image); the close button sits at (w - 65, h - 55)."""
    b = rect(4, 4, w - 8, h - 8, SKY, 40, BIG)
    b += rect(30, 30, w - 60, h - 60, lighter(SKY, 0.4), 28, MEDIUM)
    b += text(w / 2, h / 2, "More games!", 72, sw=10)
    b += elbow(round(w / 2 - 140), round(h / 2 + 80), -20, CHEESE, 16)
    b += elbow(round(w / 2 + 140), round(h / 2 + 80), 30, CHEESE, 16)
    return b


def list_frame(w, h, list_top, list_bottom):
    """The more-games list's panel (behind the scrolling boxes)."""
    b = rect(3, 3, w - 6, h - 6, CREAM, 36, BIG)
    b += rect(14, h - list_top, w - 28, list_top - list_bottom, lighter(MINT, 0.4), 18, 0)
    return b


def list_overlay(w, h, list_top, list_bottom):
    """Drawn over the list: the header band with the title and a border
    around the scroll area (open in the middle, so the boxes show)."""
    top = h - list_top  # svg y where the scroll area starts
    bottom = h - list_bottom
    band = (f"M 3 39 Q 3 3 39 3 L {w - 39} 3 Q {w - 3} 3 {w - 3} 39 L {w - 3} {top} L 3 {top} Z")
    b = path(band, MACARONI, BIG)
    b += text(w / 2 - 30, top / 2 + 16 if top < 120 else top / 2 + 16, "MORE GAMES", 46, sw=8)
    b += rect(3, top - 2, w - 6, bottom - top + 4, "none", 12, BIG)
    b += f'  <rect x="3" y="{bottom}" width="{w - 6}" height="{h - 3 - bottom}" rx="10" fill="{MACARONI}" {stroke(BIG)}/>\n'
    return b


def game_box():
    """One game of the list: an icon slot (the fetched icon, 100 x 100, sits at
    (59, 59.5)), the name goes at (120, 90) and a GET button below it."""
    w, h = 350, 119
    b = rect(3, 3, w - 6, h - 9, WHITE, 20, MEDIUM)
    b += rect(8, 8, 102, 102, lighter(MINT, 0.3), 16, SMALL)
    b += rect(120, 56, 110, 40, LEAF, 20, SMALL)
    b += text(175, 84, "GET", 24, sw=4)
    b += "".join(icons_star(262 + i * 24, 76) for i in range(3))
    return b


def icons_star(cx, cy):
    import icons
    return group(icons.star(), f"translate({cx - 10} {cy - 10}) scale(0.2)").replace(
        'stroke-width="5"', 'stroke-width="10"').replace(f'fill="{WHITE}"', f'fill="{CHEESE}"')


# ---- in-house banners --------------------------------------------------------

BANNERS = [
    ("PIZZA CHEF", TOMATO, "pizza"),
    ("CUPCAKE FUN", BERRY, "cupcake"),
    ("ICE CREAM", SKY, "icecream"),
]


def banner(name, colour, picture):
    w, h = 728, 90
    b = rect(3, 3, w - 6, h - 6, colour, 16, MEDIUM)
    b += highlight(f"M 14 10 L {w - 14} 10 L {w - 14} 22 L 14 26 Z")
    if picture == "pizza":
        b += path("M 40 14 L 110 30 L 60 80 Z", CHEESE, MEDIUM)
        b += "".join(circle(x, y, 6, TOMATO, SMALL) for x, y in ((66, 34), (78, 52), (58, 56)))
    elif picture == "cupcake":
        b += path("M 52 50 L 104 50 L 96 80 L 60 80 Z", WOOD, MEDIUM)
        b += path("M 46 52 Q 44 24 78 18 Q 112 24 110 52 Z", lighter(BERRY, 0.5), MEDIUM)
        b += circle(78, 16, 6, TOMATO, SMALL)
    else:
        b += path("M 62 44 L 94 44 L 78 84 Z", WOOD, MEDIUM)
        b += circle(78, 36, 20, MINT, MEDIUM) + circle(78, 20, 12, lighter(BERRY, 0.4), MEDIUM)
    b += text(350, 58, name, 40, sw=7)
    b += rect(590, 18, 120, 54, LEAF, 27, MEDIUM)
    b += text(650, 55, "GET IT", 24, sw=4)
    return b


def build(folder):
    g = Group(folder)
    bg, defs = splash_bg()
    g.add("splash_bg", 768, TALL_HEIGHT,
          "title screen background: sunny wall with rays, the floor under the table", bg,
          defs=defs, note=f"Drawn at scaleMin and centred: its middle 1024 rows are the design "
                          f"area; the {TALL_EXTRA} rows above and below fill phones up to 9:20")
    g.add("splash_table", 768, 534, "title screen table: red checked cloth over wood",
          splash_table(), note="Centred at (384, 267) it spans y 0..534 at scaleMin; "
                               "the dishes land on it at y 306..478")
    g.add("title", 560, 280, "game title: Vizedavere on melted cheese, MAC & CHEESE, macaroni",
          logo(560, 280), note="At (389, 760) on the title screen it spans y 620..900; the last "
                               "screen shows it at 0.75 at (384, 780) of the photo")
    for k, what in ((1, "baked macaroni cheese in a red dish"), (2, "cheese wedges on a plate"),
                    (3, "green bowl of macaroni with tomatoes"), (4, "mug of milk and a cookie")):
        g.add(f"food_{k}", 200, 140, what, dish(k),
              note="The dish spots are 155 apart vertically at most, so dishes stay 140 high")
    g.add("play_btn", 174, 174, "big round green play button (its sign is play_btn1)",
          play_button(), note="Its label sits at (87, 43.5) anchored at the label's bottom "
                              "centre; the stars at (103, 115) fall on the upper right of the face")
    g.add("play_btn1", 120, 104, "play sign and the word PLAY", play_label())
    g.add("loading_bg", 768, TALL_HEIGHT, "loading screen: sky blue with bubbles and LOADING",
          loading_bg(), note=f"LOADING sits just above the bar at (384, 265) of the design area, "
                             f"the middle 1024 rows; the {TALL_EXTRA} rows above and below fill "
                             f"phones up to 9:20")
    burst, defs = rays(640, WHITE, 18, 0.8)
    g.add("loading_rays", 640, 640, "white sunburst that turns behind the loading picture", burst,
          defs=defs)
    g.add("loading_title", 480, 300, "smiling bowl of macaroni cheese and the game's name",
          loading_title())
    g.add("loading_bar_back", 486, 46, "loading bar track",
          bar_back(), note="The fill sits at its centre (243, 23)")
    g.add("loadnig_line_inside", 470, 30, "loading bar fill, green", bar_fill())
    g.add("web_New_Game_Frame", 140, 160, "featured game badge: frame with a NEW ribbon",
          badge_frame(), note="Open window 110 x 110 around (70, 93) where the icon (102 x 102 "
                              "at 1.078) shows from behind")
    g.add("web_new_game_icon", 102, 102, "stand-in icon of the featured game", icon_placeholder(102))
    burst, defs = rays(240, GLOW_HALO, 14, 0.9)
    g.add("web_rays", 240, 240, "golden rays turning behind the featured game badge", burst,
          defs=defs)
    g.add("whiteFrame", 768, 1024, "white photo frame with Yummy! on its wide bottom border",
          white_frame(), note="The photo behind it is stretched to 768 x 1024 and shows in the "
                              "open middle (44..724, 44..830 from the top); the last screen's "
                              "buttons at y 60 sit on the bottom border")
    photo, defs = missing_photo()
    g.add("dish_photo_missing", 768, 1024, "stand-in dish photo: the baked dish on the cloth",
          photo, defs=defs, note="The last screen's poster shows it when the dish photo is "
                                 "missing or unreadable; the dish sits below the title, inside "
                                 "the frame's window")
    g.add("Alert_Exit", ALERT_W, ALERT_H, "exit question in a level: Leave the kitchen?",
          exit_alert(True), note="Buttons EXIT (131, 65), RATE (311, 65), close (404, 350)")
    g.add("Alert_Exit2", ALERT_W, ALERT_H, "exit question on the title: Leave the game?",
          exit_alert(False), note="Buttons YES (131, 65) and NO (311, 65)")
    g.add("social_media_alert", ALERT_W, ALERT_H, "social links panel: Follow us!",
          social_alert(), note="Buttons at (101, 195), (221, 195), (341, 195), privacy "
                               "(221, 70), close (408, 351)")
    g.add("gate_panel", GATE_W, GATE_H, "parents' gate card: For grown-ups, a question slot, "
          "Hold the right answer", gate_panel(),
          note="The question is written at (260, 315) from the bottom left, the answers sit at "
               "(110, 175), (260, 175), (410, 175), the close button at (480, 440)")
    g.add("gate_answer", 130, 130, "an answer of the parents' gate: a round mint button "
          "(the game writes the number)", round_button(130, MINT, ""),
          note="The face's centre is at (65, 68) from the bottom left, radius 59")
    g.add("gate_hold", 118, 118, "green fill that grows over a held answer", gate_hold(),
          note="Placed at the answer face's centre (65, 68), it grows from nothing to cover it")
    g.add("mac_story_board", 660, 580, "wooden story board", story_board(),
          note="The story picture (580 x 470) sits at its centre")
    for n, what in ((1, "story 1: boil the pasta on the stove"),
                    (2, "story 2: make the cheese sauce in a pan"),
                    (3, "story 3: mix macaroni and cheese in a bowl"),
                    (4, "story 4: bake the dish in the oven")):
        g.add(f"mac_story_{n}", 580, 470, what, story(n))
    g.add("web_posterPortrait", 720, 940, "portrait poster stand-in: More games!",
          poster_placeholder(720, 940), note="The close button at (655, 885) sits in its top "
                                             "right corner")
    g.add("web_poster1", 940, 720, "landscape poster stand-in: More games!",
          poster_placeholder(940, 720), note="The close button at (885, 655)")
    g.add("web_moregameAlert1", 752, 1024, "more games list panel, portrait",
          list_frame(752, 1024, 938, 18),
          note="The list scrolls at (0, 18), 752 x 920; boxes at x 192 and 560 are centred in "
               "its width; the close button at (704, 987) sits in the header")
    g.add("web_alert_upper1", 752, 1024, "more games list border and header, portrait",
          list_overlay(752, 1024, 938, 18), note="Same size as the panel, at its centre")
    g.add("web_moregameAlert", 831, 676, "more games list panel, landscape",
          list_frame(831, 676, 453, 18), note="List at (0, 18), 831 x 435; close at (788, 636)")
    g.add("web_alert_upper", 831, 676, "more games list border and header, landscape",
          list_overlay(831, 676, 453, 18), note="Centred at (415.5, 338) of the panel")
    for name in ("game_box1", "game_box"):
        g.add(name, 350, 119, "a game of the list: icon slot, GET button and stars", game_box(),
              note="Boxes sit 368 apart (x 192 and 560) and 128 apart vertically")
    g.add("web_icon", 100, 100, "stand-in game icon of the list", icon_placeholder(100))
    for k, (name, colour, picture) in enumerate(BANNERS, 1):
        g.add(f"banner_ad_vlt{k}", 728, 90, f"in-house banner: {name} with GET IT",
              banner(name, colour, picture))
    g.write()
