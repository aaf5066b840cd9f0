#!/usr/bin/env python3
"""Draws the skipping-rope game's art as flat vector SVG under assets/sprites/skipping/: the
park, the mother and the father (the family of the menu's art: the mother's brown hair,
pink flower, purple dress and apron; the father's dark hair, moustache and blue shirt),
each with the arm that turns the rope as a picture of its own, the rope's pieces and the
jump counter's badge. The girl is the menu's own Pira or Seli (sprites/shell/).

The primitives and the palette are the shell's (tools/make_shell_art.py). Every file is
drawn at its pixel size on a 1920x1080 screen (100 px = 1 world unit).

    python3 tools/make_skipping_art.py [ASSETS_DIR]
"""
import math
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import make_shell_art as A  # noqa: E402  (shared primitives and palette)
from make_shell_art import (OUT, P, W_L, W_M, W_S, circle, ellipse, line, lin,  # noqa: E402
                            path, rect, svg)

ROOT = sys.argv[1] if len(sys.argv) > 1 else os.path.join(
    os.path.dirname(os.path.abspath(__file__)), "..", "assets")

# The turning arms' pictures: where the shoulder (mother) or the hand (father) is in them.
MOTHER_ARM = (80, 170)      # shoulder at (40, 20), hand at (40, 150)
FATHER_ARM = (80, 140)      # hand at (34, 108), elbow at (48, 22)
ROPE_OUTLINE_R, ROPE_CORE_R = 14, 8


def save(name, text):
    p = os.path.join(ROOT, "sprites", "skipping", name)
    os.makedirs(os.path.dirname(p), exist_ok=True)
    with open(p, "w") as f:
        f.write(text)


def limb(x0, y0, x1, y1, colour, width=30):
    d = f"M{x0:.1f},{y0:.1f} L{x1:.1f},{y1:.1f}"
    return line(d, OUT, width + 12) + line(d, colour, width)


# --- the park ------------------------------------------------------------------------------

def tree(x, base, s=1.0):
    trunk = rect(x - 22 * s, base - 170 * s, 44 * s, 175 * s, 16 * s, P["woodDark"], W_M)
    crown = "".join(circle(x + dx * s, base - 200 * s + dy * s, r * s, P["grassDark"], W_M)
                    for dx, dy, r in ((-70, 10, 75), (70, 10, 75), (0, -60, 95), (0, 20, 80)))
    shine = "".join(circle(x + dx * s, base - 200 * s + dy * s, r * s, P["green"], 0)
                    for dx, dy, r in ((-60, 0, 58), (60, 0, 58), (0, -60, 78), (0, 15, 62)))
    apples = "".join(circle(x + dx * s, base - 200 * s + dy * s, 11 * s, P["red"], W_S)
                     for dx, dy in ((-50, -20), (40, -70), (55, 30), (-10, 10)))
    return trunk + crown + shine + apples


def park():
    """The menu's sunny landscape without the house, with trees and a sandy patch where
    the family plays."""
    base = A.landscape([(300, 230, 0.9), (1250, 170, 0.7), (1650, 380, 0.5)],
                       with_house=False)
    extra = (tree(150, 900, 1.15) + tree(1780, 880, 1.0) + tree(1450, 760, 0.6) +
             tree(480, 770, 0.55))
    extra += ellipse(960, 985, 760, 70, "#f3d9a4", W_M)  # the trodden patch
    extra += ellipse(960, 980, 700, 52, "#f8e6bd", 0)
    return base.replace("\n</svg>", extra + "\n</svg>")


# --- the family ----------------------------------------------------------------------------

def mother():
    """The mother, her right arm (the one that turns the rope) left out."""
    w, h, cx = 360, 620, 180
    skin = P["skin"]
    defs = lin("dressM", P["purple"], P["purpleDark"])
    b = path(f"M{cx - 92},{150} Q{cx - 110},{50} {cx},{48} Q{cx + 110},{50} {cx + 92},{150} "
             f"L{cx + 100},{300} Q{cx},{318} {cx - 100},{300} Z", P["hairBrown"], W_M)
    for sx in (-1, 1):  # legs and shoes
        b += rect(cx + sx * 40 - 17, 500, 34, 95, 15, skin, W_M)
        b += rect(cx + sx * 40 - 26 + sx * 6, 585, 54, 28, 14, P["purpleDark"], W_M)
    b += limb(cx - 70, 262, cx - 98, 400, skin)  # the other arm, hanging
    b += circle(cx - 99, 408, 19, skin, W_M)
    b += path(f"M{cx - 72},{230} Q{cx},{212} {cx + 72},{230} L{cx + 135},{520} "
              f"Q{cx},{548} {cx - 135},{520} Z", "url(#dressM)", W_L)
    b += circle(cx - 72, 258, 30, P["purple"], W_M)  # the sleeve of the hanging arm
    b += path(f"M{cx - 50},{300} L{cx + 50},{300} L{cx + 70},{500} Q{cx},{515} {cx - 70},{500} Z",
              "#ffffff", W_M)  # apron
    b += A.star(cx, 400, 26, P["pinkLight"], W_S)
    b += rect(cx - 18, 200, 36, 30, 10, skin, W_M)  # neck
    b += A.face(cx, 145, 80, skin, P["hairBrownDark"], "anne")
    r = 80
    b += path(f"M{cx - r},{135} Q{cx - 45},{52} {cx + 10},{78} Q{cx + 55},{52} {cx + r},{135} "
              f"Q{cx + 65},{80} {cx},{92} Q{cx - 65},{80} {cx - r},{135} Z", P["hairBrown"], W_M)
    b += circle(cx + 58, 78, 18, P["pink"], W_S) + circle(cx + 58, 78, 7, P["yellow"], 0)
    return svg(w, h, b, defs)


def mother_arm():
    w, h = MOTHER_ARM
    b = limb(40, 30, 40, 146, P["skin"]) + circle(40, 150, 19, P["skin"], W_M)
    b += circle(40, 30, 28, P["purple"], W_M)  # the puffed sleeve, over the shoulder
    return svg(w, h, b)


def father():
    """The father, his left forearm (the one that turns the rope) left out: the sleeve of
    his upper arm ends in a wide cuff the forearm hides behind."""
    w, h, cx = 400, 680, 200
    skin = P["skinTan"]
    defs = lin("shirtF", P["blue"], P["blueDark"])
    b = ""
    for sx in (-1, 1):  # legs, trousers and shoes
        b += rect(cx + sx * 45 - 24, 480, 48, 170, 18, P["greyDark"], W_M)
        b += rect(cx + sx * 45 - 32 + sx * 8, 640, 64, 32, 15, P["woodDark"], W_M)
    b += limb(cx + 92, 270, cx + 112, 430, P["blue"], 38)  # the other arm
    b += circle(cx + 114, 442, 22, skin, W_M)
    b += path(f"M{cx - 88},{240} Q{cx},{218} {cx + 88},{240} L{cx + 100},{500} "
              f"Q{cx},{515} {cx - 100},{500} Z", "url(#shirtF)", W_L)
    b += path(f"M{cx - 24},{232} L{cx},{280} L{cx + 24},{232} Z", "#ffffff", W_S)  # collar
    for y in (300, 350, 400, 450):
        b += circle(cx, y, 6, "#ffffff", W_S)
    b += rect(cx - 100, 470, 200, 26, 10, P["woodDark"], W_M)  # belt
    b += limb(cx - 88, 262, cx - 105, 350, P["blue"], 38)  # upper arm, towards the rope
    b += circle(cx - 105, 352, 27, P["blueDark"], W_M)  # its cuff
    b += rect(cx - 18, 205, 36, 34, 10, skin, W_M)  # neck
    b += A.face(cx, 150, 84, skin, P["hairBrownDark"], "baba")
    r = 84
    b += path(f"M{cx - 48},{186} Q{cx - 24},{172} {cx},{184} Q{cx + 24},{172} {cx + 48},{186} "
              f"Q{cx + 24},{202} {cx},{190} Q{cx - 24},{202} {cx - 48},{186} Z",
              P["hairBrownDark"], W_S)  # moustache
    b += path(f"M{cx - r - 2},{145} Q{cx - r},{52} {cx},{54} Q{cx + r},{52} {cx + r + 2},{145} "
              f"Q{cx + 48},{98} {cx},{102} Q{cx - 48},{98} {cx - r - 2},{145} Z",
              P["hairBrownDark"], W_M)
    return svg(w, h, b, defs)


def father_arm():
    w, h = FATHER_ARM
    b = limb(48, 22, 34, 104, P["skinTan"]) + circle(34, 108, 20, P["skinTan"], W_M)
    return svg(w, h, b)


# --- the rope and the counter ----------------------------------------------------------------

def rope_outline():
    s = 2 * ROPE_OUTLINE_R
    return svg(s, s, circle(s / 2, s / 2, ROPE_OUTLINE_R, OUT, 0))


def rope_core():
    s = 2 * ROPE_CORE_R + 2
    return svg(s, s, circle(s / 2, s / 2, ROPE_CORE_R, P["pink"], 0))


def counter_badge():
    w, h = 420, 180
    b = rect(8, 8, w - 16, h - 16, 64, P["cream"], W_L)
    b += rect(22, 20, w - 44, 30, 15, "#ffffff", 0, 'opacity="0.6"')
    # a little rope over a jumping figure
    b += line("M36,60 Q95,190 154,60", OUT, 14) + line("M36,60 Q95,190 154,60", P["pink"], 7)
    b += circle(95, 72, 17, P["skin"], W_S)
    b += path("M78,92 L112,92 L118,128 L72,128 Z", P["teal"], W_S)
    b += line("M84,128 L78,146 M106,128 L112,146", OUT, 6)
    return svg(w, h, b)


def main():
    save("park.svg", park())
    save("mother.svg", mother())
    save("mother_arm.svg", mother_arm())
    save("father.svg", father())
    save("father_arm.svg", father_arm())
    save("rope_outline.svg", rope_outline())
    save("rope_core.svg", rope_core())
    save("counter_badge.svg", counter_badge())


if __name__ == "__main__":
    main()
