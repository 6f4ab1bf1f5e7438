"""Pictures that several screens share: kitchen wall and table, hint hands,
buttons, detectors, the dimming screen and the banner strip."""

import icons
import hands
from svgkit import *  # noqa: F401,F403 (palette and shapes)

# Buttons: (name, size, colour, icon, what it shows). Menu-bar buttons sit
# 110 apart in the drawer (68, 178, 288), so they stay 100 wide.
ROUND_BUTTONS = [
    ("BT_Menu", 100, SKY, icons.menu, "menu button: three white bars"),
    ("BT_Sound", 100, GRAPE, icons.sound_on, "sound on button: speaker with sound waves"),
    ("BT_Mute", 100, GRAPE, icons.sound_off, "sound off button: speaker with a cross"),
    ("BT_Home", 100, SKY, icons.home, "home button: a little house"),
    ("BT_Level_MoreApps", 100, MACARONI, icons.more_games,
     "more games button: four squares"),
    ("BT_Level_Next", 110, LEAF, icons.arrow_right, "next button: a big arrow"),
    ("BT_Camera", 110, BERRY, icons.camera, "camera button: takes the photo of the dish"),
    ("BT_Close", 80, TOMATO, icons.close, "close button: a white cross"),
    ("web_close", 80, TOMATO, icons.close,
     "close button of the web poster and the more-games list (levels 2 to 4 also use its "
     "80 x 80 box as a hidden drop target)"),
    ("BT_info", 90, MACARONI, icons.info, "info button: the letter i"),
    ("BT_Share", 100, BERRY, icons.share, "share button: three linked dots"),
    ("BT_Rate", 100, CHEESE, icons.star, "rate button: a star"),
    ("BT_facebook", 100, SKY, icons.thumbs_up, "social page button: a thumbs-up"),
    ("BT_twitter", 100, LEAF, icons.speech_bubble, "news button: a speech bubble"),
    ("BT_youtube", 100, TOMATO, icons.video, "videos button: a play sign on a screen"),
]

# Pill buttons with a short word: (name, width, height, colour, label, icon, what).
# The exit question's two buttons sit 180 apart (131 and 311), so at most 170 wide.
PILL_BUTTONS = [
    ("BT_YES", 160, 80, LEAF, "YES", icons.tick, "yes button: a tick and YES"),
    ("BT_No", 160, 80, TOMATO, "NO", icons.close, "no button: a cross and NO"),
    ("BT_Exit_No_now", 160, 80, SKY, "EXIT", icons.home,
     "leave the level button: a house and EXIT"),
    ("BT_Exit_Rateus", 160, 80, CHEESE, "RATE", icons.star, "rate the game button: a star and RATE"),
    ("BT_Rateus_splash", 150, 76, CHEESE, "RATE", icons.star,
     "title screen rate button: a star and RATE (at x 690 it must stay within 156 px)"),
    ("privacy", 200, 70, GRAPE, "PRIVACY", icons.lock, "privacy policy button: a lock"),
    ("BT_get_it", 130, 60, LEAF, "GET IT", "", "banner button GET IT (never seen; its opacity is a flag)"),
]


def add_buttons(g):
    for name, size, colour, icon, what in ROUND_BUTTONS:
        g.add(name, size, size, what, round_button(size, colour, icon()))
    for name, w, h, colour, label, icon, what in PILL_BUTTONS:
        g.add(name, w, h, what, pill_button(w, h, colour, label, icon() if icon else ""))
    # The privacy button's blinking glow: a bright ring of the button's shape.
    w, h = 200, 70
    glow = (f'  <rect x="4" y="4" width="{w - 8}" height="{h - 14}" rx="{(h - 14) / 2}" '
            f'fill="#FFFFFF" fill-opacity="0.25" stroke="{GLOW_HALO}" stroke-width="6"/>\n')
    g.add("privacy1", w, h, "blinking glow over the privacy button (same size)", glow)


def add_hands(g):
    w, h = hands.POINTER_SIZE
    ox, oy = hands.tip_offset_from_centre(hands.POINTER_SIZE, hands.POINTER_TIP)
    g.add("Indication_Hand", w, h, "hint hand: a white glove pointing up with its index finger",
          hands.pointer(),
          note=f"The fingertip is at ({ox:g}, {oy:g}) from the centre, y up; rotation 180 "
               "points it down at a target below the hand")
    w, h = hands.TAP_SIZE
    ox, oy = hands.tip_offset_from_centre(hands.TAP_SIZE, hands.TAP_TIP)
    note = (f"Both frames are {w} x {h}. While pressing, the fingertip is at ({ox:g}, {oy:g}) "
            "from the centre (y up): a tap hint at (x, y) presses the point "
            f"(x {ox:+g}, y {oy:+g}), e.g. Level 1's hint at (290, 305) presses its stove knob "
            f"at ({290 + ox:g}, {305 + oy:g})")
    g.add("Indication_Hand_Anim_1", w, h, "tap hint, frame 1: the glove pressing, with a ripple",
          hands.tap(1), note=note)
    g.add("Indication_Hand_Anim_2", w, h, "tap hint, frame 2: the glove lifted", hands.tap(2),
          note=note)


# The invisible drop pictures: (name, width, height, what, where they work).
DETECTORS = [
    ("detectDiff", 20, 20, "invisible drop detector at the centre of a held tool",
     "Level 1 scales it by 2 (40 x 40) under the jug: against the pot's target (300 x 400 at "
     "(255, 695)) the jug pours once its centre is within x 85..425 and y 475..915, i.e. "
     "anywhere over the pot (rim x 102..386, base at y 495); it rests at x 615, clear of that"),
    ("detect_hotizontal", 300, 267, "invisible drop target over a pot or bowl",
     "Scaled 1 x 1.5 it is 300 x 400: at Level 1's (255, 695) it covers the pot from its base "
     "(y 495) to 200 above its rim, x 105..405; at Level 3's (365, 560) the big bowl at "
     "(365, 423) and the space above it, x 215..515, y 360..760"),
    ("detectSpr_img", 30, 60, "invisible drop detector at the centre of a held tool",
     "Level 1 (scale 1) under the packet: it empties when the packet's centre is within "
     "x 90..420 and y 465..925 (over the pot). Level 3 (scale 2, 60 x 120) under the cream "
     "bowl: within x 185..545, y 300..820, over the big bowl; the cream bowl waits at x 600, "
     "so picking it up never pours it"),
]


def add_detectors(g):
    # The rule of every drop: the target covers the vessel from its base to a
    # tool's height above its rim, as wide as its rim; the detector that
    # follows the finger is a small box at the tool's centre. So a tool whose
    # centre is anywhere over the vessel pours, and one whose centre is more
    # than the detector's half size beside it comes back.
    for name, w, h, what, note in DETECTORS:
        g.add(name, w, h, what, invisible(w, h), note=note)
    g.add("black_screen", 768, 1024, "plain black, dims the screen under popups",
          '  <rect width="768" height="1024" fill="#000000"/>\n',
          note="A plain fill: popups stretch it over the whole screen, whatever its shape")


def add_banner_strip(g):
    def strip(w):
        return (f'  <rect width="{w}" height="100" fill="{CREAM}"/>\n'
                f'  <rect width="{w}" height="8" fill="{MACARONI}"/>\n'
                f'  <rect y="8" width="{w}" height="3" fill="{OUTLINE}" fill-opacity="0.3"/>\n')
    g.add("block_portraint", 768, 100, "banner strip backdrop, portrait (bottom of the screen)",
          strip(768), note="Placed 50 above the screen's bottom edge, at scaleMin (the "
                           "screen's width on a phone)")
    g.add("block_landscape", 1024, 100, "banner strip backdrop, landscape", strip(1024),
          note="Placed at (512, 50) of a 1024 x 768 layout")
    g.add("banner_touch", 728, 90, "invisible tap area over the in-house banner",
          invisible(728, 90), note="The size of the banners banner_ad_vlt1..3")


def kitchen_wall_area():
    """The 768 x 1024 design area of bg.png: a warm kitchen wall. The table
    covers it from the bottom up to y 638 (386 from the top), so what shows is
    the top 386 px: a window with curtains in the middle, a shelf on the left,
    a clock on the right (clear of the menu buttons at the top corners and
    Next at (710, 830)), and a tiled splashback just above the table."""
    b = f'  <rect width="768" height="1024" fill="{WALL}"/>\n'
    b += f'  <rect y="262" width="768" height="762" fill="{TILE}"/>\n'
    grout = "".join(f"M 0 {y} L 768 {y} " for y in range(318, 1024, 56))
    grout += "".join(f"M {x} 262 L {x} 1024 " for x in range(28, 768, 56))
    b += f'  <path d="{grout}" stroke="{GROUT}" stroke-width="4" fill="none"/>\n'
    b += f'  <rect y="254" width="768" height="12" fill="{MACARONI}" stroke="{OUTLINE}" stroke-width="4"/>\n'
    # Window with sky, a cloud and a sun.
    b += path("M 226 28 L 542 28 L 542 40 L 226 40 Z", WOOD_DARK, MEDIUM)
    b += rect(262, 44, 244, 180, WOOD, 14, BIG)
    b += rect(276, 58, 216, 152, "#BDE8FA", 6, MEDIUM)
    b += circle(448, 98, 22, CHEESE, MEDIUM)
    b += path("M 298 150 Q 300 128 322 134 Q 334 116 354 128 Q 376 124 374 146 Q 378 162 358 162 "
              "L 312 162 Q 294 162 298 150 Z", WHITE, MEDIUM)
    b += line(384, 58, 384, 210, BIG)
    b += line(276, 134, 492, 134, BIG)
    b += rect(250, 220, 268, 18, WOOD_DARK, 6, MEDIUM)
    b += path("M 232 36 L 300 36 Q 280 130 304 236 L 232 236 Z", BERRY, MEDIUM)
    b += path("M 536 36 L 468 36 Q 488 130 464 236 L 536 236 Z", BERRY, MEDIUM)
    # Shelf with jars on the left, below the menu button.
    b += rect(20, 222, 180, 14, WOOD_DARK, 6, MEDIUM)
    b += rect(34, 160, 46, 62, MINT, 10, MEDIUM) + rect(30, 150, 54, 16, TOMATO, 6, MEDIUM)
    b += rect(98, 172, 40, 50, CHEESE, 10, MEDIUM) + rect(94, 164, 48, 14, LEAF, 6, MEDIUM)
    b += circle(170, 204, 17, TOMATO, MEDIUM) + path("M 170 187 Q 174 178 182 178", "none", 3)
    # Clock on the right.
    b += circle(604, 170, 40, WHITE, BIG) + circle(604, 170, 31, CREAM, 0)
    b += line(604, 170, 604, 146, MEDIUM) + line(604, 170, 622, 178, MEDIUM)
    b += circle(604, 170, 5, OUTLINE, 0)
    return b


def kitchen_wall_above():
    """More wall over the window: a string of little flags just above it
    (seen on every phone) and the ceiling's shadow at the very top."""
    top = TALL_EXTRA - 72  # the string's nails, 72 above the top of the design area
    sag, span = 40, 192
    string, flags = "", ""
    colours = (TOMATO, CHEESE, SKY, LEAF, BERRY, MACARONI)
    n = 0
    for x0 in range(-64, 768, span):
        string += f"M {x0} {top} Q {x0 + span / 2} {top + 2 * sag} {x0 + span} {top} "
        for k in range(1, 6):
            t = k / 6
            x = x0 + span * t
            y = top + 4 * sag * t * (1 - t)  # on the curve: its dip is `sag` deep
            flags += path(f"M {x - 15:.1f} {y - 2:.1f} L {x + 15:.1f} {y - 2:.1f} "
                          f"L {x:.1f} {y + 34:.1f} Z", colours[n % len(colours)], SMALL)
            n += 1
    b = f'  <rect width="768" height="{TALL_EXTRA}" fill="{WALL}"/>\n'
    b += f'  <path d="{string}" stroke="{OUTLINE}" stroke-width="3" fill="none"/>\n'
    b += flags
    b += f'  <rect width="768" height="24" fill="{OUTLINE}" fill-opacity="0.06"/>\n'
    return b


def kitchen_cupboards_below():
    """Under the table's front edge: the cupboard doors of the counter, cut
    by the screen's bottom wherever it falls (the banner strip covers the
    last 100)."""
    b = f'  <rect width="768" height="{TALL_EXTRA}" fill="{WOOD_DARK}"/>\n'
    b += f'  <rect width="768" height="14" fill="{OUTLINE}" fill-opacity="0.3"/>\n'
    for x in (18, 262, 506):
        b += rect(x, 30, 244, TALL_EXTRA + 20, WOOD, 16, MEDIUM)
        b += rect(x + 22, 52, 200, TALL_EXTRA, lighter(WOOD, 0.12), 12, SMALL)
    for x in (238, 286, 530):
        b += circle(x, 80, 9, STEEL, SMALL)
    return b


def kitchen_wall():
    """bg.png: the wall with what lies above it and the cupboards below."""
    return tall_background(kitchen_wall_area(), kitchen_wall_above(), kitchen_cupboards_below())


def table():
    """table.png: the wooden table top seen from the front, filling the lower
    638 px of the screen (centre at y 319 from the bottom). Its far edge
    meets the wall at the top; the front edge runs at 118..168 from the
    bottom, just above the banner strip (0..100)."""
    w, h = 768, 638
    b = f'  <rect width="{w}" height="{h}" fill="{COUNTER}"/>\n'
    b += f'  <rect width="{w}" height="8" fill="{OUTLINE}" fill-opacity="0.25"/>\n'
    planks = "".join(f"M 0 {y} L {w} {y} " for y in (110, 230, 350))
    b += f'  <path d="{planks}" stroke="{WOOD}" stroke-width="5" fill="none"/>\n'
    seams = "M 210 8 L 204 110 M 540 110 L 552 230 M 130 230 L 118 350 M 640 350 L 656 470"
    b += f'  <path d="{seams}" stroke="{WOOD}" stroke-width="4" fill="none"/>\n'
    grain = ("M 60 56 Q 120 48 180 58 M 420 170 Q 480 160 530 172 M 300 290 Q 360 280 420 292 "
             "M 120 410 Q 190 400 250 412 M 560 420 Q 620 410 700 424")
    b += f'  <path d="{grain}" stroke="{WOOD}" stroke-width="3" fill="none" stroke-linecap="round"/>\n'
    b += highlight(f"M 0 14 L {w} 14 L {w} 30 L 0 36 Z")
    b += f'  <rect x="-5" y="470" width="{w + 10}" height="50" fill="{WOOD}" stroke="{OUTLINE}" stroke-width="5"/>\n'
    b += f'  <rect y="522" width="{w}" height="116" fill="{WOOD_DARK}"/>\n'
    b += f'  <rect y="522" width="{w}" height="12" fill="{OUTLINE}" fill-opacity="0.25"/>\n'
    return b


def offline_sign():
    """A bubble with a wifi sign crossed out: the tapped button needs the
    internet. A picture, not words, so a child who cannot read gets it."""
    w, h = 150, 130
    b = path("M20,8 L130,8 Q144,8 144,22 L144,92 Q144,106 130,106 L62,106 L40,126 "
             "L44,106 L20,106 Q6,106 6,92 L6,22 Q6,8 20,8 Z", WHITE, MEDIUM)
    for r, width in ((52, 10), (34, 10), (16, 10)):
        b += (f'  <path d="M{75 - r * 0.8:.1f},{82 - r * 0.6:.1f} A{r},{r} 0 0 1 '
              f'{75 + r * 0.8:.1f},{82 - r * 0.6:.1f}" fill="none" stroke="{SKY}" '
              f'stroke-width="{width}" stroke-linecap="round"/>\n')
    b += circle(75, 84, 7, SKY, 0)
    b += (f'  <path d="M38,24 L112,94" fill="none" stroke="{OUTLINE}" stroke-width="16" '
          f'stroke-linecap="round"/>\n'
          f'  <path d="M38,24 L112,94" fill="none" stroke="{TOMATO}" stroke-width="9" '
          f'stroke-linecap="round"/>\n')
    return b


def build(folder):
    g = Group(folder)
    g.add("offline_sign", 150, 130,
          "needs the internet: a speech bubble with a crossed-out wifi sign", offline_sign(),
          note="Shown by a button that cannot do anything offline; its tail (lower left) "
               "points at the button")
    add_buttons(g)
    add_hands(g)
    add_detectors(g)
    add_banner_strip(g)
    g.add("bg", 768, TALL_HEIGHT,
          "kitchen wall: window, curtains, shelves and a tiled splashback, flags above, "
          "cupboards below", kitchen_wall(),
          note=f"Full screen background of the levels and the last screen, drawn at scaleMin "
               f"and centred: its middle 1024 rows are the design area, where the table (638 "
               f"high) covers it from the bottom up to y 638; the {TALL_EXTRA} rows above and "
               f"below fill phones up to 9:20")
    g.add("table", 768, 638, "wooden kitchen table top with its front edge", table(),
          note="Centred at (384, 319) it spans y 0..638: the lower part of the screen. "
               "Its far edge (top) meets the wall's splashback")
    g.write()
