#!/usr/bin/env python3
"""Draws the shell's art as flat vector SVG: the splash and menu backgrounds, the two
girls Pira and Seli, the "Evcilik" title and its pop-in frames, the category and game
icons, and the shared UI pieces under sprites/common (buttons, back button, loading bar,
switch icons, the "Tebrikler!" banner and stars).

Colours come from assets/palette.json. Shapes are rounded with one dark outline. Each
file is drawn at the pixel size it has on a 1920x1080 screen so it stays sharp.
Text is never drawn into the pictures (labels are the scene's Text objects).

    python3 tools/make_shell_art.py [ASSETS_DIR]
"""
import json
import math
import os
import sys

ROOT = sys.argv[1] if len(sys.argv) > 1 else os.path.join(
    os.path.dirname(os.path.abspath(__file__)), "..", "assets")
P = json.load(open(os.path.join(ROOT, "palette.json")))
OUT = P["outline"]
W_L, W_M, W_S = (P["outlineWidth"][k] for k in ("large", "medium", "small"))


def svg(width, height, body, defs=""):
    return (f'<svg xmlns="http://www.w3.org/2000/svg" width="{width}" height="{height}" '
            f'viewBox="0 0 {width} {height}">\n<defs>{defs}</defs>\n{body}\n</svg>\n')


def save(rel, text):
    path = os.path.join(ROOT, "sprites", rel)
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w") as f:
        f.write(text)


def lin(id_, c1, c2, vertical=True):
    x2, y2 = ("0", "1") if vertical else ("1", "0")
    return (f'<linearGradient id="{id_}" x1="0" y1="0" x2="{x2}" y2="{y2}">'
            f'<stop offset="0" stop-color="{c1}"/><stop offset="1" stop-color="{c2}"/>'
            f'</linearGradient>')


def rad(id_, c1, c2):
    return (f'<radialGradient id="{id_}" cx="0.5" cy="0.5" r="0.5">'
            f'<stop offset="0" stop-color="{c1}"/><stop offset="1" stop-color="{c2}"/>'
            f'</radialGradient>')


def st(fill, width=W_M, stroke=OUT, extra=""):
    s = f'fill="{fill}"'
    if width:
        s += f' stroke="{stroke}" stroke-width="{width}" stroke-linejoin="round"'
    return s + (" " + extra if extra else "")


def circle(cx, cy, r, fill, width=W_M, extra=""):
    return f'<circle cx="{cx:.1f}" cy="{cy:.1f}" r="{r:.1f}" {st(fill, width, extra=extra)}/>'


def ellipse(cx, cy, rx, ry, fill, width=W_M, extra=""):
    return (f'<ellipse cx="{cx:.1f}" cy="{cy:.1f}" rx="{rx:.1f}" ry="{ry:.1f}" '
            f'{st(fill, width, extra=extra)}/>')


def rect(x, y, w, h, r, fill, width=W_M, extra=""):
    return (f'<rect x="{x:.1f}" y="{y:.1f}" width="{w:.1f}" height="{h:.1f}" rx="{r:.1f}" '
            f'ry="{r:.1f}" {st(fill, width, extra=extra)}/>')


def path(d, fill, width=W_M, extra=""):
    return f'<path d="{d}" {st(fill, width, extra=extra)}/>'


def line(d, color=OUT, width=W_M, extra=""):
    return (f'<path d="{d}" fill="none" stroke="{color}" stroke-width="{width}" '
            f'stroke-linecap="round" stroke-linejoin="round" {extra}/>')


def rounded_rect_points(x, y, w, h, r, per_corner=12):
    """The outline of a rounded rectangle as points, clockwise from the top edge."""
    corners = [(x + w - r, y + r, -90), (x + w - r, y + h - r, 0), (x + r, y + h - r, 90),
               (x + r, y + r, 180)]
    points = []
    for cx, cy, start in corners:
        for i in range(per_corner + 1):
            a = math.radians(start + 90 * i / per_corner)
            points.append((cx + r * math.cos(a), cy + r * math.sin(a)))
    return points


def arc_points(cx, cy, rx, start, end, steps=24, ry=None):
    """Points along an ellipse's arc from angle `start` to `end` (degrees, y down)."""
    ry = rx if ry is None else ry
    return [(cx + rx * math.cos(math.radians(start + (end - start) * i / steps)),
             cy + ry * math.sin(math.radians(start + (end - start) * i / steps)))
            for i in range(steps + 1)]


def dashed(points, closed, width, color="#ffffff", extra="", dash=22, gap=14):
    """A dashed line along `points`, each dash a short line of its own. The dashes are laid
    out here rather than with stroke-dasharray: the SVG rasteriser the game links reads
    memory it never wrote on some dashed outlines, and those came out with stray slivers
    that changed from run to run."""
    if closed:
        points = list(points) + [points[0]]
    d, at, on, left = "", points[0], True, dash
    run = [at]
    for nxt in points[1:]:
        seg = math.dist(at, nxt)
        while seg > 1e-9:
            step = min(seg, left)
            t = step / seg
            at = (at[0] + (nxt[0] - at[0]) * t, at[1] + (nxt[1] - at[1]) * t)
            seg -= step
            left -= step
            if on:
                run.append(at)
            if left <= 1e-9:
                if on and len(run) > 1:
                    d += "M" + " L".join(f"{px:.1f},{py:.1f}" for px, py in run) + " "
                on, left = not on, (gap if on else dash)
                run = [at]
    if on and len(run) > 1:
        d += "M" + " L".join(f"{px:.1f},{py:.1f}" for px, py in run)
    return (f'<path d="{d.strip()}" fill="none" stroke="{color}" stroke-width="{width}" '
            f'stroke-linecap="round" stroke-linejoin="round" {extra}/>')


def star_points(cx, cy, r_out, r_in, n=5, rot=-90):
    pts = []
    for i in range(2 * n):
        r = r_out if i % 2 == 0 else r_in
        a = math.radians(rot + i * 180 / n)
        pts.append(f"{cx + r * math.cos(a):.1f},{cy + r * math.sin(a):.1f}")
    return " ".join(pts)


def star(cx, cy, r, fill=None, width=W_S):
    fill = fill or P["yellow"]
    return (f'<polygon points="{star_points(cx, cy, r, r * 0.48)}" {st(fill, width)}/>'
            f'<polygon points="{star_points(cx - r * 0.08, cy - r * 0.1, r * 0.45, r * 0.2)}" '
            f'fill="#ffffff" opacity="0.45"/>')


def sparkle(cx, cy, r, color="#ffffff"):
    d = (f"M{cx},{cy - r} Q{cx + r * 0.15},{cy - r * 0.15} {cx + r},{cy} "
         f"Q{cx + r * 0.15},{cy + r * 0.15} {cx},{cy + r} Q{cx - r * 0.15},{cy + r * 0.15} "
         f"{cx - r},{cy} Q{cx - r * 0.15},{cy - r * 0.15} {cx},{cy - r} Z")
    return f'<path d="{d}" fill="{color}"/>'


def cloud(cx, cy, s=1.0):
    parts = [(-70, 10, 50), (-20, -20, 65), (45, -5, 55), (90, 18, 40), (10, 25, 55)]
    outline = "".join(circle(cx + x * s, cy + y * s, r * s, P["cloud"], W_M) for x, y, r in parts)
    fill = "".join(circle(cx + x * s, cy + y * s, r * s - 3, P["cloud"], 0) for x, y, r in parts)
    shade = ellipse(cx + 10 * s, cy + 50 * s, 110 * s, 14 * s, "#e3f3fb", 0)
    return f'<g>{outline}{fill}{shade}</g>'


def sun(cx, cy, r):
    rays = "".join(
        line(f"M{cx + (r + 18) * math.cos(a):.1f},{cy + (r + 18) * math.sin(a):.1f} "
             f"L{cx + (r + 48) * math.cos(a):.1f},{cy + (r + 48) * math.sin(a):.1f}",
             P["yellowDark"], 12)
        for a in (math.radians(i * 30) for i in range(12)))
    face = (circle(cx, cy, r, "url(#sunG)", W_L) +
            circle(cx - r * 0.33, cy - r * 0.1, r * 0.09, OUT, 0) +
            circle(cx + r * 0.33, cy - r * 0.1, r * 0.09, OUT, 0) +
            line(f"M{cx - r * 0.35},{cy + r * 0.2} Q{cx},{cy + r * 0.55} {cx + r * 0.35},"
                 f"{cy + r * 0.2}", OUT, 6) +
            circle(cx - r * 0.55, cy + r * 0.22, r * 0.13, P["cheek"], 0, 'opacity="0.7"') +
            circle(cx + r * 0.55, cy + r * 0.22, r * 0.13, P["cheek"], 0, 'opacity="0.7"'))
    return rays + face


def house(x, y, s=1.0):
    """A cosy little house; (x, y) is the middle of its floor line."""
    def X(v):
        return x + v * s

    def Y(v):
        return y + v * s
    body = rect(X(-170), Y(-260), 340 * s, 260 * s, 14 * s, P["cream"], W_L)
    roof = path(f"M{X(-215)},{Y(-240)} L{X(0)},{Y(-430)} L{X(215)},{Y(-240)} Q{X(0)},"
                f"{Y(-265)} {X(-215)},{Y(-240)} Z", P["roof"], W_L)
    chimney = rect(X(95), Y(-420), 50 * s, 110 * s, 8 * s, P["woodDark"], W_M)
    door = (path(f"M{X(-40)},{Y(0)} L{X(-40)},{Y(-120)} Q{X(0)},{Y(-170)} {X(40)},{Y(-120)} "
                 f"L{X(40)},{Y(0)} Z", P["wood"], W_M) +
            circle(X(22), Y(-60), 7 * s, P["yellow"], W_S))
    win = ""
    for wx in (-120, 70):
        win += (rect(X(wx), Y(-210), 60 * s, 60 * s, 10 * s, P["skyLight"], W_M) +
                line(f"M{X(wx + 30)},{Y(-210)} L{X(wx + 30)},{Y(-150)} M{X(wx)},{Y(-180)} "
                     f"L{X(wx + 60)},{Y(-180)}", OUT, W_S) +
                rect(X(wx - 8), Y(-150), 76 * s, 16 * s, 6 * s, P["woodDark"], W_S))
    heart = path(f"M{X(0)},{Y(-292)} C{X(-30)},{Y(-320)} {X(-26)},{Y(-350)} {X(0)},{Y(-335)} "
                 f"C{X(26)},{Y(-350)} {X(30)},{Y(-320)} {X(0)},{Y(-292)} Z", P["pink"], W_S)
    return chimney + body + roof + door + win + heart


def flower(cx, cy, color, s=1.0):
    stem = line(f"M{cx},{cy} L{cx},{cy - 50 * s}", P["greenDark"], 6 * s)
    petals = "".join(circle(cx + 16 * s * math.cos(a), cy - 60 * s + 16 * s * math.sin(a),
                            12 * s, color, W_S)
                     for a in (math.radians(i * 72 - 90) for i in range(5)))
    return stem + petals + circle(cx, cy - 60 * s, 10 * s, P["yellow"], W_S)


def landscape(clouds, width=1920, height=1080, with_house=True):
    defs = (lin("skyG", P["skyLight"], P["sky"]) + rad("sunG", "#fff6c4", P["sun"]) +
            lin("hillA", P["grassLight"], P["grass"]) + lin("hillB", P["grass"],
                                                             P["grassDark"]))
    b = f'<rect x="0" y="0" width="{width}" height="{height}" fill="url(#skyG)"/>'
    b += sun(1700, 170, 90)
    b += "".join(cloud(x, y, s) for x, y, s in clouds)
    b += path(f"M-20,{height * 0.68} Q{width * 0.22},{height * 0.52} {width * 0.48},"
              f"{height * 0.66} T{width + 20},{height * 0.6} L{width + 20},{height + 20} "
              f"L-20,{height + 20} Z", "url(#hillA)", W_L)
    if with_house:
        b += house(width * 0.5, height * 0.72, 0.9)
    b += path(f"M-20,{height * 0.82} Q{width * 0.3},{height * 0.72} {width * 0.62},"
              f"{height * 0.84} T{width + 20},{height * 0.8} L{width + 20},{height + 20} "
              f"L-20,{height + 20} Z", "url(#hillB)", W_L)
    for i, (fx, fy) in enumerate([(120, 960), (260, 1010), (1650, 975), (1790, 1020),
                                  (1500, 1035), (420, 1045)]):
        b += flower(fx, fy, [P["pink"], P["yellow"], P["purple"], P["coral"]][i % 4])
    return svg(width, height, b, defs)


def confetti_bg(width, height, c1, c2, seed=3):
    """A soft pastel backdrop with dots and little stars, for the choice panels."""
    import random
    rng = random.Random(seed)
    defs = lin("bgG", c1, c2)
    b = f'<rect x="0" y="0" width="{width}" height="{height}" fill="url(#bgG)"/>'
    colors = [P["pinkLight"], P["yellow"], P["skyLight"], P["grassLight"], "#ffffff"]
    for i in range(70):
        x, y = rng.uniform(0, width), rng.uniform(0, height)
        c = colors[i % len(colors)]
        if i % 5 == 0:
            b += f'<polygon points="{star_points(x, y, 18, 8)}" fill="{c}" opacity="0.8"/>'
        else:
            b += circle(x, y, rng.uniform(6, 16), c, 0, 'opacity="0.7"')
    b += path(f"M-20,{height * 0.86} Q{width * 0.25},{height * 0.8} {width * 0.5},"
              f"{height * 0.86} T{width + 20},{height * 0.84} L{width + 20},{height + 20} "
              f"L-20,{height + 20} Z", P["grass"], W_L)
    return svg(width, height, b, defs)


# --- the two girls -------------------------------------------------------------------

def girl(kind, wave=False):
    """Pira: dark brown pigtails with pink bows, a pink dotted dress. Seli: a golden
    ponytail with a blue band, freckles and a teal dress with a star."""
    pira = kind == "pira"
    hair = P["hairBrown"] if pira else P["hairGold"]
    hair_d = P["hairBrownDark"] if pira else P["hairGoldDark"]
    skin = P["skin"] if pira else P["skinTan"]
    dress = P["pink"] if pira else P["teal"]
    dress_d = P["pinkDark"] if pira else P["tealDark"]
    w, h = 420, 760
    cx, hy, hr = 210, 215, 125
    defs = (lin("dressG", dress, dress_d) + lin("hairG", hair, hair_d) +
            rad("cheekG", P["cheek"], skin))
    b = ""
    # back hair
    if pira:
        for sx in (-1, 1):
            b += path(f"M{cx + sx * 105},{hy - 10} Q{cx + sx * 185},{hy + 30} "
                      f"{cx + sx * 170},{hy + 150} Q{cx + sx * 150},{hy + 200} "
                      f"{cx + sx * 120},{hy + 170} Q{cx + sx * 140},{hy + 90} "
                      f"{cx + sx * 95},{hy + 40} Z", "url(#hairG)", W_M)
    else:
        b += path(f"M{cx + 60},{hy - 120} Q{cx + 210},{hy - 150} {cx + 190},{hy + 20} "
                  f"Q{cx + 180},{hy + 110} {cx + 130},{hy + 140} Q{cx + 150},{hy + 40} "
                  f"{cx + 90},{hy - 60} Z", "url(#hairG)", W_M)
    # legs and shoes
    for sx in (-1, 1):
        b += rect(cx + sx * 45 - 20, 560, 40, 130, 18, skin, W_M)
        b += rect(cx + sx * 45 - 30 + sx * 8, 674, 60, 30, 15,
                  P["purpleDark"] if pira else P["coral"], W_M)
    # arms
    if wave:
        b += line(f"M{cx - 75},{395} Q{cx - 150},{330} {cx - 165},{250}", OUT, 46)
        b += line(f"M{cx - 75},{395} Q{cx - 150},{330} {cx - 165},{250}", skin, 32)
        b += circle(cx - 167, 240, 26, skin, W_M)
    else:
        b += line(f"M{cx - 75},{395} Q{cx - 112},{440} {cx - 122},{505}", OUT, 46)
        b += line(f"M{cx - 75},{395} Q{cx - 112},{440} {cx - 122},{505}", skin, 32)
        b += circle(cx - 122, 512, 24, skin, W_M)
    b += line(f"M{cx + 75},{395} Q{cx + 112},{440} {cx + 122},{505}", OUT, 46)
    b += line(f"M{cx + 75},{395} Q{cx + 112},{440} {cx + 122},{505}", skin, 32)
    b += circle(cx + 122, 512, 24, skin, W_M)
    # dress
    b += path(f"M{cx - 70},{345} Q{cx},{325} {cx + 70},{345} L{cx + 140},{590} "
              f"Q{cx},{625} {cx - 140},{590} Z", "url(#dressG)", W_L)
    b += path(f"M{cx - 140},{590} Q{cx},{625} {cx + 140},{590} L{cx + 132},{568} "
              f"Q{cx},{600} {cx - 132},{568} Z", "#ffffff", 0, 'opacity="0.55"')
    if pira:
        for dx, dy in [(-60, 420), (10, 400), (70, 450), (-85, 520), (-10, 490), (60, 540),
                       (100, 515), (-40, 565), (30, 575)]:
            b += circle(cx + dx, dy, 11, "#ffffff", 0, 'opacity="0.85"')
    else:
        b += star(cx, 470, 42, P["yellow"], W_S)
    b += path(f"M{cx - 50},{350} Q{cx},{395} {cx + 50},{350}", "#ffffff", W_S)  # collar
    # neck, head, ears
    b += circle(cx - hr + 4, hy + 15, 26, skin, W_M) + circle(cx + hr - 4, hy + 15, 26, skin,
                                                                 W_M)
    b += circle(cx, hy, hr, skin, W_L)
    # fringe
    if pira:
        b += path(f"M{cx - hr - 4},{hy + 10} Q{cx - hr},{hy - hr - 20} {cx},{hy - hr - 10} "
                  f"Q{cx + hr},{hy - hr - 20} {cx + hr + 4},{hy + 10} Q{cx + 90},{hy - 40} "
                  f"{cx + 30},{hy - 60} Q{cx + 10},{hy - 20} {cx - 20},{hy - 55} "
                  f"Q{cx - 60},{hy - 20} {cx - 95},{hy - 35} Q{cx - 110},{hy - 10} "
                  f"{cx - hr - 4},{hy + 10} Z", "url(#hairG)", W_L)
        for sx in (-1, 1):  # bows on the pigtails
            bx, by = cx + sx * 118, hy - 30
            b += path(f"M{bx},{by} L{bx - 38},{by - 26} L{bx - 38},{by + 26} Z", P["pinkLight"],
                      W_M)
            b += path(f"M{bx},{by} L{bx + 38},{by - 26} L{bx + 38},{by + 26} Z", P["pinkLight"],
                      W_M)
            b += circle(bx, by, 13, P["pink"], W_M)
    else:
        b += path(f"M{cx - hr - 4},{hy + 20} Q{cx - hr - 10},{hy - hr - 15} {cx + 10},"
                  f"{hy - hr - 8} Q{cx + hr + 10},{hy - hr} {cx + hr + 4},{hy + 10} "
                  f"Q{cx + 70},{hy - 70} {cx - 10},{hy - 75} Q{cx - 80},{hy - 70} "
                  f"{cx - hr - 4},{hy + 20} Z", "url(#hairG)", W_L)
        b += path(f"M{cx - hr + 6},{hy - 40} Q{cx},{hy - hr - 40} {cx + hr - 6},{hy - 40}",
                  "none", 0) + line(f"M{cx - hr + 14},{hy - 52} Q{cx},{hy - hr - 28} "
                                    f"{cx + hr - 14},{hy - 52}", OUT, 26)
        b += line(f"M{cx - hr + 14},{hy - 52} Q{cx},{hy - hr - 28} {cx + hr - 14},{hy - 52}",
                  P["blue"], 16)
    # face
    for sx in (-1, 1):
        ex = cx + sx * 45
        b += ellipse(ex, hy + 20, 20, 27, OUT, 0)
        b += circle(ex + 6, hy + 10, 8, "#ffffff", 0)
        b += circle(ex - 6, hy + 30, 4, "#ffffff", 0)
        b += line(f"M{ex - 18},{hy - 22} Q{ex},{hy - 32} {ex + 18},{hy - 22}", OUT, 5)
        b += circle(cx + sx * 80, hy + 62, 20, "url(#cheekG)", 0)
    if not pira:
        for fx, fy in [(-88, 50), (-72, 62), (-96, 66), (88, 50), (72, 62), (96, 66)]:
            b += circle(cx + fx, hy + fy, 3.5, P["hairGoldDark"], 0)
    b += path(f"M{cx - 32},{hy + 65} Q{cx},{hy + 105} {cx + 32},{hy + 65} Q{cx},{hy + 78} "
              f"{cx - 32},{hy + 65} Z", P["coral"], W_S)
    b += ellipse(cx, hy + 45, 7, 5, P["skinShade"], 0)
    return svg(w, h, b, defs)


# --- the title -----------------------------------------------------------------------

LETTERS = [  # (path in a box whose baseline is y = 0, advance, colour)
    ("M78,-205 L14,-205 L14,0 L78,0 M14,-102 L66,-102", 108, "coral"),
    ("M0,-140 L46,0 L92,-140", 126, "orange"),
    ("M88,-116 A62,66 0 1 0 88,-26", 120, "yellowDark"),
    ("M22,-125 L22,0", 58, "green"),
    ("M22,-228 L22,-24 Q22,0 46,0", 68, "teal"),
    ("M22,-125 L22,0", 58, "blue"),
    ("M18,-228 L18,0 M88,-138 L20,-62 L88,0", 112, "purple"),
]
DOTS = {3: (22, -196), 5: (22, -196)}


def title_svg(shown=len(LETTERS), popping=-1, shine=0):
    """The word "Evcilik" in fat rounded strokes. `shown` letters are drawn; the one at
    `popping` is drawn a little larger (the pop of the splash animation); `shine` picks
    one of two sparkle layouts (0: none)."""
    width, height, base = 980, 380, 300
    total = sum(a for _, a, _ in LETTERS)
    x = (width - total) / 2
    out_w, col_w, hi_w = 66, 44, 10
    body = ""
    for i, (d, adv, color) in enumerate(LETTERS):
        if i >= shown:
            break
        s = 1.22 if i == popping else 1.0
        cxl = x + adv / 2
        tr = (f'transform="translate({cxl:.1f},{base}) scale({s}) '
              f'translate({-adv / 2:.1f},0)"')
        g = line(d, OUT, out_w) + line(d, P[color], col_w)
        g += line(d, "#ffffff", hi_w, 'opacity="0.45" transform="translate(-7,-7)"')
        if i in DOTS:
            dx, dy = DOTS[i]
            g += circle(dx, dy, 30, P[color], W_L) + circle(dx - 8, dy - 8, 8, "#ffffff", 0,
                                                            'opacity="0.6"')
        body += f'<g {tr}>{g}</g>'
        x += adv
    if shine:
        spots = [(120, 90, 26), (880, 120, 22), (500, 40, 18)] if shine == 1 else \
                [(90, 250, 20), (930, 260, 26), (700, 50, 20)]
        for sx, sy, r in spots:
            body += sparkle(sx, sy, r + 4, OUT) + sparkle(sx, sy, r, P["yellow"])
    return svg(width, height, body)


# --- buttons and UI ------------------------------------------------------------------

def card(width, height, color, dark, radius=48):
    """A chunky rounded card with a darker lip below and a soft gloss on top."""
    defs = lin("cardG", color, dark)
    b = rect(6, 16, width - 12, height - 22, radius, dark, W_L)
    b += rect(6, 6, width - 12, height - 26, radius, color, W_L)
    b += rect(28, 18, width - 56, (height - 26) * 0.32, radius * 0.6, "#ffffff", 0,
              'opacity="0.28"')
    return svg(width, height, b, defs)


def round_button(size, color, dark):
    r = size / 2
    defs = lin("rbG", color, dark)
    b = circle(r, r + 5, r - 8, dark, W_L)
    b += circle(r, r - 1, r - 8, color, W_L)
    b += ellipse(r - r * 0.05, r - r * 0.42, r * 0.55, r * 0.22, "#ffffff", 0, 'opacity="0.3"')
    return svg(size, size, b, defs)


def icon_play(size=160):
    c = size / 2
    d = f"M{c - 28},{c - 42} L{c + 46},{c} L{c - 28},{c + 42} Z"
    return svg(size, size, path(d, "#ffffff", W_L, 'stroke-linejoin="round"'))


def icon_sound(size=120, c=None):
    c = c if c is not None else size / 2
    b = path(f"M{c - 38},{c - 16} L{c - 18},{c - 16} L{c + 6},{c - 38} L{c + 6},{c + 38} "
             f"L{c - 18},{c + 16} L{c - 38},{c + 16} Z", "#ffffff", W_M)
    b += line(f"M{c + 20},{c - 16} Q{c + 32},{c} {c + 20},{c + 16}", "#ffffff", 8)
    b += line(f"M{c + 32},{c - 30} Q{c + 54},{c} {c + 32},{c + 30}", "#ffffff", 8)
    return b


def icon_music(size=120, c=None):
    c = c if c is not None else size / 2
    b = line(f"M{c - 14},{c + 26} L{c - 14},{c - 36} L{c + 30},{c - 46} L{c + 30},{c + 16}",
             OUT, 18) + line(f"M{c - 14},{c + 26} L{c - 14},{c - 36} L{c + 30},{c - 46} "
                             f"L{c + 30},{c + 16}", "#ffffff", 9)
    b += ellipse(c - 26, c + 28, 17, 13, "#ffffff", W_M) + ellipse(c + 18, c + 18, 17, 13,
                                                                     "#ffffff", W_M)
    return b


def switch_button(color, dark, icon_body):
    """A round switch with its picture drawn in, so that the "off" overlay lies on top."""
    return round_button(170, color, dark).replace("\n</svg>", icon_body + "\n</svg>")


def speaker_button(size=130):
    """The hint bubble's "say it again" button: a round orange button with a speaker."""
    c = size / 2
    return round_button(size, P["orange"], P["coral"]).replace(
        "\n</svg>", icon_sound(c=c - 2).replace("#ffffff", P["cream"]) + "\n</svg>")


def icon_voice(c):
    """The spoken hints: a speech bubble with three dots."""
    b = path(f"M{c - 46},{c - 34} Q{c - 46},{c - 46} {c - 34},{c - 46} L{c + 34},{c - 46} "
             f"Q{c + 46},{c - 46} {c + 46},{c - 34} L{c + 46},{c + 14} Q{c + 46},{c + 26} "
             f"{c + 34},{c + 26} L{c - 6},{c + 26} L{c - 30},{c + 46} L{c - 26},{c + 26} "
             f"L{c - 34},{c + 26} Q{c - 46},{c + 26} {c - 46},{c + 14} Z", "#ffffff", W_M)
    for dx in (-22, 0, 22):
        b += circle(c + dx, c - 10, 7, P["tealDark"], 0)
    return b


def grownup_button(size=110):
    """The way into the grown-ups' corner: small, grey and quiet, so it draws no child's eye:
    a little padlock on a pale disc."""
    r = size / 2
    b = circle(r, r, r - 6, P["grey"], W_S, 'opacity="0.75"')
    b += line(f"M{r - 14},{r - 4} L{r - 14},{r - 16} A14,14 0 0 1 {r + 14},{r - 16} "
              f"L{r + 14},{r - 4}", P["greyDark"], 6)
    b += rect(r - 22, r - 6, 44, 34, 8, P["greyDark"], 0)
    b += circle(r, r + 10, 5, P["grey"], 0)
    return svg(size, size, b)


def grownup_panel(width, height):
    """The cream card of the grown-ups' question and corner, with a soft lip below."""
    b = rect(6, 18, width - 12, height - 24, 56, "#efe2cf", W_L)
    b += rect(6, 6, width - 12, height - 24, 56, P["cream"], W_L)
    b += rect(40, 26, width - 80, 60, 30, "#ffffff", 0, 'opacity="0.5"')
    return svg(width, height, b)


def off_overlay(size=170):
    r = size / 2
    b = circle(r, r, r - 10, "#ffffff", 0, 'opacity="0.55"') + circle(r, r, r - 10, "none", W_L)
    b += line(f"M{r - r * 0.55},{r - r * 0.55} L{r + r * 0.55},{r + r * 0.55}", OUT, 24)
    b += line(f"M{r - r * 0.55},{r - r * 0.55} L{r + r * 0.55},{r + r * 0.55}", P["red"], 14)
    return svg(size, size, b)


def back_button(size=150):
    r = size / 2
    defs = lin("bbG", P["orange"], P["coral"])
    b = circle(r, r + 5, r - 8, P["coral"], W_L) + circle(r, r - 1, r - 8, "url(#bbG)", W_L)
    b += ellipse(r, r - r * 0.45, r * 0.5, r * 0.18, "#ffffff", 0, 'opacity="0.3"')
    arrow = (f"M{r + 26},{r - 1} L{r - 22},{r - 1} M{r - 2},{r - 26} L{r - 26},{r - 1} "
             f"L{r - 2},{r + 24}")
    b += line(arrow, OUT, 26) + line(arrow, "#ffffff", 14)
    return svg(size, size, b, defs)


def bar_frame(width=960, height=90):
    b = rect(6, 6, width - 12, height - 12, (height - 12) / 2, P["cream"], W_L)
    b += rect(24, 22, width - 48, height - 44, (height - 44) / 2, "#efe2cf", 0)
    return svg(width, height, b)


def bar_fill(width=900, height=46):
    defs = (lin("fillG", P["pinkLight"], P["pink"]) +
            '<pattern id="stripes" width="40" height="46" patternUnits="userSpaceOnUse"/>')
    b = rect(0, 0, width, height, height / 2, "url(#fillG)", 0)
    for i in range(-1, width // 40 + 1):
        x = i * 40
        b += path(f"M{x},{height} L{x + 20},0 L{x + 34},0 L{x + 14},{height} Z", "#ffffff", 0,
                  'opacity="0.25"')
    b += rect(14, 6, width - 28, 10, 5, "#ffffff", 0, 'opacity="0.45"')
    return svg(width, height, b, defs)


def loading_cursor(size=120):
    """A little smiling star that rides the bar."""
    c = size / 2
    b = f'<polygon points="{star_points(c, c, 54, 27)}" {st(P["yellow"], W_M)}/>'
    b += circle(c - 11, c - 2, 4.5, OUT, 0) + circle(c + 11, c - 2, 4.5, OUT, 0)
    b += line(f"M{c - 10},{c + 10} Q{c},{c + 18} {c + 10},{c + 10}", OUT, 4)
    b += circle(c - 20, c + 8, 5, P["cheek"], 0) + circle(c + 20, c + 8, 5, P["cheek"], 0)
    return svg(size, size, b)


def banner(width=1100, height=330):
    """The ribbon behind "Tebrikler!" (the word itself is the scene's Text), with stars."""
    defs = lin("ribG", P["pink"], P["pinkDark"])
    b = ""
    for sx in (1, -1):
        x0 = 140 if sx == 1 else width - 140
        b += path(f"M{x0},{130} L{x0 - sx * 130},{150} L{x0 - sx * 90},{205} "
                  f"L{x0 - sx * 130},{260} L{x0},{245} Z", P["pinkDark"], W_L)
    b += path(f"M110,{110} Q{width / 2},{60} {width - 110},{110} L{width - 110},{235} "
              f"Q{width / 2},{185} 110,{235} Z", "url(#ribG)", W_L)
    b += path(f"M140,{125} Q{width / 2},{80} {width - 140},{125} L{width - 140},{140} "
              f"Q{width / 2},{95} 140,{140} Z", "#ffffff", 0, 'opacity="0.35"')
    for sx, sy, r in [(180, 55, 40), (width - 180, 55, 40), (width / 2, 30, 28),
                      (330, 290, 26), (width - 330, 290, 26)]:
        b += star(sx, sy, r)
    return svg(width, height, b, defs)


def select_ring(width=440, height=560):
    """The mark behind the chosen girl: a soft golden halo with a bright rim and sparkles."""
    cx, cy, rx, ry = width / 2, height / 2, width / 2 - 30, height / 2 - 30
    b = ellipse(cx, cy, rx, ry, P["sunGlow"], 0, 'opacity="0.8"')
    ring = f'fill="none" stroke-width="{{w}}" stroke="{{c}}"'
    b += (f'<ellipse cx="{cx}" cy="{cy}" rx="{rx}" ry="{ry}" '
          f'{ring.format(w=30, c=OUT)}/>')
    b += (f'<ellipse cx="{cx}" cy="{cy}" rx="{rx}" ry="{ry}" '
          f'{ring.format(w=18, c=P["yellow"])}/>')
    for sx, sy, r in [(52, 70, 34), (width - 48, 120, 28), (44, height - 110, 26),
                      (width - 56, height - 70, 36)]:
        b += sparkle(sx, sy, r + 6, OUT) + sparkle(sx, sy, r, "#ffffff")
    return svg(width, height, b)


def check_badge(size=130):
    r = size / 2
    b = circle(r, r, r - 8, P["green"], W_L)
    b += line(f"M{r - 28},{r + 2} L{r - 6},{r + 24} L{r + 30},{r - 22}", OUT, 22)
    b += line(f"M{r - 28},{r + 2} L{r - 6},{r + 24} L{r + 30},{r - 22}", "#ffffff", 12)
    return svg(size, size, b)


def sleep_badge(size=120):
    """Shown on a game that is not in the box yet: a sleepy moon."""
    r = size / 2
    b = circle(r, r, r - 8, P["purple"], W_M)
    b += path(f"M{r + 10},{r - 34} A34,34 0 1 0 {r + 30},{r + 18} A26,26 0 1 1 {r + 10},"
              f"{r - 34} Z", P["yellow"], W_S)
    b += line(f"M{r + 14},{r - 26} L{r + 30},{r - 26} L{r + 14},{r - 10} L{r + 30},{r - 10}",
              "#ffffff", 5)
    return svg(size, size, b)


# --- category and game icons (drawn on 260 x 260) ------------------------------------

def icon(body, defs=""):
    return svg(260, 260, body, defs)


def face(cx, cy, r, skin, hair_d, kind):
    b = circle(cx, cy, r, skin, W_L)
    for sx in (-1, 1):
        b += ellipse(cx + sx * r * 0.36, cy + r * 0.05, r * 0.1, r * 0.14, OUT, 0)
        b += circle(cx + sx * r * 0.36 + 3, cy - r * 0.02, r * 0.04, "#ffffff", 0)
        b += circle(cx + sx * r * 0.62, cy + r * 0.35, r * 0.13, P["cheek"], 0,
                    'opacity="0.7"')
    b += line(f"M{cx - r * 0.25},{cy + r * 0.4} Q{cx},{cy + r * 0.62} {cx + r * 0.25},"
              f"{cy + r * 0.4}", OUT, 5)
    return b


def icon_anne():
    cx, cy, r = 130, 120, 70
    b = path(f"M{cx - 82},{cy + 10} Q{cx - 95},{cy - 95} {cx},{cy - 92} Q{cx + 95},{cy - 95} "
             f"{cx + 82},{cy + 10} L{cx + 88},{cy + 95} Q{cx},{cy + 110} {cx - 88},{cy + 95} Z",
             P["hairBrown"], W_M)
    b += path(f"M{cx - 60},{cy + 80} Q{cx},{cy + 60} {cx + 60},{cy + 80} L{cx + 80},{250} "
              f"L{cx - 80},{250} Z", P["purple"], W_M)
    b += path(f"M{cx - 36},{cy + 95} L{cx + 36},{cy + 95} L{cx + 44},{250} L{cx - 44},{250} Z",
              "#ffffff", W_S)  # apron
    b += face(cx, cy, r, P["skin"], P["hairBrownDark"], "anne")
    b += path(f"M{cx - r},{cy - 10} Q{cx - 40},{cy - 85} {cx + 10},{cy - 60} Q{cx + 50},"
              f"{cy - 85} {cx + r},{cy - 10} Q{cx + 60},{cy - 60} {cx},{cy - 50} Q{cx - 60},"
              f"{cy - 60} {cx - r},{cy - 10} Z", P["hairBrown"], W_M)
    b += circle(cx + 52, cy - 62, 16, P["pink"], W_S)
    return icon(b)


def icon_baba():
    cx, cy, r = 130, 118, 70
    b = path(f"M{cx - 70},{cy + 78} Q{cx},{cy + 58} {cx + 70},{cy + 78} L{cx + 92},{250} "
             f"L{cx - 92},{250} Z", P["blue"], W_M)
    b += path(f"M{cx - 20},{cy + 70} L{cx},{cy + 110} L{cx + 20},{cy + 70} Z", "#ffffff", W_S)
    b += face(cx, cy, r, P["skinTan"], P["hairBrownDark"], "baba")
    b += path(f"M{cx - 40},{cy + 30} Q{cx - 20},{cy + 18} {cx},{cy + 28} Q{cx + 20},{cy + 18} "
              f"{cx + 40},{cy + 30} Q{cx + 20},{cy + 44} {cx},{cy + 34} Q{cx - 20},{cy + 44} "
              f"{cx - 40},{cy + 30} Z", P["hairBrownDark"], W_S)  # moustache
    b += path(f"M{cx - r - 2},{cy - 5} Q{cx - r},{cy - r - 12} {cx},{cy - r - 10} Q{cx + r},"
              f"{cy - r - 12} {cx + r + 2},{cy - 5} Q{cx + 40},{cy - 45} {cx},{cy - 42} Q{cx - 40},"
              f"{cy - 45} {cx - r - 2},{cy - 5} Z", P["hairBrownDark"], W_M)
    return icon(b)


def icon_toybox():
    b = circle(92, 78, 44, P["red"], W_M) + line("M62,60 Q92,40 122,60", "#ffffff", 6,
                                                 'opacity="0.6"')  # ball
    b += rect(140, 40, 70, 70, 12, P["yellow"], W_M) + circle(175, 75, 14, P["coral"], W_S)
    b += path("M30,120 L230,120 L214,240 L46,240 Z", P["wood"], W_L)
    b += rect(22, 102, 216, 34, 12, P["woodDark"], W_L)
    b += star(130, 190, 32, P["yellow"], W_S)
    return icon(b)


def icon_cleaning():
    b = path("M60,120 L200,120 L184,236 L76,236 Z", P["blue"], W_L)
    b += rect(48, 104, 164, 30, 14, P["blueDark"], W_L)
    b += rect(70, 70, 120, 50, 16, P["yellow"], W_M) + line("M82,84 L178,84", P["yellowDark"],
                                                           6)
    for cx, cy, r in [(70, 50, 22), (110, 30, 16), (200, 56, 20), (170, 24, 12)]:
        b += circle(cx, cy, r, "#e9f8ff", W_S) + circle(cx - r * 0.3, cy - r * 0.3, r * 0.25,
                                                        "#ffffff", 0)
    return icon(b)


def icon_cooking():
    b = ""
    for x in (90, 130, 170):  # steam
        b += line(f"M{x},78 Q{x - 14},58 {x},42 Q{x + 14},26 {x},12", P["greyDark"], 8)
    b += path("M40,110 L220,110 L206,210 Q130,240 54,210 Z", P["red"], W_L)
    b += rect(30, 96, 200, 28, 14, P["coral"], W_L)
    b += rect(14, 130, 34, 18, 9, P["greyDark"], W_M) + rect(212, 130, 34, 18, 9, P["greyDark"],
                                                             W_M)
    b += ellipse(130, 170, 40, 14, "#ffffff", 0, 'opacity="0.3"')
    return icon(b)


def icon_cat():
    cx, cy = 130, 140
    b = path(f"M{cx - 80},{cy - 20} L{cx - 70},{cy - 110} L{cx - 25},{cy - 70} Z",
             P["orange"], W_M)
    b += path(f"M{cx + 80},{cy - 20} L{cx + 70},{cy - 110} L{cx + 25},{cy - 70} Z",
              P["orange"], W_M)
    b += ellipse(cx, cy, 92, 80, P["orange"], W_L)
    b += path(f"M{cx - 64},{cy - 98} L{cx - 56},{cy - 58} L{cx - 36},{cy - 72} Z",
              P["pinkLight"], 0)
    b += path(f"M{cx + 64},{cy - 98} L{cx + 56},{cy - 58} L{cx + 36},{cy - 72} Z",
              P["pinkLight"], 0)
    for sx in (-1, 1):
        b += ellipse(cx + sx * 34, cy - 8, 13, 18, OUT, 0) + circle(cx + sx * 34 + 4, cy - 14, 5,
                                                                    "#ffffff", 0)
        b += line(f"M{cx + sx * 50},{cy + 24} L{cx + sx * 100},{cy + 14} M{cx + sx * 50},"
                  f"{cy + 36} L{cx + sx * 100},{cy + 40}", OUT, 4)
    b += path(f"M{cx - 10},{cy + 16} L{cx + 10},{cy + 16} L{cx},{cy + 28} Z", P["pink"], W_S)
    b += line(f"M{cx - 16},{cy + 40} Q{cx - 8},{cy + 48} {cx},{cy + 38} Q{cx + 8},{cy + 48} "
              f"{cx + 16},{cy + 40}", OUT, 4)
    for x in (-40, 0, 40):
        b += line(f"M{cx + x - 10},{cy - 60} L{cx + x},{cy - 74} L{cx + x + 10},{cy - 60}",
                  P["yellowDark"], 6)
    return icon(b)


def icon_garden():
    b = path("M20,220 Q130,180 240,220 L240,250 L20,250 Z", P["woodDark"], W_M)
    b += line("M100,210 L100,120", P["greenDark"], 10)
    b += path("M100,170 Q60,160 56,130 Q92,130 100,170 Z", P["green"], W_S)
    for i in range(6):
        a = math.radians(i * 60)
        b += circle(100 + 26 * math.cos(a), 96 + 26 * math.sin(a), 20, P["pink"], W_S)
    b += circle(100, 96, 16, P["yellow"], W_S)
    b += path("M150,150 L220,150 L212,210 L158,210 Z", P["blue"], W_M)  # watering can
    b += line("M150,162 L118,132", OUT, 16) + line("M150,162 L118,132", P["blue"], 8)
    b += line("M162,150 Q185,118 208,150", OUT, 10)
    for x, y in [(108, 122), (100, 138), (116, 140)]:
        b += circle(x, y, 5, P["sky"], 0)
    return icon(b)


def icon_doghouse():
    b = path("M40,120 L130,40 L220,120 Z", P["roof"], W_L)
    b += rect(56, 112, 148, 118, 10, P["wood"], W_L)
    b += path("M100,230 L100,180 Q130,140 160,180 L160,230 Z", P["hairBrownDark"], W_M)
    b += ellipse(130, 212, 26, 20, P["cream"], W_M)  # a puppy peeking out
    b += ellipse(108, 205, 10, 20, P["woodDark"], W_S) + ellipse(152, 205, 10, 20,
                                                                  P["woodDark"], W_S)
    b += circle(121, 208, 4, OUT, 0) + circle(139, 208, 4, OUT, 0) + ellipse(130, 220, 6, 4,
                                                                              OUT, 0)
    b += rect(96, 128, 68, 22, 8, P["cream"], W_S)
    return icon(b)


def icon_tools():
    b = ""
    b += line("M70,220 L170,90", OUT, 30) + line("M70,220 L170,90", P["wood"], 18)
    b += path("M138,70 L204,120 L186,140 L120,92 Z", P["greyDark"], W_M)
    b += line("M200,220 L100,90", OUT, 26) + line("M200,220 L100,90", P["grey"], 14)
    b += path("M100,90 m-30,-10 a34,34 0 1 1 44,40 l-14,-18 l-6,-22 z", P["grey"], W_M)
    b += circle(200, 220, 14, P["red"], W_M)
    return icon(b)


def balloon(cx, cy, color, s=1.0):
    b = line(f"M{cx},{cy + 58 * s} Q{cx - 12 * s},{cy + 90 * s} {cx + 4 * s},{cy + 120 * s}",
             OUT, 3)
    b += ellipse(cx, cy, 42 * s, 52 * s, color, W_M)
    b += path(f"M{cx - 8 * s},{cy + 60 * s} L{cx + 8 * s},{cy + 60 * s} L{cx},{cy + 50 * s} Z",
              color, W_S)
    b += ellipse(cx - 14 * s, cy - 20 * s, 9 * s, 15 * s, "#ffffff", 0, 'opacity="0.5"')
    return b


def icon_balloon_pop():
    b = balloon(80, 90, P["red"]) + balloon(180, 80, P["blue"]) + balloon(130, 130, P["yellow"])
    for a in range(8):
        r = math.radians(a * 45)
        b += line(f"M{205 + 30 * math.cos(r):.0f},{190 + 30 * math.sin(r):.0f} "
                  f"L{205 + 48 * math.cos(r):.0f},{190 + 48 * math.sin(r):.0f}", P["orange"], 7)
    return icon(b)


def icon_balloon_shooter():
    b = ""
    for i, c in enumerate([P["red"], P["yellow"], P["blue"], P["greyDark"], P["red"]]):
        b += circle(42 + i * 44, 52, 22, c, W_M)
    for i, c in enumerate([P["blue"], P["red"], P["yellow"], P["blue"]]):
        b += circle(64 + i * 44, 92, 22, c, W_M)
    b += rect(104, 160, 52, 80, 14, P["purple"], W_L)
    b += circle(130, 160, 30, P["purpleDark"], W_L) + circle(130, 150, 18, P["yellow"], W_M)
    b += dashed([(130, 130), (130, 112)], False, 5, OUT, dash=6, gap=6)
    return icon(b)


def icon_dance():
    b = ""
    arrows = [(70, 80, 0, P["pink"]), (190, 80, 180, P["teal"]), (70, 190, 90, P["yellow"]),
              (190, 190, 270, P["purple"])]
    for cx, cy, rot, color in arrows:
        d = (f"M{cx - 40},{cy - 14} L{cx},{cy - 14} L{cx},{cy - 36} L{cx + 42},{cy} L{cx},"
             f"{cy + 36} L{cx},{cy + 14} L{cx - 40},{cy + 14} Z")
        b += f'<g transform="rotate({rot} {cx} {cy})">{path(d, color, W_M)}</g>'
    b += line("M120,150 L120,110 L150,102 L150,140", OUT, 8)
    b += ellipse(112, 152, 12, 9, OUT, 0) + ellipse(142, 142, 12, 9, OUT, 0)
    return icon(b)


def icon_rope():
    b = line("M50,90 Q130,270 210,90", OUT, 16) + line("M50,90 Q130,270 210,90", P["pink"], 8)
    for x in (50, 210):
        b += rect(x - 16, 40, 32, 64, 14, P["yellow"], W_M)
    b += circle(130, 90, 30, P["skin"], W_M)
    b += path("M104,84 Q130,40 156,84 Q130,70 104,84 Z", P["hairBrown"], W_S)
    b += path("M112,118 L148,118 L158,170 L102,170 Z", P["teal"], W_M)
    b += line("M116,170 L110,196 M144,170 L150,196", OUT, 8)
    b += circle(121, 92, 3.5, OUT, 0) + circle(139, 92, 3.5, OUT, 0)
    return icon(b)


def hand(size=200):
    """A friendly pointing hand for the hints (the fingertip is the top left corner)."""
    b = path("M40,20 Q40,4 56,4 Q72,4 72,20 L72,86 Q80,72 96,76 Q108,64 124,72 Q138,62 152,"
             "74 Q170,74 172,96 L172,150 Q172,196 122,196 L90,196 Q60,196 46,170 L14,112 "
             "Q6,96 22,90 Q34,86 42,100 Z", P["cream"], W_L)
    b += line("M96,76 L96,110 M124,72 L124,110 M152,74 L152,112", OUT, 5)
    b += rect(60, 176, 110, 22, 10, P["blue"], W_M)
    return svg(size, size, b)


def main():
    save("shell/bg_garden.svg", landscape([(250, 330, 0.8), (1330, 390, 0.6)]))
    save("shell/bg_choice.svg", confetti_bg(1920, 1080, P["pinkLight"], "#fff3e6", 3))
    save("shell/bg_category.svg", confetti_bg(1920, 1080, P["skyLight"], "#e8f7e0", 5))
    save("shell/bg_splash.svg", landscape([(240, 200, 1.0), (360, 450, 0.55),
                                           (1520, 450, 0.65)]))
    save("shell/pira.svg", girl("pira"))
    save("shell/seli.svg", girl("seli"))
    save("shell/pira_wave.svg", girl("pira", wave=True))
    save("shell/seli_wave.svg", girl("seli", wave=True))
    save("shell/title.svg", title_svg())
    for i in range(len(LETTERS)):
        save(f"shell/title_pop_{i}.svg", title_svg(i + 1, i))
    save("shell/title_shine_1.svg", title_svg(shine=1))
    save("shell/title_shine_2.svg", title_svg(shine=2))
    save("shell/title_hidden.svg", title_svg(0))
    save("shell/cloud.svg", svg(300, 200, cloud(150, 100)))
    for name, fn in [("anne", icon_anne), ("baba", icon_baba), ("oyun_kutusu", icon_toybox),
                     ("temizlik", icon_cleaning), ("yemek", icon_cooking),
                     ("kedi_bakimi", icon_cat), ("bahce", icon_garden),
                     ("kopek_kulubesi", icon_doghouse), ("aletler", icon_tools),
                     ("balon_patlat", icon_balloon_pop), ("balon_vur", icon_balloon_shooter),
                     ("dans", icon_dance), ("ip_atlama", icon_rope)]:
        save(f"shell/icon_{name}.svg", fn())

    for name, (c, d) in {"green": ("green", "greenDark"), "blue": ("blue", "blueDark"),
                         "pink": ("pink", "pinkDark"), "orange": ("orange", "coral"),
                         "purple": ("purple", "purpleDark"), "teal": ("teal", "tealDark"),
                         "yellow": ("yellow", "yellowDark")}.items():
        save(f"common/card_{name}.svg", card(420, 360, P[c], P[d]))
        save(f"common/button_{name}.svg", card(420, 150, P[c], P[d], 60))
        save(f"common/round_{name}.svg", round_button(170, P[c], P[d]))
    save("common/round_play.svg", round_button(260, P["green"], P["greenDark"]))
    save("common/icon_play.svg", icon_play())
    save("common/icon_sound.svg", svg(120, 120, icon_sound()))
    save("common/icon_music.svg", svg(120, 120, icon_music()))
    save("common/switch_sound.svg", switch_button(P["blue"], P["blueDark"], icon_sound(c=85)))
    save("common/switch_music.svg", switch_button(P["purple"], P["purpleDark"],
                                                  icon_music(c=85)))
    save("common/switch_voice.svg", switch_button(P["teal"], P["tealDark"], icon_voice(85)))
    save("common/off_overlay.svg", off_overlay())
    save("shell/grownup_button.svg", grownup_button())
    save("shell/grownup_gate.svg", grownup_panel(1100, 760))
    save("shell/grownup_corner.svg", grownup_panel(1300, 900))
    save("common/speaker.svg", speaker_button())
    save("common/back.svg", back_button())
    save("common/bar_frame.svg", bar_frame())
    save("common/bar_fill.svg", bar_fill())
    save("common/loading_cursor.svg", loading_cursor())
    save("common/tebrikler_banner.svg", banner())
    save("common/star.svg", svg(120, 120, star(60, 62, 52, width=W_M)))
    save("common/select_ring.svg", select_ring())
    save("common/check.svg", check_badge())
    save("common/sleep_badge.svg", sleep_badge())
    save("common/hand.svg", hand())
    save("common/white.svg", svg(16, 16, '<rect x="0" y="0" width="16" height="16" '
                                        'fill="#ffffff"/>'))


if __name__ == "__main__":
    main()
