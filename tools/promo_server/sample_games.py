"""The sample content of the local promotion server: sixteen fictional games
of the maker, each with an icon, and five posters. Every picture is drawn
here as SVG and rasterised with rsvg-convert; the three documents name the
pictures with the placeholder {{base}}, which the server replaces with its
own address.

    python3 sample_games.py OUT_DIR
"""

import json
import os
import subprocess
import sys

# name, store id, background colours (top, bottom), food colour, motif
GAMES = [
    ("Pancake Party", "pancakes", "#ffb74d", "#f57c00", "#ffe0a3", "stack"),
    ("Pizza Chef Junior", "pizza", "#ef5350", "#b71c1c", "#ffd54f", "slice"),
    ("Cupcake Corner", "cupcakes", "#f48fb1", "#c2185b", "#fff3e0", "cupcake"),
    ("Taco Truck Time", "tacos", "#aed581", "#558b2f", "#ffca28", "half"),
    ("Sushi Roll Kids", "sushi", "#80cbc4", "#00796b", "#fafafa", "roll"),
    ("Ice Cream Igloo", "icecream", "#81d4fa", "#0277bd", "#fce4ec", "cone"),
    ("Burger Builder", "burgers", "#ffcc80", "#e65100", "#8d6e63", "stack"),
    ("Cookie Castle", "cookies", "#bcaaa4", "#5d4037", "#d7a86e", "round"),
    ("Noodle Ninja", "noodles", "#fff176", "#f9a825", "#ffecb3", "bowl"),
    ("Smoothie Splash", "smoothies", "#ce93d8", "#7b1fa2", "#f8bbd0", "cup"),
    ("Donut Dash", "donuts", "#90caf9", "#1565c0", "#f06292", "ring"),
    ("Pie Picnic", "pies", "#c5e1a5", "#689f38", "#e0a05a", "half"),
    ("Waffle World", "waffles", "#ffe082", "#ff8f00", "#e8b25c", "grid"),
    ("Soup Pot Pals", "soup", "#ffab91", "#d84315", "#ff7043", "bowl"),
    ("Candy Apple Fair", "candyapples", "#f8bbd0", "#ad1457", "#e53935", "round"),
    ("Lemonade Lane", "lemonade", "#fff59d", "#fbc02d", "#fffde7", "cup"),
]

# The games on the five posters (indexes into GAMES) and the featured game.
POSTER_GAMES = [0, 1, 2, 5, 10]
FEATURED_GAME = 3

OUTLINE = "#3e2723"


def store_link(game_id):
    return "market://details?id=org.vizedavere." + game_id


def motif(kind, food, cx, cy, r):
    """A simple food shape centred at (cx, cy), about r in radius."""
    o = f'stroke="{OUTLINE}" stroke-width="{r * 0.08:.1f}" stroke-linejoin="round"'
    if kind == "stack":
        parts = []
        for i in range(3):
            y = cy + r * 0.45 - i * r * 0.38
            parts.append(f'<ellipse cx="{cx}" cy="{y:.1f}" rx="{r}" ry="{r * 0.28:.1f}" fill="{food}" {o}/>')
        parts.append(f'<rect x="{cx - r * 0.3:.1f}" y="{cy - r * 0.55:.1f}" width="{r * 0.6:.1f}" '
                     f'height="{r * 0.3:.1f}" rx="{r * 0.08:.1f}" fill="#fff59d" {o}/>')
        return "".join(parts)
    if kind == "slice":
        return (f'<path d="M{cx - r} {cy - r * 0.6} L{cx + r} {cy - r * 0.6} L{cx} {cy + r} Z" '
                f'fill="{food}" {o}/>'
                f'<circle cx="{cx - r * 0.3:.1f}" cy="{cy - r * 0.2:.1f}" r="{r * 0.16:.1f}" fill="#e53935"/>'
                f'<circle cx="{cx + r * 0.3:.1f}" cy="{cy - r * 0.25:.1f}" r="{r * 0.16:.1f}" fill="#e53935"/>'
                f'<circle cx="{cx:.1f}" cy="{cy + r * 0.3:.1f}" r="{r * 0.14:.1f}" fill="#e53935"/>')
    if kind == "cupcake":
        return (f'<path d="M{cx - r * 0.7} {cy} L{cx + r * 0.7} {cy} L{cx + r * 0.5} {cy + r} '
                f'L{cx - r * 0.5} {cy + r} Z" fill="#a1887f" {o}/>'
                f'<circle cx="{cx}" cy="{cy - r * 0.15:.1f}" r="{r * 0.75:.1f}" fill="{food}" {o}/>'
                f'<circle cx="{cx}" cy="{cy - r * 0.95:.1f}" r="{r * 0.18:.1f}" fill="#e53935" {o}/>')
    if kind == "cone":
        return (f'<path d="M{cx - r * 0.6} {cy} L{cx + r * 0.6} {cy} L{cx} {cy + r * 1.1} Z" '
                f'fill="#d7a86e" {o}/>'
                f'<circle cx="{cx}" cy="{cy - r * 0.2:.1f}" r="{r * 0.65:.1f}" fill="{food}" {o}/>')
    if kind == "roll":
        return (f'<circle cx="{cx}" cy="{cy}" r="{r}" fill="#263238" {o}/>'
                f'<circle cx="{cx}" cy="{cy}" r="{r * 0.75:.1f}" fill="{food}"/>'
                f'<circle cx="{cx}" cy="{cy}" r="{r * 0.35:.1f}" fill="#ff8a65"/>')
    if kind == "ring":
        return (f'<circle cx="{cx}" cy="{cy}" r="{r}" fill="#d7a86e" {o}/>'
                f'<circle cx="{cx}" cy="{cy}" r="{r * 0.85:.1f}" fill="{food}"/>'
                f'<circle cx="{cx}" cy="{cy}" r="{r * 0.32:.1f}" fill="#ffffff" {o}/>')
    if kind == "grid":
        lines = "".join(
            f'<line x1="{cx - r + i * r / 2:.1f}" y1="{cy - r}" x2="{cx - r + i * r / 2:.1f}" '
            f'y2="{cy + r}" stroke="{OUTLINE}" stroke-width="{r * 0.06:.1f}"/>'
            f'<line x1="{cx - r}" y1="{cy - r + i * r / 2:.1f}" x2="{cx + r}" '
            f'y2="{cy - r + i * r / 2:.1f}" stroke="{OUTLINE}" stroke-width="{r * 0.06:.1f}"/>'
            for i in range(1, 4))
        return (f'<rect x="{cx - r}" y="{cy - r}" width="{2 * r}" height="{2 * r}" '
                f'rx="{r * 0.2:.1f}" fill="{food}" {o}/>' + lines)
    if kind == "bowl":
        return (f'<ellipse cx="{cx}" cy="{cy - r * 0.1:.1f}" rx="{r}" ry="{r * 0.3:.1f}" fill="{food}" {o}/>'
                f'<path d="M{cx - r} {cy} A{r} {r * 0.9:.1f} 0 0 0 {cx + r} {cy} Z" '
                f'fill="#ffffff" {o}/>')
    if kind == "cup":
        return (f'<path d="M{cx - r * 0.6} {cy - r * 0.7} L{cx + r * 0.6} {cy - r * 0.7} '
                f'L{cx + r * 0.45} {cy + r} L{cx - r * 0.45} {cy + r} Z" fill="{food}" {o}/>'
                f'<line x1="{cx + r * 0.2:.1f}" y1="{cy - r * 0.7:.1f}" x2="{cx + r * 0.5:.1f}" '
                f'y2="{cy - r * 1.2:.1f}" stroke="{OUTLINE}" stroke-width="{r * 0.1:.1f}"/>')
    if kind == "half":
        return (f'<path d="M{cx - r} {cy + r * 0.4} A{r} {r} 0 0 1 {cx + r} {cy + r * 0.4} Z" '
                f'fill="{food}" {o}/>'
                f'<path d="M{cx - r * 0.7} {cy + r * 0.1} Q{cx} {cy - r * 0.5} {cx + r * 0.7} '
                f'{cy + r * 0.1}" fill="none" stroke="#43a047" stroke-width="{r * 0.14:.1f}"/>')
    # round
    return (f'<circle cx="{cx}" cy="{cy}" r="{r}" fill="{food}" {o}/>'
            f'<circle cx="{cx - r * 0.3:.1f}" cy="{cy - r * 0.2:.1f}" r="{r * 0.12:.1f}" fill="{OUTLINE}"/>'
            f'<circle cx="{cx + r * 0.35:.1f}" cy="{cy + r * 0.25:.1f}" r="{r * 0.12:.1f}" fill="{OUTLINE}"/>')


def gradient(top, bottom):
    return (f'<defs><linearGradient id="bg" x1="0" y1="0" x2="0" y2="1">'
            f'<stop offset="0" stop-color="{top}"/><stop offset="1" stop-color="{bottom}"/>'
            f'</linearGradient></defs>')


def icon_svg(game):
    name, _, top, bottom, food, kind = game
    size = 200
    return (f'<svg xmlns="http://www.w3.org/2000/svg" width="{size}" height="{size}">'
            + gradient(top, bottom)
            + f'<rect x="6" y="6" width="188" height="188" rx="40" fill="url(#bg)" '
              f'stroke="{OUTLINE}" stroke-width="8"/>'
            + motif(kind, food, 100, 96, 58)
            + '</svg>')


def poster_svg(game, width, height):
    name, _, top, bottom, food, kind = game
    cx = width / 2
    title_size = width * 0.085
    words = name.upper()
    return (f'<svg xmlns="http://www.w3.org/2000/svg" width="{width}" height="{height}">'
            + gradient(top, bottom)
            + f'<rect x="10" y="10" width="{width - 20}" height="{height - 20}" rx="48" '
              f'fill="url(#bg)" stroke="{OUTLINE}" stroke-width="14"/>'
            + f'<circle cx="{cx}" cy="{height * 0.48:.0f}" r="{min(width, height) * 0.3:.0f}" '
              f'fill="#ffffff" opacity="0.35"/>'
            + motif(kind, food, cx, height * 0.48, min(width, height) * 0.22)
            + f'<text x="{cx}" y="{height * 0.2:.0f}" text-anchor="middle" font-family="Quicksand" '
              f'font-weight="bold" font-size="{title_size:.0f}" fill="#ffffff" stroke="{OUTLINE}" '
              f'stroke-width="{title_size * 0.08:.1f}" paint-order="stroke">{words}</text>'
            + f'<rect x="{cx - width * 0.25:.0f}" y="{height * 0.8:.0f}" width="{width * 0.5:.0f}" '
              f'height="{height * 0.09:.0f}" rx="{height * 0.045:.0f}" fill="#43a047" '
              f'stroke="{OUTLINE}" stroke-width="8"/>'
            + f'<text x="{cx}" y="{height * 0.862:.0f}" text-anchor="middle" font-family="Quicksand" '
              f'font-weight="bold" font-size="{height * 0.05:.0f}" fill="#ffffff">PLAY NOW</text>'
            + '</svg>')


def rasterise(svg, png):
    subprocess.run(["rsvg-convert", "-o", png, svg], check=True)


def main(out):
    pictures = os.path.join(out, "pictures")
    sources = os.path.join(out, "svg")
    os.makedirs(pictures, exist_ok=True)
    os.makedirs(sources, exist_ok=True)

    def picture(name, svg_text):
        svg = os.path.join(sources, name + ".svg")
        with open(svg, "w") as f:
            f.write(svg_text)
        rasterise(svg, os.path.join(pictures, name + ".png"))
        return "{{base}}/pictures/" + name + ".png"

    icons = [picture("icon_" + g[1], icon_svg(g)) for g in GAMES]
    moregame = {"moregame": [
        {"icon": icons[i], "ituneslink": store_link(g[1]), "appname": g[0]}
        for i, g in enumerate(GAMES)]}
    banners = {}
    for turn, index in enumerate(POSTER_GAMES, start=1):
        g = GAMES[index]
        banners["banner%d" % turn] = [{
            "bannerportrait": picture("poster_%s_portrait" % g[1], poster_svg(g, 720, 940)),
            "bannerlandscape": picture("poster_%s_landscape" % g[1], poster_svg(g, 940, 720)),
            "ituneslink": store_link(g[1]),
        }]
    featured = GAMES[FEATURED_GAME]
    singlegame = {"singlegame": [
        {"icon": icons[FEATURED_GAME], "ituneslink": store_link(featured[1])}]}
    for name, doc in (("banner.json", banners), ("moregame.json", moregame),
                      ("singlegame.json", singlegame)):
        with open(os.path.join(out, name), "w") as f:
            json.dump(doc, f, indent=1)


if __name__ == "__main__":
    main(sys.argv[1])
