#!/usr/bin/env python3
"""Draws the cleaning game's art as flat vector SVG under assets/sprites/cleaning/: the
four room backgrounds (kitchen, living room, bedroom, bathroom), the dirt spots, the
sponge, the spray bottle with its mist, the bubble of the vanishing burst and the mat the
tools rest on.

The drawing primitives and the palette are the shell's (tools/make_shell_art.py), so the
rooms share one style with the menu: rounded shapes, soft bright colours, one dark
outline. Every file is drawn at its pixel size on a 1920x1080 screen (100 px = 1 world
unit). The spots are drawn in their own colours: the game tints them white and lets the
alpha carry the wear.

    python3 tools/make_room_art.py [ASSETS_DIR]
"""
import math
import os
import random
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import make_shell_art as A  # noqa: E402  (shared primitives and palette)

ROOT = sys.argv[1] if len(sys.argv) > 1 else os.path.join(
    os.path.dirname(os.path.abspath(__file__)), "..", "assets")
P, OUT = A.P, A.OUT
W_L, W_M, W_S = A.W_L, A.W_M, A.W_S
svg, lin, rad = A.svg, A.lin, A.rad
circle, ellipse, rect, path, line = A.circle, A.ellipse, A.rect, A.path, A.line
W, H = 1920, 1080


def save(name, text):
    p = os.path.join(ROOT, "sprites", "cleaning", name)
    os.makedirs(os.path.dirname(p), exist_ok=True)
    with open(p, "w") as f:
        f.write(text)


def gloss(x, y, w, h, r, opacity=0.3):
    return rect(x, y, w, h, r, "#ffffff", 0, f'opacity="{opacity}"')


def smooth_closed(pts):
    """A closed path through the middles of the sides of a polygon, rounded at its corners
    (quadratic joins): the soft outline of a blob or a splash."""
    n = len(pts)
    mids = [((pts[i][0] + pts[(i + 1) % n][0]) / 2, (pts[i][1] + pts[(i + 1) % n][1]) / 2)
            for i in range(n)]
    d = f"M{mids[-1][0]:.1f},{mids[-1][1]:.1f} "
    for i in range(n):
        d += f"Q{pts[i][0]:.1f},{pts[i][1]:.1f} {mids[i][0]:.1f},{mids[i][1]:.1f} "
    return d + "Z"


def blob_path(cx, cy, r, n, wobble, seed, squash=1.0):
    """A soft, irregular blob through n points."""
    rnd = random.Random(seed)
    pts = []
    for i in range(n):
        a = 2 * math.pi * i / n
        rr = r * (1 + rnd.uniform(-wobble, wobble))
        pts.append((cx + rr * math.cos(a), cy + rr * math.sin(a) * squash))
    return smooth_closed(pts)


def splat_path(cx, cy, r, arms, seed):
    """A splash: a round middle with rounded arms of different lengths."""
    rnd = random.Random(seed)
    pts = []
    for i in range(arms * 2):
        a = math.pi * i / arms + rnd.uniform(-0.15, 0.15)
        rr = r * (rnd.uniform(1.05, 1.35) if i % 2 == 0 else rnd.uniform(0.62, 0.78))
        pts.append((cx + rr * math.cos(a), cy + rr * math.sin(a)))
    return smooth_closed(pts)


# --- the tools -------------------------------------------------------------------------

def sponge(w=210, h=150):
    """A yellow sponge with a green scrub pad, pores and a shine. The game greys it by
    tinting, so it is drawn bright."""
    b = rect(10, 44, w - 20, h - 56, 26, P["yellow"], W_L)
    b += rect(10, 44, w - 20, 22, 12, P["yellowDark"], 0, 'opacity="0.35"')
    b += rect(10, 12, w - 20, 44, 20, P["green"], W_L)
    b += rect(26, 20, w - 52, 12, 6, "#ffffff", 0, 'opacity="0.35"')
    rnd = random.Random(5)
    for _ in range(11):
        x, y = rnd.uniform(34, w - 34), rnd.uniform(80, h - 26)
        b += ellipse(x, y, rnd.uniform(6, 10), rnd.uniform(4, 7), P["yellowDark"], 0)
    b += line(f"M30,{h - 30} Q{w / 2},{h - 20} {w - 30},{h - 30}", "#ffffff", 5,
              'opacity="0.5"')
    for x, y, r in [(w - 34, 26, 13), (w - 14, 12, 8), (28, 20, 9)]:
        b += circle(x, y, r, "#ffffff", W_S, 'fill-opacity="0.85"')
        b += circle(x - r * 0.35, y - r * 0.35, r * 0.28, "#ffffff", 0)
    return svg(w, h, b)


def bottle(w=160, h=270):
    """A spray bottle: round blue body, a white label with a sparkle, a pink trigger head
    whose nozzle points left (the mist comes out there)."""
    defs = lin("btG", P["blue"], P["blueDark"], vertical=False)
    b = rect(54, 70, 58, 36, 10, P["grey"], W_M)  # neck
    head = ("M20,38 Q20,14 46,14 L118,14 Q142,14 142,40 L142,60 Q142,80 118,80 L60,80 "
            "L46,56 L22,56 Q20,50 20,38 Z")
    b += path(head, P["pink"], W_L)
    b += rect(4, 30, 26, 20, 8, P["pinkDark"], W_M)  # nozzle
    b += path("M76,80 Q70,110 52,126 Q46,132 52,138 L62,140 Q84,118 92,84 Z",
              P["pinkDark"], W_M)  # trigger
    b += gloss(50, 20, 70, 12, 6, 0.4)
    body = ("M44,104 L122,104 Q150,132 150,176 L150,236 Q150,262 124,262 L42,262 "
            "Q16,262 16,236 L16,176 Q16,132 44,104 Z")
    b += path(body, "url(#btG)", W_L)
    b += rect(34, 160, 98, 72, 16, "#ffffff", W_M)
    b += A.sparkle(83, 196, 26, P["blue"])
    b += A.sparkle(110, 176, 10, P["teal"])
    b += line("M32,170 Q34,138 54,120", "#ffffff", 9, 'opacity="0.45"')
    return svg(w, h, b, defs)


def spray(w=280, h=190):
    """The mist out of the nozzle, widening to the left: soft puffs and droplets."""
    b = path(f"M{w},{h * 0.45} L20,8 Q-4,{h / 2} 20,{h - 8} Z", P["blue"], 0,
             'opacity="0.35"')
    rnd = random.Random(9)
    for _ in range(16):
        t = rnd.uniform(0.05, 1)
        x = w - t * (w - 40)
        spread = 12 + t * (h / 2 - 30)
        y = h * 0.45 + rnd.uniform(-spread, spread)
        r = 8 + t * 20
        b += (f'<circle cx="{x:.1f}" cy="{y:.1f}" r="{r:.1f}" fill="#ffffff" '
              f'fill-opacity="{0.7 + 0.25 * rnd.random():.2f}" stroke="{P["blue"]}" '
              f'stroke-width="{W_S}" stroke-opacity="0.6"/>')
    for _ in range(12):
        t = rnd.uniform(0.2, 1)
        x = w - t * (w - 30)
        y = h * 0.45 + rnd.uniform(-1, 1) * (10 + t * (h / 2 - 24))
        b += circle(x, y, 5 + 3 * t, P["blue"], W_S, 'fill-opacity="0.9"')
    b += A.sparkle(60, 40, 16, "#ffffff") + A.sparkle(90, h - 36, 12, "#ffffff")
    return svg(w, h, b)


def bubble(s=80):
    """One bubble of the burst when a spot vanishes, with a little sparkle in it."""
    c = s / 2
    b = (f'<circle cx="{c}" cy="{c}" r="{c - 5}" fill="{P["skyLight"]}" fill-opacity="0.75" '
         f'stroke="{P["blueDark"]}" stroke-width="{W_S}" stroke-opacity="0.85"/>')
    b += ellipse(c - 10, c - 12, 12, 7, "#ffffff", 0)
    b += circle(c + 12, c + 10, 4, "#ffffff", 0, 'opacity="0.8"')
    b += A.sparkle(c + 8, c - 6, 9, P["yellow"])
    return svg(s, s, b)


def tool_mat(w=460, h=170):
    """The soft mat where the sponge and the bottle wait."""
    b = rect(8, 30, w - 16, h - 40, 60, P["purpleDark"], W_L)
    b += rect(8, 18, w - 16, h - 44, 60, P["purple"], W_L)
    b += A.dashed(A.rounded_rect_points(30, 36, w - 60, h - 80, 40), True, 5,
                  extra='opacity="0.6"', dash=16, gap=12)
    return svg(w, h, b)


# --- the dirt spots ----------------------------------------------------------------------

def spot_mud(seed, w=170, h=150):
    cx, cy = w / 2, h / 2
    b = path(blob_path(cx, cy, 58, 9, 0.22, seed, 0.82), "#8b5a3c", W_S, 'stroke="#5e3a24"')
    b = b.replace(f'stroke="{OUT}" ', "")
    b += path(blob_path(cx - 12, cy - 8, 26, 7, 0.25, seed + 1), "#a06c47", 0)
    for i, (dx, dy, r) in enumerate([(64, 40, 10), (-66, -30, 8), (52, -50, 7), (-50, 46, 6)]):
        b += circle(cx + dx, cy + dy, r, "#8b5a3c", 0)
    b += ellipse(cx - 18, cy - 20, 14, 7, "#ffffff", 0, 'opacity="0.25"')
    return svg(w, h, b)


def spot_splash(seed, fill, edge, light, w=170, h=160, bits=None):
    cx, cy = w / 2, h / 2
    b = (f'<path d="{splat_path(cx, cy, 52, 7, seed)}" fill="{fill}" stroke="{edge}" '
         f'stroke-width="{W_S}" stroke-linejoin="round"/>')
    b += path(blob_path(cx - 6, cy - 6, 24, 7, 0.2, seed + 3), light, 0)
    rnd = random.Random(seed)
    for _ in range(5):
        a = rnd.uniform(0, 2 * math.pi)
        r = rnd.uniform(64, 74)
        b += circle(cx + r * math.cos(a), cy + r * math.sin(a), rnd.uniform(5, 9), fill, 0)
    for x, y, r, c in bits or []:
        b += circle(cx + x, cy + y, r, c, W_S)
    b += ellipse(cx - 16, cy - 18, 12, 6, "#ffffff", 0, 'opacity="0.4"')
    return svg(w, h, b)


def spot_dust(seed, w=180, h=140):
    """A fuzzy grey dust cloud with specks and a stray hair."""
    cx, cy = w / 2, h / 2
    rnd = random.Random(seed)
    puffs = [(rnd.uniform(-50, 50), rnd.uniform(-22, 22), rnd.uniform(24, 34)) for _ in range(7)]
    b = "".join(circle(cx + x, cy + y, r, "#b3aebd", W_S, 'stroke="#8e889c"')
                .replace(f'stroke="{OUT}" ', "") for x, y, r in puffs)
    b += "".join(circle(cx + x, cy + y, r - 4, "#b3aebd", 0) for x, y, r in puffs)
    b += "".join(circle(cx + x * 0.8, cy + y * 0.8 - 4, r * 0.45, "#cbc7d4", 0)
                 for x, y, r in puffs[:4])
    for _ in range(9):
        b += circle(cx + rnd.uniform(-70, 70), cy + rnd.uniform(-40, 40), rnd.uniform(2, 4),
                    "#7d778a", 0)
    b += line(f"M{cx - 40},{cy + 20} Q{cx - 10},{cy - 30} {cx + 30},{cy + 6} "
              f"Q{cx + 50},{cy + 20} {cx + 62},{cy - 6}", "#7d778a", 3)
    return svg(w, h, b)


def spot_toothpaste(w=170, h=140):
    """A mint toothpaste smear with a white swirl."""
    cx, cy = w / 2, h / 2
    b = path(blob_path(cx, cy, 56, 8, 0.15, 21, 0.7), "#9fe6d4", W_S, 'stroke="#5fbfa8"')
    b = b.replace(f'stroke="{OUT}" ', "")
    b += line(f"M{cx - 40},{cy + 4} Q{cx - 20},{cy - 30} {cx},{cy} Q{cx + 20},{cy + 26} "
              f"{cx + 40},{cy - 6}", "#ffffff", 14)
    b += line(f"M{cx - 40},{cy + 4} Q{cx - 20},{cy - 30} {cx},{cy} Q{cx + 20},{cy + 26} "
              f"{cx + 40},{cy - 6}", "#e0f8f2", 6)
    b += circle(cx + 56, cy + 30, 7, "#9fe6d4", 0) + circle(cx - 58, cy - 28, 6, "#9fe6d4", 0)
    return svg(w, h, b)


def spot_slime(w=180, h=150):
    """A green slimy blotch with bubbles in it."""
    cx, cy = w / 2, h / 2
    b = (f'<path d="{blob_path(cx, cy, 58, 10, 0.2, 31, 0.78)}" fill="#9ccf5a" '
         f'stroke="#6f9e3a" stroke-width="{W_S}" stroke-linejoin="round"/>')
    b += path(blob_path(cx - 10, cy - 8, 28, 8, 0.2, 32), "#b8e07a", 0)
    for x, y, r in [(30, 22, 7), (-24, 14, 5), (8, -20, 6)]:
        b += circle(cx + x, cy + y, r, "#d6f0a8", W_S, 'stroke="#6f9e3a"').replace(
            f'stroke="{OUT}" ', "")
    for x, y in [(-44, 40), (50, -36)]:
        b += path(f"M{cx + x - 6},{cy + y - 18} Q{cx + x + 8},{cy + y} {cx + x},{cy + y + 8} "
                  f"Q{cx + x - 10},{cy + y} {cx + x - 6},{cy + y - 18} Z", "#9ccf5a", 0)
    b += ellipse(cx - 20, cy - 22, 12, 6, "#ffffff", 0, 'opacity="0.5"')
    return svg(w, h, b)


def spot_footprints(w=200, h=160):
    """Two muddy shoe prints, walked in from the garden."""
    b = ""
    for x, y, turn in [(62, 92, -14), (136, 62, 10)]:
        g = f'<g transform="rotate({turn} {x} {y})">'
        g += ellipse(x, y - 14, 24, 34, "#8b5a3c", 0)
        g += ellipse(x, y + 38, 18, 16, "#8b5a3c", 0)
        g += ellipse(x - 6, y - 24, 9, 12, "#a06c47", 0)
        g += "</g>"
        b += g
    for x, y, r in [(20, 40, 6), (180, 120, 8), (100, 140, 5), (170, 20, 5)]:
        b += circle(x, y, r, "#8b5a3c", 0)
    return svg(w, h, b)


def spots():
    save("spot_mud.svg", spot_mud(3))
    save("spot_footprints.svg", spot_footprints())
    save("spot_sauce.svg", spot_splash(4, "#f26a4f", "#c4452f", "#ff8f6e",
                                       bits=[(-20, 18, 7, P["green"]), (22, -14, 6, P["green"]),
                                             (30, 24, 6, P["yellow"])]))
    save("spot_jam.svg", spot_splash(8, "#b8407e", "#8a2b5d", "#d8619c"))
    save("spot_juice.svg", spot_splash(15, P["orange"], "#d98a2a", "#ffc97a"))
    save("spot_dust.svg", spot_dust(2))
    save("spot_dust_big.svg", spot_dust(7, 200, 150))
    save("spot_toothpaste.svg", spot_toothpaste())
    save("spot_slime.svg", spot_slime())


# --- room pieces -------------------------------------------------------------------------

def wall_and_floor(wall_top, wall_bottom, stripe, floor_y, floor_body, ids):
    """The wall (with soft vertical stripes) down to floor_y, the skirting, and floor_body."""
    defs = lin(ids + "W", wall_top, wall_bottom)
    b = f'<rect x="0" y="0" width="{W}" height="{floor_y}" fill="url(#{ids}W)"/>'
    for x in range(0, W, 160):
        b += f'<rect x="{x + 40}" y="0" width="60" height="{floor_y}" fill="{stripe}" opacity="0.35"/>'
    b += floor_body
    b += rect(-10, floor_y - 18, W + 20, 30, 0, "#ffffff", W_M)
    return defs, b


def planks(y0, color, seam, height=H):
    b = f'<rect x="0" y="{y0}" width="{W}" height="{height - y0}" fill="{color}"/>'
    rows = 4
    step = (height - y0) / rows
    for i in range(rows):
        y = y0 + i * step
        b += f'<rect x="0" y="{y + step - 4}" width="{W}" height="4" fill="{seam}"/>'
        off = (i % 2) * 170
        for x in range(-off, W, 340):
            b += f'<rect x="{x}" y="{y}" width="4" height="{step}" fill="{seam}"/>'
        b += f'<rect x="0" y="{y + 6}" width="{W}" height="6" fill="#ffffff" opacity="0.15"/>'
    return b


def tiles(x0, y0, x1, y1, size, c1, c2, grout):
    b = f'<rect x="{x0}" y="{y0}" width="{x1 - x0}" height="{y1 - y0}" fill="{grout}"/>'
    y, row = y0, 0
    while y < y1:
        x, col = x0, 0
        while x < x1:
            c = c1 if (row + col) % 2 == 0 else c2
            b += (f'<rect x="{x + 2}" y="{y + 2}" width="{min(size, x1 - x) - 4}" '
                  f'height="{min(size, y1 - y) - 4}" rx="6" fill="{c}"/>')
            x += size
            col += 1
        y += size
        row += 1
    return b


def window(x, y, w, h, curtain, curtain_dark, ids, night=False):
    defs = lin(ids + "Sky", P["skyLight"], P["sky"]) if not night else lin(
        ids + "Sky", "#6d6fc9", "#9c8fe0")
    b = rect(x - 16, y - 16, w + 32, h + 32, 26, "#ffffff", W_L)
    b += rect(x, y, w, h, 14, f"url(#{ids}Sky)", W_M)
    if night:
        b += circle(x + w * 0.7, y + h * 0.3, 34, P["sunGlow"], W_M)
        b += circle(x + w * 0.7 + 16, y + h * 0.3 - 10, 30, "#8a86dc", 0)
        for sx, sy in [(0.2, 0.25), (0.4, 0.6), (0.25, 0.75), (0.55, 0.2)]:
            b += A.star(x + w * sx, y + h * sy, 14)
    else:
        b += A.cloud(x + w * 0.35, y + h * 0.4, 0.55)
        b += circle(x + w * 0.8, y + h * 0.25, 26, P["sun"], W_M)
    b += line(f"M{x + w / 2},{y} L{x + w / 2},{y + h} M{x},{y + h / 2} L{x + w},{y + h / 2}",
              "#ffffff", 14) + line(f"M{x + w / 2},{y} L{x + w / 2},{y + h}", OUT, 0)
    b += rect(x - 36, y + h + 8, w + 72, 26, 12, "#ffffff", W_M)
    # curtains, tied back
    for side in (0, 1):
        cx = x - 40 if side == 0 else x + w + 40
        sx = 1 if side == 0 else -1
        d = (f"M{cx - sx * 20},{y - 40} L{cx + sx * 110},{y - 40} Q{cx + sx * 60},{y + h * 0.4} "
             f"{cx + sx * 40},{y + h * 0.55} Q{cx + sx * 70},{y + h * 0.8} {cx + sx * 90},"
             f"{y + h + 30} L{cx - sx * 20},{y + h + 30} Z")
        b += path(d, curtain, W_M)
        b += line(f"M{cx + sx * 20},{y - 30} Q{cx + sx * 10},{y + h * 0.5} {cx + sx * 30},"
                  f"{y + h + 20}", curtain_dark, 6)
        b += rect(cx + sx * 20 - 22, y + h * 0.52, 44, 20, 10, curtain_dark, W_S)
    b += rect(x - 90, y - 56, w + 180, 22, 11, P["woodDark"], W_M)
    return defs, b


def frame_picture(x, y, w, h, ids):
    defs = lin(ids + "Pic", P["skyLight"], P["sky"])
    b = rect(x - 14, y - 14, w + 28, h + 28, 12, P["wood"], W_L)
    b += rect(x, y, w, h, 6, f"url(#{ids}Pic)", W_M)
    b += path(f"M{x},{y + h} L{x},{y + h * 0.65} Q{x + w * 0.3},{y + h * 0.35} {x + w * 0.6},"
              f"{y + h * 0.62} Q{x + w * 0.8},{y + h * 0.5} {x + w},{y + h * 0.6} L{x + w},"
              f"{y + h} Z", P["grass"], W_M)
    b += circle(x + w * 0.75, y + h * 0.28, h * 0.13, P["sun"], W_S)
    b += A.flower(x + w * 0.25, y + h * 0.8, P["pink"], 0.5)
    return defs, b


def plant(cx, base_y, s=1.0):
    b = ""
    for a, l in [(-50, 90), (-20, 120), (10, 130), (40, 100), (70, 80)]:
        rr = math.radians(a - 90)
        tx, ty = cx + math.cos(rr) * l * s, base_y - 40 * s + math.sin(rr) * l * s
        mx, my = cx + math.cos(rr - 0.3) * l * 0.6 * s, base_y - 40 * s + math.sin(rr - 0.3) * l * 0.6 * s
        b += path(f"M{cx},{base_y - 40 * s} Q{mx},{my} {tx},{ty} Q{(cx + tx) / 2 + 20 * s},"
                  f"{(base_y - 40 * s + ty) / 2 + 10 * s} {cx},{base_y - 40 * s} Z",
                  P["green"], W_S)
    b += path(f"M{cx - 46 * s},{base_y - 50 * s} L{cx + 46 * s},{base_y - 50 * s} L{cx + 34 * s},"
              f"{base_y} L{cx - 34 * s},{base_y} Z", P["coral"], W_M)
    b += rect(cx - 52 * s, base_y - 62 * s, 104 * s, 18 * s, 8 * s, P["roof"], W_M)
    return b


def shadow(cx, cy, rx, ry):
    return ellipse(cx, cy, rx, ry, OUT, 0, 'opacity="0.12"')


# --- the kitchen ------------------------------------------------------------------------

def kitchen():
    floor_y = 880
    floor = tiles(0, floor_y, W, H + 60, 110, P["cream"], "#bdeee7", "#e6dccb")
    defs, b = wall_and_floor("#fff6dc", "#ffeab9", "#fff9ea", floor_y, floor, "k")
    # shelf with jars on the left wall
    b += rect(60, 470, 320, 24, 10, P["wood"], W_M)
    for x, hgt, c in [(90, 90, P["red"]), (170, 70, P["yellow"]), (240, 100, P["green"]),
                      (310, 60, P["pink"])]:
        b += rect(x - 30, 470 - hgt, 60, hgt, 14, "#ffffff", W_M)
        b += rect(x - 28, 470 - hgt * 0.65, 56, hgt * 0.65 - 2, 12, c, 0, 'opacity="0.75"')
        b += rect(x - 34, 470 - hgt - 14, 68, 20, 8, c, W_S)
    # wall clock
    b += circle(330, 260, 70, "#ffffff", W_L) + circle(330, 260, 54, P["cream"], W_S)
    b += line("M330,260 L330,222 M330,260 L358,272", OUT, 7) + circle(330, 260, 7, OUT, 0)
    # window over the sink
    d2, wb = window(520, 150, 300, 210, P["red"], "#c94a4a", "kw")
    defs += d2
    b += wb.replace(f'fill="{P["red"]}"', 'fill="#ff9f8f"')
    # backsplash tiles behind the counter
    b += tiles(420, 400, 1540, 566, 42, "#ffffff", "#e7f6fb", "#cfe8ef")
    # hood over the stove and a cabinet
    b += path("M930,250 L1150,250 L1210,380 L870,380 Z", P["grey"], W_L)
    b += rect(990, 110, 100, 150, 10, P["greyDark"], W_M)
    b += rect(880, 368, 320, 24, 10, P["greyDark"], W_M)
    b += rect(1240, 150, 280, 220, 20, "#8fdccf", W_L)
    b += line("M1380,160 L1380,360", OUT, W_M)
    b += circle(1360, 300, 9, P["yellow"], W_S) + circle(1400, 300, 9, P["yellow"], W_S)
    b += gloss(1256, 162, 248, 24, 10, 0.3)
    # the counter with cupboards
    b += shadow(980, 885, 600, 18)
    b += rect(420, 590, 1120, 290, 18, "#8fdccf", W_L)
    for x in (440, 620, 1220, 1390):
        b += rect(x, 612, 150, 250, 16, "#a8e6dc", W_M)
        b += circle(x + 75, 640, 9, P["yellow"], W_S)
    b += rect(404, 548, 1152, 50, 20, P["wood"], W_L)
    b += gloss(420, 556, 1120, 12, 6, 0.35)
    # the sink in the counter and its tap
    b += ellipse(670, 566, 120, 16, "#b9c7d6", W_M)
    b += line("M700,556 L700,474 Q700,446 672,446 L636,446", OUT, 22)
    b += line("M700,556 L700,474 Q700,446 672,446 L636,446", P["grey"], 12)
    b += rect(728, 524, 30, 30, 8, P["blue"], W_S)
    # the stove
    b += rect(880, 540, 320, 340, 20, "#ffffff", W_L)
    for bx in (950, 1130):
        b += ellipse(bx, 556, 54, 12, OUT, 0) + ellipse(bx, 554, 42, 8, "#5d5a68", 0)
    b += rect(896, 580, 288, 44, 12, P["grey"], W_M)
    for kx in (930, 990, 1090, 1150):
        b += circle(kx, 602, 13, P["red"], W_S)
    b += circle(1040, 602, 10, P["green"], 0)
    b += rect(906, 642, 268, 218, 18, "#e9e6f0", W_M)
    b += rect(936, 690, 208, 130, 16, "#5d5a68", W_M)
    b += rect(950, 700, 110, 28, 12, "#ffffff", 0, 'opacity="0.25"')
    b += rect(950, 654, 180, 20, 10, P["greyDark"], W_S)
    # a pot on the stove
    b += path("M1080,470 L1180,470 L1172,548 L1088,548 Z", P["orange"], W_M)
    b += rect(1066, 456, 128, 22, 10, P["coral"], W_M)
    b += line("M1110,430 Q1100,410 1112,390 M1146,430 Q1136,404 1150,384", "#ffffff", 8,
              'opacity="0.8"')
    # the fridge
    b += shadow(1720, 885, 190, 16)
    b += rect(1570, 170, 300, 710, 40, "#cdeefc", W_L)
    b += line("M1574,430 L1866,430", OUT, W_L)
    b += rect(1600, 250, 22, 130, 11, P["greyDark"], W_M)
    b += rect(1600, 470, 22, 170, 11, P["greyDark"], W_M)
    b += gloss(1590, 190, 40, 220, 18, 0.45) + gloss(1590, 450, 40, 400, 18, 0.45)
    b += circle(1780, 230, 20, P["red"], W_S) + A.star(1820, 300, 22)
    b += rect(1700, 500, 90, 110, 8, "#ffffff", W_S)  # a child's drawing on the door
    b += circle(1745, 540, 18, P["sun"], W_S) + line("M1714,590 L1776,590", P["green"], 6)
    b += circle(1745, 494, 10, P["blue"], W_S)
    b += rect(1590, 872, 40, 14, 6, OUT, 0) + rect(1810, 872, 40, 14, 6, OUT, 0)
    return svg(W, H, b, defs)


# --- the living room -------------------------------------------------------------------

def living_room():
    floor_y = 860
    defs, b = wall_and_floor("#d9effb", "#bfe2f6", "#e7f5fc", floor_y,
                             planks(floor_y, "#e7b886", "#c8935f"), "l")
    d2, wb = window(300, 150, 300, 280, P["pink"], P["pinkDark"], "lw")
    defs += d2
    b += wb
    d3, pic = frame_picture(720, 170, 260, 180, "lp")
    defs += d3
    b += pic
    # the rug
    b += ellipse(880, 965, 470, 88, P["purpleDark"], W_L)
    b += ellipse(880, 958, 470, 84, P["purple"], W_L)
    b += A.dashed(A.arc_points(880, 958, 390, 0, 360, 96, ry=62)[:-1], True, 6,
                  extra='opacity="0.6"', dash=18, gap=14)
    b += ellipse(880, 958, 210, 30, P["pinkLight"], W_S)
    # the sofa
    b += shadow(820, 865, 380, 18)
    b += rect(500, 470, 640, 260, 60, P["coral"], W_L)  # back
    for x in (530, 830):
        b += rect(x, 500, 280, 190, 44, "#ffa58a", W_M)
        b += gloss(x + 20, 512, 240, 26, 13, 0.3)
    b += rect(470, 680, 700, 130, 40, P["coral"], W_L)  # seat
    b += rect(500, 690, 640, 56, 28, "#ffa58a", W_M)
    b += rect(440, 600, 110, 210, 46, "#f27a5c", W_L)  # arms
    b += rect(1090, 600, 110, 210, 46, "#f27a5c", W_L)
    b += rect(500, 806, 30, 50, 10, P["woodDark"], W_M) + rect(1110, 806, 30, 50, 10,
                                                              P["woodDark"], W_M)
    b += path("M580,600 L680,560 L720,660 L610,690 Z", P["yellow"], W_M)  # cushion
    b += A.star(650, 625, 22, P["orange"])
    # the floor lamp
    b += shadow(1255, 862, 70, 10)
    b += rect(1245, 420, 16, 430, 8, P["greyDark"], W_M)
    b += ellipse(1253, 850, 60, 14, P["greyDark"], W_M)
    b += path("M1180,430 L1326,430 L1290,300 L1216,300 Z", P["yellow"], W_L)
    b += gloss(1226, 310, 20, 110, 10, 0.4)
    # the TV on its cabinet
    b += shadow(1600, 865, 260, 16)
    b += rect(1370, 640, 460, 220, 22, P["wood"], W_L)
    for x in (1392, 1604):
        b += rect(x, 664, 204, 172, 14, "#e6b07c", W_M)
        b += circle(x + (180 if x == 1392 else 24), 750, 9, P["woodDark"], W_S)
    b += rect(1570, 600, 60, 46, 10, OUT, 0)
    b += rect(1380, 290, 440, 320, 30, "#4b4a5c", W_L)
    b += rect(1404, 314, 392, 272, 18, "#6f8ed8", W_M)
    b += path("M1420,330 L1520,330 L1440,560 L1420,560 Z", "#ffffff", 0, 'opacity="0.2"')
    b += circle(1700, 400, 40, P["sun"], W_S) + path(
        "M1404,586 L1404,520 Q1520,460 1620,520 Q1700,480 1796,510 L1796,586 Z",
        P["grass"], W_S)
    b += plant(1760, 640, 0.7)
    return svg(W, H, b, defs)


# --- the bedroom ------------------------------------------------------------------------

def bedroom():
    floor_y = 870
    defs, b = wall_and_floor("#efe6ff", "#dccffa", "#f6f0ff", floor_y,
                             planks(floor_y, "#e2ad7e", "#c08b5d"), "b")
    for x in range(60, W, 150):  # polka dots
        for y in range(60, 800, 150):
            b += circle(x + (y // 150 % 2) * 75, y, 10, "#ffffff", 0, 'opacity="0.6"')
    d2, wb = window(250, 170, 280, 260, P["teal"], P["tealDark"], "bw", night=True)
    defs += d2
    b += wb
    # garland of flags over the bed
    b += line("M760,200 Q1080,300 1400,200", OUT, 4)
    for i in range(7):
        t = (i + 0.5) / 7
        x = 760 + 640 * t
        y = 200 + 200 * t * (1 - t) * 2 * 0.5 * 2
        c = [P["pink"], P["yellow"], P["blue"], P["green"]][i % 4]
        b += path(f"M{x - 26},{y - 4} L{x + 26},{y - 4} L{x},{y + 46} Z", c, W_S)
    # rug
    b += ellipse(1080, 990, 360, 64, P["pinkDark"], W_L)
    b += ellipse(1080, 984, 360, 60, P["pink"], W_L)
    b += ellipse(1080, 984, 250, 38, P["pinkLight"], W_S)
    # nightstand and lamp
    b += shadow(610, 875, 110, 12)
    b += rect(520, 690, 180, 185, 18, P["wood"], W_L)
    b += rect(540, 712, 140, 64, 12, "#e6b07c", W_M) + rect(540, 790, 140, 64, 12, "#e6b07c",
                                                            W_M)
    b += circle(610, 744, 8, P["woodDark"], W_S) + circle(610, 822, 8, P["woodDark"], W_S)
    b += path("M580,690 L640,690 L626,612 L594,612 Z", P["teal"], W_M)
    b += path("M540,612 L680,612 L650,500 L570,500 Z", P["yellow"], W_L)
    b += gloss(582, 512, 18, 90, 9, 0.45)
    # the bed
    b += shadow(1080, 878, 360, 16)
    b += path("M760,720 L760,460 Q760,380 840,380 L1320,380 Q1400,380 1400,460 L1400,720 Z",
              P["wood"], W_L)
    b += path("M800,700 L800,480 Q800,420 860,420 L1300,420 Q1360,420 1360,480 L1360,700 Z",
              "#e6b07c", W_M)
    b += A.star(1080, 470, 34, P["yellow"])
    b += rect(830, 560, 300, 90, 40, "#ffffff", W_L)  # pillow
    b += gloss(852, 572, 250, 20, 10, 0.6)
    b += rect(740, 620, 680, 240, 36, P["blue"], W_L)  # blanket
    b += rect(740, 620, 680, 70, 30, "#ffffff", W_L)
    for x in range(800, 1420, 120):
        for y in (740, 810):
            if x + (y == 810) * 60 < 1400:
                b += circle(x + (y == 810) * 60, y, 14, "#9fd5f8", 0)
    b += rect(760, 850, 34, 30, 8, P["woodDark"], W_M) + rect(1366, 850, 34, 30, 8,
                                                             P["woodDark"], W_M)
    # teddy on the bed
    b += circle(1230, 560, 44, P["wood"], W_M) + circle(1196, 522, 16, P["wood"], W_M)
    b += circle(1264, 522, 16, P["wood"], W_M) + circle(1230, 610, 54, P["wood"], W_M)
    b += circle(1230, 560, 44, P["wood"], 0) + circle(1215, 552, 5, OUT, 0) + circle(
        1245, 552, 5, OUT, 0)
    b += ellipse(1230, 572, 14, 10, "#f0cfa8", W_S)
    # the wardrobe
    b += shadow(1680, 878, 210, 14)
    b += rect(1500, 150, 360, 720, 30, P["purple"], W_L)
    b += rect(1520, 172, 152, 676, 20, "#c9acf6", W_M) + rect(1688, 172, 152, 676, 20,
                                                              "#c9acf6", W_M)
    b += rect(1652, 440, 12, 90, 6, P["yellow"], W_S) + rect(1696, 440, 12, 90, 6,
                                                            P["yellow"], W_S)
    b += gloss(1534, 186, 22, 640, 11, 0.35) + gloss(1702, 186, 22, 640, 11, 0.35)
    b += rect(1490, 130, 380, 34, 16, P["purpleDark"], W_M)
    b += rect(1520, 860, 40, 20, 8, OUT, 0) + rect(1800, 860, 40, 20, 8, OUT, 0)
    return svg(W, H, b, defs)


# --- the bathroom -----------------------------------------------------------------------

def bathroom():
    floor_y = 880
    floor = tiles(0, floor_y, W, H + 60, 120, "#ffffff", "#b9e3f7", "#dbe8f2")
    defs = ""
    b = tiles(0, 0, W, floor_y, 96, "#d4f4ee", "#c2ece5", "#a8dcd3")
    b += rect(-10, 560, W + 20, 26, 0, P["teal"], W_M)  # tile border
    b += floor + rect(-10, floor_y - 18, W + 20, 30, 0, "#ffffff", W_M)
    # towel rail and towel
    b += rect(170, 390, 240, 18, 9, P["greyDark"], W_M)
    b += path("M200,398 L380,398 L380,620 Q290,640 200,620 Z", P["pink"], W_M)
    b += rect(200, 560, 180, 26, 6, "#ffffff", 0, 'opacity="0.6"')
    # the toilet
    b += shadow(600, 882, 150, 14)
    b += rect(480, 470, 240, 170, 28, "#ffffff", W_L)  # tank
    b += rect(570, 486, 60, 18, 9, P["grey"], W_S)
    b += gloss(500, 486, 30, 130, 14, 0.7)
    b += path("M470,640 L740,640 Q740,790 640,800 L660,880 L540,880 L560,800 Q470,790 470,640 Z",
              "#ffffff", W_L)
    b += rect(456, 624, 300, 36, 18, "#eef3f7", W_L)
    # mirror and sink
    b += rect(820, 150, 300, 320, 150, P["yellow"], W_L)
    b += rect(844, 174, 252, 272, 126, "#dff4fd", W_M)
    b += path("M880,260 L960,190 L980,210 L900,280 Z", "#ffffff", 0, 'opacity="0.7"')
    b += path("M900,320 L1010,210 L1020,230 L910,340 Z", "#ffffff", 0, 'opacity="0.5"')
    b += shadow(970, 882, 120, 12)
    b += path("M930,620 L1010,620 L1000,880 L940,880 Z", "#ffffff", W_L)  # pedestal
    b += path("M820,540 L1120,540 Q1120,640 970,650 Q820,640 820,540 Z", "#ffffff", W_L)
    b += rect(806, 526, 328, 34, 16, "#eef3f7", W_L)
    b += line("M970,530 L970,486 Q970,470 950,470", OUT, 20) + line(
        "M970,530 L970,486 Q970,470 950,470", P["grey"], 10)
    b += rect(1050, 470, 44, 60, 12, P["purple"], W_M) + rect(1064, 448, 16, 26, 6,
                                                             P["purpleDark"], W_S)
    # shower and bathtub
    b += line("M1820,120 L1820,300 Q1820,340 1780,340", OUT, 20) + line(
        "M1820,120 L1820,300 Q1820,340 1780,340", P["grey"], 10)
    b += path("M1730,330 L1810,330 L1790,370 L1750,370 Z", P["grey"], W_M)
    b += line("M1190,120 L1900,120", OUT, 14) + line("M1190,120 L1900,120", P["grey"], 6)
    b += path("M1200,124 L1300,124 Q1320,300 1290,520 L1230,540 Q1190,300 1200,124 Z",
              P["blue"], W_M)  # curtain, pushed aside
    b += line("M1230,130 Q1240,320 1250,520", P["blueDark"], 5)
    b += shadow(1540, 902, 360, 14)
    b += rect(1250, 860, 40, 40, 10, P["yellowDark"], W_M) + rect(1790, 860, 40, 40, 10,
                                                                 P["yellowDark"], W_M)
    b += path("M1200,560 L1880,560 L1870,760 Q1860,880 1740,880 L1340,880 Q1220,880 1210,760 Z",
              "#ffffff", W_L)
    b += rect(1180, 536, 720, 44, 22, "#eef3f7", W_L)
    for x, y, r in [(1320, 520, 30), (1360, 500, 22), (1420, 520, 34), (1480, 506, 22),
                    (1540, 522, 28), (1600, 512, 20)]:
        b += circle(x, y, r, "#ffffff", W_S)
    b += gloss(1240, 600, 26, 200, 12, 0.5)
    # rubber duck on the rim
    b += ellipse(1720, 510, 46, 30, P["yellow"], W_M) + circle(1700, 476, 24, P["yellow"], W_M)
    b += path("M1676,476 L1656,484 L1678,490 Z", P["orange"], W_S)
    b += circle(1694, 470, 4, OUT, 0)
    return svg(W, H, b, defs)


def main():
    save("sponge.svg", sponge())
    save("bottle.svg", bottle())
    save("spray.svg", spray())
    save("bubble.svg", bubble())
    save("tool_mat.svg", tool_mat())
    spots()
    save("bg_kitchen.svg", kitchen())
    save("bg_living_room.svg", living_room())
    save("bg_bedroom.svg", bedroom())
    save("bg_bathroom.svg", bathroom())


if __name__ == "__main__":
    main()
