#!/usr/bin/env python3
"""Draws the dancing game's art as flat vector SVG under assets/sprites/dancing/: the stage
(curtains, soft spotlights, a wooden floor), the lane the arrows slide along, the input
box, the four arrows in their three looks, the score badge and the dancing cat in its
first pose and four dance poses.

The primitives and the palette are the shell's (tools/make_shell_art.py), so the stage
shares one style with the menu. Every file is drawn at its pixel size on a 1920x1080
screen (100 px = 1 world unit).

The arrows: the normal look points left (the game turns it, and mirrors the right arrow);
the in-box and finished looks point up (the game turns them). Each direction has its own
colour, so a child can match an arrow by colour as well as by its point.

    python3 tools/make_dancing_art.py [ASSETS_DIR]
"""
import math
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import make_shell_art as A  # noqa: E402  (shared primitives and palette)
from make_shell_art import (OUT, P, W_L, W_M, W_S, circle, ellipse, line, lin,  # noqa: E402
                            path, rad, rect, svg)

ROOT = sys.argv[1] if len(sys.argv) > 1 else os.path.join(
    os.path.dirname(os.path.abspath(__file__)), "..", "assets")
W, H = 1920, 1080

# The colour of each direction: (fill, dark edge), and its light for the in-box glow.
ARROW_COLOURS = {
    "left": ("pink", "pinkDark"),
    "right": ("teal", "tealDark"),
    "up": ("yellow", "yellowDark"),
    "down": ("purple", "purpleDark"),
}
ARROW_SIZE = 150
BOX_SIZE = 230
LANE_HEIGHT = 200


def save(name, text):
    p = os.path.join(ROOT, "sprites", "dancing", name)
    os.makedirs(os.path.dirname(p), exist_ok=True)
    with open(p, "w") as f:
        f.write(text)


# --- the stage ---------------------------------------------------------------------------

def curtain(x0, x1, flip):
    """A drape hanging from the top, gathered towards the outer edge, with soft folds."""
    inner, outer = (x1, x0) if not flip else (x0, x1)
    tie_y = 640
    d = (f"M{outer},-10 L{inner},-10 Q{inner - (inner - outer) * 0.1},{tie_y * 0.6} "
         f"{outer + (inner - outer) * 0.25},{tie_y} Q{outer + (inner - outer) * 0.45},"
         f"{tie_y + 180} {outer + (inner - outer) * 0.3},{H + 10} L{outer},{H + 10} Z")
    b = path(d, "url(#curtainG)", W_L)
    for k in (0.22, 0.45, 0.68):  # folds
        fx = outer + (inner - outer) * k
        b += line(f"M{fx},{0} Q{fx + (inner - outer) * 0.05},{tie_y * 0.6} "
                  f"{outer + (inner - outer) * (0.18 + k * 0.1)},{tie_y}", P["pinkDark"], 8,
                  'opacity="0.6"')
    tx = outer + (inner - outer) * 0.25
    b += ellipse(tx, tie_y, 40, 22, P["yellow"], W_M)  # the tie-back
    return b


def spotlight(x_top, x_floor, width, colour, opacity):
    d = (f"M{x_top - 40},70 L{x_top + 40},70 L{x_floor + width},{905} "
         f"L{x_floor - width},{905} Z")
    return (path(d, colour, 0, f'opacity="{opacity}"') +
            ellipse(x_floor, 905, width, 48, colour, 0, f'opacity="{opacity * 1.6:.2f}"'))


def lamp(x):
    return (rect(x - 34, 18, 68, 56, 16, P["greyDark"], W_M) +
            ellipse(x, 80, 30, 12, P["sunGlow"], W_S))


def stage():
    defs = (lin("wallG", "#7d5cb8", P["purple"]) + lin("curtainG", P["pink"], P["pinkDark"]) +
            lin("floorG", P["wood"], P["woodDark"]) + rad("glowG", "#fff6c4", "#fff6c400"))
    b = f'<rect x="0" y="0" width="{W}" height="{H}" fill="url(#wallG)"/>'
    # Little stars on the back wall, like a night sky behind the show.
    for i, (x, y) in enumerate([(420, 200), (600, 120), (760, 260), (1180, 150), (1380, 240),
                                (1520, 130), (980, 90), (330, 420), (1600, 420)]):
        b += f'<polygon points="{A.star_points(x, y, 16 + (i % 3) * 5, 7)}" ' \
             f'fill="#ffffff" opacity="0.45"/>'
    # The floor: planks in perspective, a brighter front edge.
    b += path(f"M0,700 L{W},700 L{W},{H} L0,{H} Z", "url(#floorG)", W_L)
    for i in range(1, 12):
        x_far, x_near = 960 + (i - 6) * 150, 960 + (i - 6) * 330
        b += line(f"M{x_far},700 L{x_near},{H}", P["woodDark"], 4, 'opacity="0.6"')
    b += rect(-10, 690, W + 20, 26, 10, P["wood"], W_M)
    # Soft spotlights crossing on the dancer, and the glow where they meet.
    b += spotlight(520, 960, 230, P["sunGlow"], 0.16)
    b += spotlight(1400, 960, 230, P["pinkLight"], 0.16)
    b += spotlight(960, 960, 170, "#ffffff", 0.12)
    b += ellipse(960, 740, 330, 70, "url(#glowG)", 0, 'opacity="0.8"')
    b += "".join(lamp(x) for x in (520, 960, 1400))
    # Curtains and the valance with its row of bulbs.
    b += curtain(-10, 260, False) + curtain(W - 260, W + 10, True)
    scallops = "".join(f"Q{x + 60},{150} {x + 120},{96} " for x in range(-20, W, 120))
    b += path(f"M-20,-10 L{W + 20},-10 L{W + 20},96 L-20,96 Z", P["pinkDark"], 0)
    b += path(f"M-20,96 {scallops}L{W + 40},-10 L-20,-10 Z", "url(#curtainG)", W_L)
    for x in range(40, W, 120):
        b += circle(x, 60, 12, P["yellow"], W_S)
    return svg(W, H, b, defs)


def lane():
    """The strip the arrows slide along: dark, soft, with dots that lead the eye left."""
    w, h = W + 40, LANE_HEIGHT
    b = rect(6, 6, w - 12, h - 12, h / 2 - 6, "#4a3148", W_L, 'fill-opacity="0.55"')
    b += rect(18, 18, w - 36, h - 36, h / 2 - 18, "none", 3,
              'stroke="#ffffff" stroke-opacity="0.25"').replace(f'stroke="{OUT}" ', '')
    for x in range(80, w, 90):
        b += circle(x, h / 2, 7, "#ffffff", 0, 'opacity="0.18"')
    return svg(w, h, b)


def input_box():
    """Where to look: a glowing frame with little corner stars."""
    s = BOX_SIZE
    defs = rad("boxG", "#fff6c4", "#fff6c400")
    b = circle(s / 2, s / 2, s / 2 - 4, "url(#boxG)", 0, 'opacity="0.7"')
    b += rect(14, 14, s - 28, s - 28, 40, "none", 16, f'stroke="{P["sunGlow"]}"')
    b += rect(14, 14, s - 28, s - 28, 40, "none", W_M)
    b += rect(24, 24, s - 48, s - 48, 32, "#ffffff", 0, 'opacity="0.12"')
    for x, y in ((14, 14), (s - 14, 14), (14, s - 14), (s - 14, s - 14)):
        b += f'<polygon points="{A.star_points(x, y, 20, 9)}" {A.st(P["yellow"], W_S)}/>'
    return svg(s, s, b, defs)


# --- the arrows ----------------------------------------------------------------------------

def arrow_shape(s, pointing_up):
    """A fat rounded arrow filling an s x s box, pointing left or up."""
    c = s / 2
    pts = [(-0.42, 0), (0.02, -0.38), (0.02, -0.17), (0.4, -0.17), (0.4, 0.17), (0.02, 0.17),
           (0.02, 0.38)]
    if pointing_up:
        pts = [(y, x) for x, y in pts]
    d = "M" + " L".join(f"{c + x * s:.1f},{c + y * s:.1f}" for x, y in pts) + " Z"
    return d


def arrow(colour, dark, look):
    s = ARROW_SIZE
    up = look != "normal"
    d = arrow_shape(s, up)
    fill, edge = P[colour], P[dark]
    defs = lin("arrowG", "#ffffff", fill) + rad("haloG", "#ffffff", "#ffffff00")
    b = ""
    if look == "box":  # in the box: bright, with a white halo
        b += circle(s / 2, s / 2, s / 2, "url(#haloG)", 0, 'opacity="0.9"')
        b += path(d, "url(#arrowG)", W_L, 'stroke-linejoin="round"')
        b += path(d, "none", 3, f'stroke="{edge}"').replace(f'stroke="{OUT}" ', '')
    elif look == "done":  # past the box: pale, its job done
        b += path(d, fill, W_M, 'opacity="0.45"')
    else:
        b += path(d, fill, W_L)
        b += path(d, "none", 3, f'stroke="{edge}"').replace(f'stroke="{OUT}" ', '')
    # A shine on the shaft.
    if up:
        b += rect(s / 2 - 14, s * 0.3, 10, s * 0.3, 5, "#ffffff", 0, 'opacity="0.5"')
    else:
        b += rect(s * 0.55, s / 2 - 14, s * 0.3, 10, 5, "#ffffff", 0, 'opacity="0.5"')
    return svg(s, s, b, defs)


def score_badge():
    w, h = 380, 170
    b = rect(8, 8, w - 16, h - 16, 60, P["cream"], W_L)
    b += rect(20, 20, w - 40, 30, 15, "#ffffff", 0, 'opacity="0.6"')
    b += A.star(84, h / 2, 54, P["yellow"], W_M)
    return svg(w, h, b)


# --- the cat -----------------------------------------------------------------------------

CAT_W, CAT_H = 480, 620


def limb(x0, y0, x1, y1, colour, width=44):
    mx, my = (x0 + x1) / 2, (y0 + y1) / 2
    d = f"M{x0:.1f},{y0:.1f} Q{mx:.1f},{my:.1f} {x1:.1f},{y1:.1f}"
    return line(d, OUT, width + 12) + line(d, colour, width)


def paw(x, y, r=26):
    return circle(x, y, r, P["cream"], W_M)


def cat(left_arm, right_arm, lean=0, kick=0, happy=False, notes=False):
    """The ginger cat standing on its hind legs. Arm angles in degrees from straight down
    (positive: outwards and up); `kick` lifts the right foot; `happy` closes the eyes in
    a smile; `notes` adds two music notes beside the head."""
    fur, fur_d = P["orange"], P["coral"]
    cx = CAT_W / 2
    defs = lin("furG", "#ffc878", fur) + rad("cheekG", P["cheek"], "#ffc878")
    b = ""
    # tail, behind everything
    b += line(f"M{cx + 80},470 Q{cx + 210},430 {cx + 170},300 Q{cx + 150},250 {cx + 190},220",
              OUT, 50)
    b += line(f"M{cx + 80},470 Q{cx + 210},430 {cx + 170},300 Q{cx + 150},250 {cx + 190},220",
              fur, 36)
    # legs and feet
    for sx in (-1, 1):
        lift = kick if sx > 0 else 0
        hx, hy = cx + sx * 55, 500
        fx, fy = cx + sx * (72 + lift * 0.6), 585 - lift
        b += limb(hx, hy, fx, fy, fur, 50)
        b += ellipse(fx + sx * 10, fy + 4, 40, 22, P["cream"], W_M)
    # arms, from the shoulders
    arms = ""
    for sx, angle in ((-1, left_arm), (1, right_arm)):
        a = math.radians(angle)
        sx0, sy0 = cx + sx * 78, 330
        ex, ey = sx0 + sx * 125 * math.sin(a), sy0 + 125 * math.cos(a)
        arms += limb(sx0, sy0, ex, ey, fur, 40) + paw(ex, ey)
    # body and belly
    b += ellipse(cx, 410, 118, 135, "url(#furG)", W_L)
    b += ellipse(cx, 430, 72, 95, P["cream"], 0)
    for dy in (-70, -40):  # stripes on the sides
        for sx in (-1, 1):
            b += line(f"M{cx + sx * 112},{410 + dy} Q{cx + sx * 88},{418 + dy} "
                      f"{cx + sx * 80},{432 + dy}", fur_d, 8)
    b += arms
    # a bow tie for the show
    b += path(f"M{cx},300 L{cx - 42},278 L{cx - 42},322 Z", P["blue"], W_S)
    b += path(f"M{cx},300 L{cx + 42},278 L{cx + 42},322 Z", P["blue"], W_S)
    b += circle(cx, 300, 12, P["blueDark"], W_S)
    # head: ears, face, stripes
    hy, hr = 185, 118
    for sx in (-1, 1):
        b += path(f"M{cx + sx * 40},{hy - 100} L{cx + sx * 112},{hy - 150} "
                  f"L{cx + sx * 110},{hy - 40} Z", fur, W_L)
        b += path(f"M{cx + sx * 58},{hy - 98} L{cx + sx * 100},{hy - 124} "
                  f"L{cx + sx * 98},{hy - 62} Z", P["pinkLight"], 0)
    b += ellipse(cx, hy, hr, hr * 0.9, "url(#furG)", W_L)
    b += ellipse(cx, hy + 48, 70, 46, P["cream"], 0)
    for dx in (-22, 0, 22):
        b += line(f"M{cx + dx},{hy - 100} L{cx + dx * 0.8},{hy - 70}", fur_d, 8)
    for sx in (-1, 1):
        ex = cx + sx * 44
        if happy:
            b += line(f"M{ex - 20},{hy + 4} Q{ex},{hy - 20} {ex + 20},{hy + 4}", OUT, 8)
        else:
            b += ellipse(ex, hy, 17, 23, OUT, 0)
            b += circle(ex + 6, hy - 8, 7, "#ffffff", 0)
        b += circle(cx + sx * 76, hy + 40, 18, "url(#cheekG)", 0)
        for k in (-1, 1):  # whiskers
            b += line(f"M{cx + sx * 62},{hy + 44 + k * 6} L{cx + sx * 122},{hy + 36 + k * 16}",
                      OUT, 3)
    b += path(f"M{cx - 12},{hy + 30} L{cx + 12},{hy + 30} L{cx},{hy + 42} Z", P["pinkDark"],
              W_S)
    mouth = (f"M{cx - 26},{hy + 52} Q{cx - 13},{hy + 66} {cx},{hy + 50} "
             f"Q{cx + 13},{hy + 66} {cx + 26},{hy + 52}")
    if happy:
        b += path(f"M{cx - 24},{hy + 52} Q{cx},{hy + 92} {cx + 24},{hy + 52} Z", P["coral"], W_S)
    else:
        b += line(mouth, OUT, 5)
    if notes:
        for x, y, s in ((70, 120, 1.0), (405, 70, 0.8)):
            b += line(f"M{x + 18 * s},{y - 50 * s} L{x + 18 * s},{y}", OUT, 6)
            b += line(f"M{x + 18 * s},{y - 50 * s} L{x + 40 * s},{y - 38 * s}", OUT, 6)
            b += ellipse(x + 6 * s, y, 16 * s, 12 * s, P["purpleDark"], W_S)
    body = f'<g transform="rotate({lean} {cx} 600)">{b}</g>' if lean else b
    return svg(CAT_W, CAT_H, body, defs)


CAT_POSES = {  # name: (left arm, right arm, lean, kick, happy, notes)
    "cat_pose": (14, 14, 0, 0, False, False),
    "cat_dance_1": (160, 30, -7, 0, True, True),
    "cat_dance_2": (140, 140, 0, 40, True, False),
    "cat_dance_3": (30, 160, 7, 0, True, True),
    "cat_dance_4": (95, 95, 0, 0, True, False),
}


def main():
    save("stage.svg", stage())
    save("lane.svg", lane())
    save("input_box.svg", input_box())
    save("score_badge.svg", score_badge())
    for direction, (colour, dark) in ARROW_COLOURS.items():
        for look in ("normal", "box", "done"):
            save(f"arrow_{direction}_{look}.svg", arrow(colour, dark, look))
    for name, pose in CAT_POSES.items():
        save(f"{name}.svg", cat(*pose))


if __name__ == "__main__":
    main()
