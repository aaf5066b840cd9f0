#!/usr/bin/env python3
"""Draws the gardening game's art as flat vector SVG.

The pictures the game loads by path at run time live where the resource loader finds
them, under assets/ with the extension left out of the path:
  assets/Toprak/0.svg, 1.svg, 2.svg   plain, dug and sown soil ("Toprak/0" to "Toprak/2")
  assets/Cicek/1.svg to 4.svg         the grown flower of each kind ("Cicek/1" to "Cicek/4")
The rest is under assets/sprites/gardening/: the garden, the four tools (shovel, seed bag
and its falling seeds, watering can and its water, scissors open and closed), the growth
steps of each flower (sprout, young plant, bud; the bloom is Cicek/<kind>, and a second
bloom frame sways with sparkles when it is ready to cut), the counter board and the icon
of each kind.

A slot's soil is drawn to fit its collider (2.6 x 1.3 units, its middle 0.2 right of and
0.25 above the slot). A watered slot is shown at half scale with the flower picture, so
flower pictures are drawn at twice the size with the same soil at their foot.

    python3 tools/make_gardening_art.py
"""
import math
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)
import make_shell_art as A  # noqa: E402  (primitives and palette)
import make_room_art as R  # noqa: E402  (gloss, shadow, blobs)

ROOT = os.path.join(HERE, "..", "assets")
P, OUT = A.P, A.OUT
W_L, W_M, W_S = A.W_L, A.W_M, A.W_S
svg, lin = A.svg, A.lin
circle, ellipse, rect, path, line = A.circle, A.ellipse, A.rect, A.path, A.line
W, H = 1920, 1080

SOIL = "#9a6a45"
SOIL_LIGHT = "#b88560"
SOIL_DARK = "#6e4a30"
STEM = P["greenDark"]
LEAF = P["green"]

# The kinds: 1 red tulip, 2 sunflower, 3 pink daisy, 4 purple bellflower.
KINDS = [1, 2, 3, 4]


def save(rel, text):
    p = os.path.join(ROOT, rel)
    os.makedirs(os.path.dirname(p), exist_ok=True)
    with open(p, "w") as f:
        f.write(text)


# --- soil -------------------------------------------------------------------------------

SOIL_W, SOIL_H = 300, 200
SOIL_C = (170, 75)  # the collider's middle in the picture


def mound(state):
    """The soil patch in a 300 x 200 box: plain (0), dug (1) or sown (2)."""
    cx, cy = SOIL_C
    b = R.shadow(cx, cy + 58, 128, 12)
    d = (f"M{cx - 128},{cy + 50} Q{cx - 130},{cy - 40} {cx - 40},{cy - 56} "
         f"Q{cx + 40},{cy - 68} {cx + 110},{cy - 40} Q{cx + 140},{cy} {cx + 128},{cy + 50} Z")
    b += path(d, SOIL, W_L)
    b += path(f"M{cx - 100},{cy - 20} Q{cx - 40},{cy - 52} {cx + 30},{cy - 48} "
              f"Q{cx - 30},{cy - 34} {cx - 100},{cy - 20} Z", SOIL_LIGHT, 0)
    for x, y in [(-80, 20), (-30, 34), (40, 26), (90, 14), (0, 6), (-60, -6)]:
        b += ellipse(cx + x, cy + y, 7, 4, SOIL_DARK, 0)
    if state == 0:
        for x in (-118, 116):
            b += path(f"M{cx + x - 14},{cy + 48} L{cx + x - 8},{cy + 20} L{cx + x},{cy + 44} "
                      f"L{cx + x + 6},{cy + 16} L{cx + x + 14},{cy + 48} Z", LEAF, W_S)
    if state == 1:
        b += ellipse(cx, cy + 2, 62, 24, SOIL_DARK, W_M)
        b += ellipse(cx, cy + 8, 48, 14, "#4e3322", 0)
        b += path(f"M{cx + 60},{cy - 30} Q{cx + 90},{cy - 62} {cx + 118},{cy - 30} Z",
                  SOIL_LIGHT, W_S)
    if state == 2:
        b += ellipse(cx, cy + 2, 62, 22, SOIL_LIGHT, W_M)
        for x, y in [(-30, 0), (0, 8), (28, -2), (-10, -8), (16, 12)]:
            b += ellipse(cx + x, cy + y, 8, 5, P["wood"], W_S)
    # A little inside the slot's collider, so that the flowers over it stand out.
    return f'<g transform="translate({cx},{cy}) scale(0.82) translate({-cx},{-cy})">{b}</g>'


def soil_picture(state):
    return svg(SOIL_W, SOIL_H, mound(state))


# --- flowers ----------------------------------------------------------------------------

# Flower pictures: a 320 x 500 design drawn at twice its size (640 x 1000), its middle the
# slot's place; the soil's middle 0.4 right of and 0.5 above it at the half scale.
FL_W, FL_H = 320, 500
FL_SOIL = (180, 225)
BASE = (180, 200)  # where the stem leaves the soil


def leaf(x, y, length, angle, fill=LEAF):
    a = math.radians(angle)
    tx, ty = x + length * math.cos(a), y - length * math.sin(a)
    nx, ny = -math.sin(a) * length * 0.35, -math.cos(a) * length * 0.35
    mx, my = (x + tx) / 2, (y + ty) / 2
    return path(f"M{x:.1f},{y:.1f} Q{mx + nx:.1f},{my + ny:.1f} {tx:.1f},{ty:.1f} "
                f"Q{mx - nx:.1f},{my - ny:.1f} {x:.1f},{y:.1f} Z", fill, W_S)


def stem(top_y, bend=0):
    x, y = BASE
    d = f"M{x},{y} Q{x + bend},{(y + top_y) / 2} {x},{top_y}"
    return line(d, OUT, 16) + line(d, STEM, 9)


def sprout():
    x, y = BASE
    return stem(y - 26) + leaf(x, y - 22, 34, 150) + leaf(x, y - 22, 34, 30)


def young(kind):
    x, y = BASE
    top = y - 90
    b = stem(top, 8) + leaf(x + 2, y - 30, 56, 160) + leaf(x + 2, y - 50, 52, 20)
    if kind == 2:
        b += leaf(x, y - 70, 40, 140)
    return b + leaf(x, top + 4, 26, 120) + leaf(x, top + 4, 26, 60)


def bud(kind):
    x, y = BASE
    top = y - 120
    b = stem(top, 10) + leaf(x + 2, y - 34, 62, 165) + leaf(x + 2, y - 58, 58, 15)
    color = {1: P["red"], 2: P["yellow"], 3: P["pink"], 4: P["purple"]}[kind]
    b += ellipse(x, top - 14, 18, 26, LEAF, W_M)
    b += path(f"M{x - 12},{top - 24} Q{x},{top - 52} {x + 12},{top - 24} Z", color, W_S)
    return b


def tulip(x, y, s=1.0):
    b = path(f"M{x - 44 * s},{y - 40 * s} Q{x - 50 * s},{y + 30 * s} {x},{y + 34 * s} "
             f"Q{x + 50 * s},{y + 30 * s} {x + 44 * s},{y - 40 * s} L{x + 22 * s},{y - 14 * s} "
             f"L{x},{y - 52 * s} L{x - 22 * s},{y - 14 * s} Z", P["red"], W_M)
    b += path(f"M{x - 20 * s},{y - 12 * s} L{x},{y - 50 * s} L{x + 20 * s},{y - 12 * s} "
              f"Q{x},{y + 20 * s} {x - 20 * s},{y - 12 * s} Z", "#ff8a8a", W_S)
    b += R.gloss(x - 34 * s, y - 20 * s, 10 * s, 30 * s, 5 * s, 0.5)
    return b


def sunflower(x, y, s=1.0):
    b = ""
    for i in range(14):
        a = 2 * math.pi * i / 14
        px, py = x + 52 * s * math.cos(a), y + 52 * s * math.sin(a)
        rot = math.degrees(a) + 90
        b += (f'<ellipse cx="{px:.1f}" cy="{py:.1f}" rx="{13 * s:.1f}" ry="{28 * s:.1f}" '
              f'transform="rotate({rot:.1f} {px:.1f} {py:.1f})" {A.st(P["yellow"], W_S)}/>')
    b += circle(x, y, 36 * s, P["woodDark"], W_M)
    for i in range(10):
        a = 2 * math.pi * i / 10
        b += circle(x + 20 * s * math.cos(a), y + 20 * s * math.sin(a), 4 * s, "#5a3520", 0)
    b += circle(x - 10 * s, y - 10 * s, 6 * s, "#c08050", 0)
    return b


def daisy(x, y, s=1.0):
    b = ""
    for i in range(10):
        a = 2 * math.pi * i / 10 + 0.3
        px, py = x + 34 * s * math.cos(a), y + 34 * s * math.sin(a)
        rot = math.degrees(a) + 90
        b += (f'<ellipse cx="{px:.1f}" cy="{py:.1f}" rx="{14 * s:.1f}" ry="{26 * s:.1f}" '
              f'transform="rotate({rot:.1f} {px:.1f} {py:.1f})" {A.st(P["pink"], W_S)}/>')
    b += circle(x, y, 22 * s, P["yellow"], W_M)
    b += circle(x - 7 * s, y - 7 * s, 6 * s, "#ffffff", 0, 'opacity="0.6"')
    return b


def bells(x, y, s=1.0):
    """Three bells hanging from an arching stem."""
    d = f"M{x},{y + 40} Q{x + 10},{y - 40} {x + 80 * s},{y - 30 * s}"
    b = line(d, OUT, 14) + line(d, STEM, 8)
    for bx, by, r in [(x + 4, y - 6, 1.0), (x + 44 * s, y - 30 * s, 0.9), (x + 84 * s, y - 22 * s, 0.8)]:
        r *= s
        b += line(f"M{bx},{by} L{bx},{by + 10 * r}", STEM, 6)
        b += path(f"M{bx - 24 * r},{by + 52 * r} Q{bx - 26 * r},{by + 8 * r} {bx},{by + 8 * r} "
                  f"Q{bx + 26 * r},{by + 8 * r} {bx + 24 * r},{by + 52 * r} "
                  f"L{bx + 14 * r},{by + 44 * r} L{bx + 6 * r},{by + 54 * r} L{bx - 4 * r},{by + 44 * r} "
                  f"L{bx - 14 * r},{by + 54 * r} Z", P["purple"], W_S)
        b += line(f"M{bx - 12 * r},{by + 20 * r} Q{bx - 16 * r},{by + 34 * r} {bx - 14 * r},"
                  f"{by + 42 * r}", "#ffffff", 4, 'opacity="0.6"')
        b += circle(bx, by + 56 * r, 5 * r, P["yellow"], W_S)
    return b


def bloom(kind, sway=0):
    x, y = BASE
    # Where each kind holds its head, so that the widest (the sunflower) stays inside.
    head_y = {1: 84, 2: 86, 3: 84, 4: 96}[kind]
    b = stem(head_y + 10, 14) + leaf(x + 2, y - 36, 70, 165) + leaf(x + 2, y - 64, 64, 15)
    hx = x + sway * 8
    if kind == 1:
        b += tulip(hx, head_y, 1.3)
    elif kind == 2:
        b += sunflower(hx, head_y, 1.0)
    elif kind == 3:
        b += daisy(hx, head_y, 1.25)
    else:
        b = stem(head_y + 40, 10) + leaf(x + 2, y - 36, 70, 165) + leaf(x + 2, y - 64, 64, 15)
        b += bells(hx - 48, head_y, 1.25)
    if sway:
        for sx, sy, r in [(60, 70, 16), (290, 110, 13), (250, 30, 11), (40, 160, 10)]:
            b += A.sparkle(sx, sy, r, P["yellow"])
    return b


def flower_picture(body):
    """A plant over its soil, the design drawn at twice its size."""
    soil = f'<g transform="translate({FL_SOIL[0] - SOIL_C[0]},{FL_SOIL[1] - SOIL_C[1]})">{mound(2)}</g>'
    inner = soil + body
    return svg(FL_W * 2, FL_H * 2, f'<g transform="scale(2)">{inner}</g>')


def icon(kind, s=120):
    """The kind's flower for its counter."""
    c = s / 2
    if kind == 1:
        b = tulip(c, c + 4, 0.95)
    elif kind == 2:
        b = sunflower(c, c, 0.68)
    elif kind == 3:
        b = daisy(c, c, 0.95)
    else:
        b = bells(c - 38, c - 10, 0.9)
    return svg(s, s, b)


# --- tools ------------------------------------------------------------------------------

def shovel(w=180, h=300):
    b = rect(78, 16, 24, 160, 10, P["wood"], W_M)
    b += rect(52, 6, 76, 26, 13, P["woodDark"], W_M)
    b += rect(80, 160, 20, 30, 6, P["greyDark"], W_S)
    b += path("M40,190 L140,190 Q146,260 90,292 Q34,260 40,190 Z", "#b9c4d4", W_L)
    b += path("M56,202 L80,202 Q80,250 90,276 Q56,252 56,202 Z", "#ffffff", 0, 'opacity="0.5"')
    return svg(w, h, b)


def seed_bag(w=220, h=270):
    b = R.shadow(110, 258, 80, 9)
    b += path("M36,60 L184,60 L196,250 Q110,262 24,250 Z", "#e9c48f", W_L)
    b += path("M36,60 L60,26 L86,52 L110,22 L134,52 L160,26 L184,60 Z", "#d9ad70", W_M)
    b += rect(56, 110, 108, 108, 24, "#ffffff", W_M)
    b += A.flower(110, 206, P["pink"], 1.0)
    for x, y in [(70, 54), (100, 48), (130, 56), (150, 50)]:
        b += ellipse(x, y, 8, 5, P["woodDark"], W_S)
    return svg(w, h, b)


def seeds_falling(w=90, h=220):
    b = ""
    for i, (x, y) in enumerate([(40, 14), (52, 44), (36, 76), (50, 108), (42, 142), (54, 176),
                                (38, 204)]):
        b += ellipse(x, y, 7, 5, P["woodDark"], W_S)
    return svg(w, h, b)


def watering_can(w=320, h=240):
    b = R.shadow(180, 228, 100, 10)
    # spout to the left
    b += path("M96,150 L22,80 L12,92 L84,176 Z", P["blue"], W_M)
    b += rect(2, 66, 34, 28, 10, P["blueDark"], W_M)
    # body and handle
    b += line("M140,70 Q190,10 250,70", OUT, 28) + line("M140,70 Q190,10 250,70", P["blue"], 16)
    b += rect(90, 70, 190, 150, 36, P["blue"], W_L)
    b += rect(110, 88, 40, 110, 18, "#ffffff", 0, 'opacity="0.35"')
    b += A.flower(205, 190, P["yellow"], 0.9)
    return svg(w, h, b)


def water_pour(w=120, h=110):
    b = ""
    for x in (30, 60, 90):
        b += line(f"M{x},6 L{x - 6},{h - 14}", P["blue"], 10, 'opacity="0.6"')
    for x, y in [(28, 30), (62, 54), (88, 24), (34, 80), (84, 88)]:
        b += ellipse(x, y, 7, 10, P["sky"], W_S)
    return svg(w, h, b)


def scissors(closed, w=280, h=200):
    b = ""
    ang = 4 if closed else 20
    cx, cy = 150, 100
    for sgn in (-1, 1):
        a = math.radians(sgn * ang)
        tip = (cx - 140 * math.cos(a) + 10, cy - 140 * math.sin(a))
        b += path(f"M{cx + 10},{cy + sgn * 2} L{tip[0]:.1f},{tip[1]:.1f} "
                  f"L{cx - 40},{cy + sgn * 30} Z", "#c9d3df", W_M)
        hx, hy = cx + 62 * math.cos(a), cy + 62 * math.sin(a)
        b += line(f"M{cx},{cy} L{hx:.1f},{hy:.1f}", P["orange"], 18)
        b += circle(hx + 22 * math.cos(a), hy + 22 * math.sin(a), 30, P["orange"], W_L)
        b += circle(hx + 22 * math.cos(a), hy + 22 * math.sin(a), 14, "#ffffff", W_S)
    b += circle(cx, cy, 10, P["greyDark"], W_S)
    return svg(w, h, b)


# --- the board of counters and the garden ---------------------------------------------

def counter_board(w=300, h=600):
    b = rect(136, 520, 28, 80, 8, P["woodDark"], W_M)
    b += rect(10, 10, 280, 530, 40, P["wood"], W_L)
    b += rect(28, 28, 244, 494, 28, "#e7b885", 0)
    for y in (140, 260, 380):
        b += line(f"M40,{y} L260,{y}", P["woodDark"], 4, 'opacity="0.4"')
    return svg(w, h, b)


def garden():
    defs = (lin("gSky", P["skyLight"], P["sky"]) + A.rad("sunG", "#fff6c4", P["sun"]) +
            lin("gGrass", P["grassLight"], P["grass"]))
    b = f'<rect x="0" y="0" width="{W}" height="{H}" fill="url(#gSky)"/>'
    b += A.sun(1760, 150, 80)
    b += A.cloud(1250, 160, 0.9) + A.cloud(700, 110, 0.7)
    b += path("M-20,520 Q400,400 900,500 T1940,470 L1940,1100 L-20,1100 Z", P["grassLight"], W_L)
    # the fence
    b += rect(-10, 440, W + 20, 22, 8, "#ffffff", W_M) + rect(-10, 500, W + 20, 22, 8, "#ffffff", W_M)
    for x in range(20, W, 90):
        b += path(f"M{x},{560} L{x},{430} L{x + 25},{400} L{x + 50},{430} L{x + 50},{560} Z",
                  "#ffffff", W_M)
    b += path("M-20,560 Q500,530 960,560 T1940,550 L1940,1100 L-20,1100 Z", "url(#gGrass)", W_L)
    # the garden bed behind the slots
    b += rect(380, 600, 1480, 150, 70, SOIL_DARK, W_L)
    b += rect(396, 612, 1448, 60, 30, SOIL, 0, 'opacity="0.6"')
    for x in range(420, 1840, 64):
        b += ellipse(x, 752, 30, 14, "#c9c8d3", W_S)
    # the tool mat along the bottom
    b += rect(360, 860, 1500, 200, 50, P["woodDark"], W_L)
    b += rect(360, 846, 1500, 190, 50, P["wood"], W_L)
    for x in range(420, 1840, 150):
        b += line(f"M{x},860 L{x},1020", P["woodDark"], 4, 'opacity="0.4"')
    # a few flowers and bushes by the fence
    for i, (fx, fy) in enumerate([(60, 640), (1880, 620), (160, 1000), (240, 660)]):
        b += A.flower(fx, fy, [P["pink"], P["yellow"], P["purple"], P["coral"]][i % 4], 1.2)
    return svg(W, H, b, defs)


def main():
    for state in range(3):
        save(f"Toprak/{state}.svg", soil_picture(state))
    for kind in KINDS:
        save(f"Cicek/{kind}.svg", flower_picture(bloom(kind)))
        g = f"sprites/gardening/flower{kind}"
        save(f"{g}_sprout.svg", flower_picture(sprout()))
        save(f"{g}_young.svg", flower_picture(young(kind)))
        save(f"{g}_bud.svg", flower_picture(bud(kind)))
        save(f"{g}_ready.svg", flower_picture(bloom(kind, sway=1)))
        save(f"sprites/gardening/icon{kind}.svg", icon(kind))
    save("sprites/gardening/shovel.svg", shovel())
    save("sprites/gardening/seed_bag.svg", seed_bag())
    save("sprites/gardening/seeds_falling.svg", seeds_falling())
    save("sprites/gardening/watering_can.svg", watering_can())
    save("sprites/gardening/water_pour.svg", water_pour())
    save("sprites/gardening/scissors_open.svg", scissors(False))
    save("sprites/gardening/scissors_closed.svg", scissors(True))
    save("sprites/gardening/counter_board.svg", counter_board())
    save("sprites/gardening/bg_garden.svg", garden())


if __name__ == "__main__":
    main()
