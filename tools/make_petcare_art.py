#!/usr/bin/env python3
"""Draws the pet care game's art as flat vector SVG under assets/sprites/petcare/: the
cosy bathroom corner with its rug, the cat (resting, blinking, purring while cared for),
the comb, the soap (and its lathering frames), the hand shower (and its water frames),
the towel, a lather bubble and the heart bar that fills as the cat is cared for.

Primitives and palette are the shell's (tools/make_shell_art.py) and a few room helpers
(tools/make_room_art.py), so the scene shares the menu's and the rooms' look. Every file
is drawn at its pixel size on the 1920x1080 design (100 px = 1 world unit).

    python3 tools/make_petcare_art.py
"""
import math
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)
import make_shell_art as A  # noqa: E402  (primitives and palette)
import make_room_art as R  # noqa: E402  (tiles, window, plant, shadow, gloss)

ROOT = os.path.join(HERE, "..", "assets")
P, OUT = A.P, A.OUT
W_L, W_M, W_S = A.W_L, A.W_M, A.W_S
svg, lin = A.svg, A.lin
circle, ellipse, rect, path, line = A.circle, A.ellipse, A.rect, A.path, A.line
W, H = 1920, 1080

FUR = P["orange"]
STRIPE = "#ee9336"
MUZZLE = "#fffaf0"


def save(name, text):
    p = os.path.join(ROOT, "sprites", "petcare", name)
    os.makedirs(os.path.dirname(p), exist_ok=True)
    with open(p, "w") as f:
        f.write(text)


def heart_path(cx, cy, s):
    return (f"M{cx},{cy + 0.9 * s} C{cx - 1.4 * s},{cy - 0.1 * s} {cx - 0.9 * s},{cy - 1.2 * s} "
            f"{cx},{cy - 0.45 * s} C{cx + 0.9 * s},{cy - 1.2 * s} {cx + 1.4 * s},{cy - 0.1 * s} "
            f"{cx},{cy + 0.9 * s} Z")


def heart(cx, cy, s, fill=None, width=W_S):
    return path(heart_path(cx, cy, s), fill or P["pink"], width)


# --- the cat -----------------------------------------------------------------------------

CAT_W, CAT_H = 620, 660


def cat(face="open", hearts=False, tail=0):
    """A ginger kitten sitting up, big head, big shiny eyes. `face`: open, blink or happy;
    `tail` swings the tail tip a little between frames."""
    cx = 300
    b = R.shadow(cx + 10, 630, 230, 22)
    # tail, curling up on the right
    tip = -30 * tail
    tail_d = (f"M{cx + 130},{590} Q{cx + 278},{600} {cx + 262},{430} "
              f"Q{cx + 255 + tip},{330} {cx + 205 + tip},{320}")
    b += line(tail_d, OUT, 66) + line(tail_d, FUR, 52)
    b += line(f"M{cx + 252 + tip * 0.7},{365} Q{cx + 225 + tip},{330} {cx + 207 + tip},{322}",
              STRIPE, 22)
    # body
    b += ellipse(cx, 500, 175, 145, FUR, W_L)
    b += ellipse(cx, 520, 100, 105, MUZZLE, 0)
    for sx in (-1, 1):
        b += line(f"M{cx + sx * 150},{440} Q{cx + sx * 120},{455} {cx + sx * 128},{480}", STRIPE, 14)
        b += line(f"M{cx + sx * 165},{500} Q{cx + sx * 132},{512} {cx + sx * 140},{536}", STRIPE, 14)
    # back paws and front paws
    for sx in (-1, 1):
        b += ellipse(cx + sx * 150, 605, 70, 38, FUR, W_M)
    for sx in (-1, 1):
        b += ellipse(cx + sx * 58, 612, 52, 36, MUZZLE, W_M)
        for t in (-18, 0, 18):
            b += line(f"M{cx + sx * 58 + t},{598} L{cx + sx * 58 + t},{612}", P["greyDark"], 4)
    # ears
    for sx in (-1, 1):
        b += path(f"M{cx + sx * 150},{200} L{cx + sx * 168},{60} Q{cx + sx * 150},{52} "
                  f"{cx + sx * 60},{120} Z", FUR, W_L)
        b += path(f"M{cx + sx * 140},{178} L{cx + sx * 154},{90} L{cx + sx * 88},{132} Z",
                  P["pinkLight"], 0)
    # head
    b += ellipse(cx, 245, 190, 155, FUR, W_L)
    for dx in (-34, 0, 34):
        b += line(f"M{cx + dx},{98} L{cx + dx * 0.8},{140}", STRIPE, 16)
    for sx in (-1, 1):
        b += line(f"M{cx + sx * 188},{240} L{cx + sx * 150},{248}", STRIPE, 14)
        b += line(f"M{cx + sx * 182},{280} L{cx + sx * 148},{282}", STRIPE, 14)
    # muzzle and cheeks
    b += ellipse(cx - 42, 310, 58, 46, MUZZLE, 0) + ellipse(cx + 42, 310, 58, 46, MUZZLE, 0)
    b += ellipse(cx - 120, 300, 32, 20, P["cheek"], 0, 'opacity="0.75"')
    b += ellipse(cx + 120, 300, 32, 20, P["cheek"], 0, 'opacity="0.75"')
    # eyes
    for sx in (-1, 1):
        ex, ey = cx + sx * 78, 232
        if face == "open":
            b += ellipse(ex, ey, 40, 48, OUT, 0)
            b += ellipse(ex, ey + 6, 30, 36, "#3d8f5a", 0)
            b += ellipse(ex, ey + 8, 18, 26, OUT, 0)
            b += circle(ex + 12, ey - 16, 13, "#ffffff", 0)
            b += circle(ex - 12, ey + 18, 6, "#ffffff", 0)
        elif face == "blink":
            b += line(f"M{ex - 34},{ey + 6} Q{ex},{ey + 30} {ex + 34},{ey + 6}", OUT, 9)
        else:
            b += line(f"M{ex - 34},{ey + 14} Q{ex},{ey - 26} {ex + 34},{ey + 14}", OUT, 10)
    # nose and mouth
    b += path(f"M{cx - 20},{288} L{cx + 20},{288} Q{cx + 4},{312} {cx},{312} Q{cx - 4},{312} "
              f"{cx - 20},{288} Z", P["pink"], W_S)
    if face == "happy":
        b += path(f"M{cx - 42},{326} Q{cx},{390} {cx + 42},{326} Q{cx},{340} {cx - 42},{326} Z",
                  P["pinkDark"], W_S)
        b += ellipse(cx, 356, 16, 10, P["pinkLight"], 0)
    else:
        b += line(f"M{cx},{312} L{cx},{326} M{cx - 30},{330} Q{cx - 14},{342} {cx},{326} "
                  f"Q{cx + 14},{342} {cx + 30},{330}", OUT, 5)
    # whiskers
    for sx in (-1, 1):
        b += line(f"M{cx + sx * 96},{312} L{cx + sx * 200},{296} M{cx + sx * 96},{326} "
                  f"L{cx + sx * 204},{334}", OUT, 4)
    if hearts:
        b += heart(70, 120, 34, P["pink"]) + heart(548, 80, 26, P["pinkDark"])
        b += heart(560, 230, 20, P["pinkLight"])
    return svg(CAT_W, CAT_H, b)


def cats():
    save("cat_idle.svg", cat("open"))
    save("cat_idle_tail.svg", cat("open", tail=1))
    save("cat_blink.svg", cat("blink"))
    save("cat_happy_0.svg", cat("happy", hearts=False))
    save("cat_happy_1.svg", cat("happy", hearts=True, tail=1))


# --- the tools ---------------------------------------------------------------------------

def comb(w=260, h=180):
    """A big pink comb with a round handle."""
    b = rect(14, 30, 232, 58, 26, P["pink"], W_L)
    b += R.gloss(34, 40, 150, 14, 7, 0.5)
    for i in range(11):
        x = 30 + i * 19.5
        b += rect(x, 80, 13, 76, 6, P["pink"], W_S)
    b += rect(14, 30, 232, 58, 26, P["pink"], W_L)
    b += circle(62, 59, 12, P["pinkLight"], W_S)
    b += A.sparkle(200, 56, 12, "#ffffff")
    return svg(w, h, b)


def soap(bubbles=0, w=280, h=240):
    """A round bar of soap; `bubbles` 1 and 2 are the frames of it lathering."""
    cx, cy = 140, 140
    b = R.shadow(cx, 212, 100, 12)
    squash = {0: 1.0, 1: 0.94, 2: 1.0}[bubbles]
    b += rect(cx - 110, cy - 62 * squash, 220, 124 * squash, 58, P["teal"], W_L)
    b += rect(cx - 92, cy - 50 * squash, 184, 80 * squash, 40, "#8be6da", 0)
    b += R.gloss(cx - 70, cy - 40, 90, 16, 8, 0.6)
    b += heart(cx, cy + 4, 26, "#ffffff", 0)
    if bubbles:
        spots = [(44, 70, 26), (92, 50, 18), (214, 62, 24), (246, 104, 16), (30, 160, 18),
                 (250, 172, 20)] if bubbles == 1 else [
            (60, 56, 20), (120, 36, 26), (200, 44, 18), (240, 128, 24), (22, 118, 20),
            (170, 210, 16)]
        for x, y, r in spots:
            b += (f'<circle cx="{x}" cy="{y}" r="{r}" fill="#ffffff" fill-opacity="0.9" '
                  f'stroke="{P["blueDark"]}" stroke-width="{W_S}" stroke-opacity="0.7"/>')
            b += circle(x - r * 0.35, y - r * 0.35, r * 0.25, P["skyLight"], 0)
    return svg(w, h, b)


SHOWER_W, SHOWER_H = 300, 560


def shower(water=0):
    """A hand shower: a round head on a short handle, in the middle of its picture so that
    the finger holds the head; `water` 1 and 2 are the frames of it pouring."""
    cx, cy = 150, 280
    b = ""
    if water:
        shift = 0 if water == 1 else 22
        for i, dx in enumerate((-60, -30, 0, 30, 60)):
            x0 = cx + dx * 0.8
            x1 = cx + dx * 1.5
            b += line(f"M{x0},{cy + 40} L{x1},{cy + 250}", P["blue"], 16, 'opacity="0.55"')
            for k in range(3):
                t = ((k * 70 + shift + i * 17) % 200) / 200
                b += ellipse(x0 + (x1 - x0) * t, cy + 50 + 200 * t, 9, 14, P["sky"], W_S)
    # handle up and to the right
    b += line(f"M{cx + 40},{cy - 40} L{cx + 110},{cy - 180}", OUT, 50)
    b += line(f"M{cx + 40},{cy - 40} L{cx + 110},{cy - 180}", P["grey"], 36)
    b += circle(cx + 112, cy - 184, 24, P["greyDark"], W_M)
    # the head
    b += ellipse(cx, cy, 96, 60, P["grey"], W_L)
    b += ellipse(cx, cy + 16, 78, 34, "#eef3f7", W_M)
    for dx in (-48, -24, 0, 24, 48):
        b += circle(cx + dx, cy + 18, 6, P["blueDark"], 0)
    b += R.gloss(cx - 70, cy - 40, 60, 14, 7, 0.7)
    return svg(SHOWER_W, SHOWER_H, b)


def towel(w=300, h=230):
    """A soft folded towel, blue with white stripes."""
    b = R.shadow(150, 210, 120, 12)
    b += rect(24, 74, 252, 128, 30, P["blueDark"], W_L)
    b += rect(24, 40, 252, 120, 30, P["blue"], W_L)
    for y in (78, 118):
        b += rect(24, y, 252, 14, 0, "#ffffff", 0, 'opacity="0.8"')
    b += rect(24, 40, 252, 120, 30, "none", W_L)
    b += path("M60,160 Q150,190 240,160", "none", W_S)
    b += A.sparkle(230, 64, 12, "#ffffff")
    return svg(w, h, b)


def lather(s=90):
    c = s / 2
    b = (f'<circle cx="{c}" cy="{c}" r="{c - 5}" fill="#ffffff" fill-opacity="0.9" '
         f'stroke="{P["blueDark"]}" stroke-width="{W_S}" stroke-opacity="0.6"/>')
    b += circle(c - 12, c - 12, 11, P["skyLight"], 0) + circle(c + 14, c + 12, 5, P["skyLight"], 0)
    return svg(s, s, b)


# --- the heart bar -----------------------------------------------------------------------

BAR_W, BAR_H = 820, 140
FILL_W, FILL_H = 640, 58


def bar_frame():
    """The bar's frame, a big heart at its left, and a small star at each quarter: the
    marks where a tool's work is done."""
    b = rect(140, 34, 660, 76, 38, "#ffffff", W_L)
    b += heart(84, 74, 62, P["pinkDark"], W_L)
    b += R.gloss(52, 36, 40, 18, 9, 0.6)
    for i in range(1, 5):
        x = 150 + FILL_W * i / 4
        b += A.star(x, 20, 16, P["yellow"])
    return svg(BAR_W, BAR_H, b)


def bar_fill():
    b = rect(0, 0, FILL_W, FILL_H, 29, P["pink"], 0)
    b += rect(10, 8, FILL_W - 20, 14, 7, "#ffffff", 0, 'opacity="0.45"')
    for i in range(8):
        b += heart(40 + i * 80, 32, 12, P["pinkLight"], 0)
    return svg(FILL_W, FILL_H, b)


# --- the bathroom corner -------------------------------------------------------------------

def background():
    floor_y = 800
    b = R.tiles(0, 0, W, floor_y, 110, "#fde6ef", "#fbd7e6", "#f2c4d6")
    b += rect(-10, 520, W + 20, 24, 0, P["pinkLight"], W_M)
    b += R.tiles(0, floor_y, W, H + 60, 130, "#ffffff", "#d9f1fb", "#c9e3ef")
    b += rect(-10, floor_y - 16, W + 20, 28, 0, "#ffffff", W_M)
    defs, win = R.window(1520, 140, 260, 240, P["yellow"], P["yellowDark"], "pc")
    b += win
    # the bathtub behind, on the left, with bubbles on the rim
    b += R.shadow(380, 812, 330, 14)
    b += path("M80,520 L700,520 L690,690 Q680,800 570,800 L210,800 Q100,800 90,690 Z",
              "#ffffff", W_L)
    b += rect(60, 496, 660, 44, 22, "#eef3f7", W_L)
    b += R.gloss(120, 560, 24, 170, 12, 0.5)
    for x, y, r in [(160, 482, 30), (210, 464, 22), (270, 484, 32), (330, 470, 20),
                    (400, 486, 28), (460, 476, 18)]:
        b += circle(x, y, r, "#ffffff", W_S)
    b += ellipse(600, 474, 44, 28, P["yellow"], W_M) + circle(580, 442, 22, P["yellow"], W_M)
    b += path("M558,442 L538,450 L560,456 Z", P["orange"], W_S) + circle(574, 436, 4, OUT, 0)
    # a plant and a little shelf on the right
    b += R.plant(1800, 800, 1.2)
    b += rect(1380, 460, 300, 22, 10, P["wood"], W_M)
    b += rect(1410, 400, 56, 62, 14, P["purple"], W_M) + rect(1424, 380, 28, 24, 8, P["purpleDark"], W_S)
    b += rect(1500, 410, 70, 52, 16, P["green"], W_M) + circle(1620, 430, 30, P["yellow"], W_M)
    # the round rug the cat sits on
    b += ellipse(1000, 880, 420, 120, P["pinkDark"], W_L)
    b += ellipse(1000, 870, 390, 102, P["pink"], 0)
    b += A.dashed(A.arc_points(1000, 870, 340, 0, 360, 96, ry=80)[:-1], True, 6,
                  extra='opacity="0.7"', dash=18, gap=14)
    for i in range(16):
        a = 2 * math.pi * i / 16
        b += circle(1000 + 425 * math.cos(a), 880 + 124 * math.sin(a), 10, P["pinkLight"], W_S)
    # the low bench where the tools wait, left and right of the rug
    for x0 in (40, 1420):
        b += R.shadow(x0 + 230, 1062, 230, 10)
        b += rect(x0, 972, 460, 36, 18, P["wood"], W_M)
        b += rect(x0 + 30, 1004, 26, 60, 8, P["woodDark"], W_S)
        b += rect(x0 + 404, 1004, 26, 60, 8, P["woodDark"], W_S)
    return svg(W, H, b, defs)


def main():
    cats()
    save("comb.svg", comb())
    save("soap.svg", soap(0))
    save("soap_lather_1.svg", soap(1))
    save("soap_lather_2.svg", soap(2))
    save("shower.svg", shower(0))
    save("shower_water_1.svg", shower(1))
    save("shower_water_2.svg", shower(2))
    save("towel.svg", towel())
    save("lather.svg", lather())
    save("bar_frame.svg", bar_frame())
    save("bar_fill.svg", bar_fill())
    save("bg_bathroom_corner.svg", background())


if __name__ == "__main__":
    main()
