#!/usr/bin/env python3
"""Draws the balloon-pop game's art as flat vector SVG under assets/sprites/balloonpop/:
the open sky with soft clouds and far hills, the friendly balloons (five bright colours,
each smiling, with a shine and a curly string), the grumpy bad balloon (dark, spiky,
frowning: a child who cannot read tells it apart at a glance), the bits of the two pop
bursts (confetti and a grey puff) and the badge behind the counter.

The primitives and the palette are the shell's (tools/make_shell_art.py). 100 px = one
world unit on a 1920x1080 screen.

    python3 tools/make_balloonpop_art.py [ASSETS_DIR]
"""
import math
import os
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

# A balloon picture: 180 x 340, the round body centred at (90, 110); the string hangs
# below it, so the picture's middle (the object's position) is 60 px under the body.
BW, BH, BX, BY, BR = 180, 340, 90, 110, 78

GOOD = {  # name: (body, shade, light)
    "red": (P["red"], "#d84545", "#ff9a9a"),
    "yellow": (P["yellow"], P["yellowDark"], "#fff3a8"),
    "blue": (P["blue"], P["blueDark"], "#bfe6ff"),
    "green": (P["green"], P["greenDark"], "#c3f0b6"),
    "pink": (P["pink"], P["pinkDark"], P["pinkLight"]),
}


def save(name, text):
    p = os.path.join(ROOT, "sprites", "balloonpop", name)
    os.makedirs(os.path.dirname(p), exist_ok=True)
    with open(p, "w") as f:
        f.write(text)


def body_path(cx, cy, r):
    """A balloon's body: rounder on top, narrowing gently to the knot."""
    top, bottom = cy - r * 1.08, cy + r * 1.12
    return (f"M{cx},{top} C{cx + r * 1.25},{top} {cx + r * 1.2},{cy + r * 0.55} {cx},{bottom} "
            f"C{cx - r * 1.2},{cy + r * 0.55} {cx - r * 1.25},{top} {cx},{top} Z")


def string(cx, y0, length, color=OUT):
    d = f"M{cx},{y0}"
    for i in range(4):
        y = y0 + length * (i + 1) / 4
        dx = 14 if i % 2 == 0 else -14
        d += f" Q{cx + dx},{y - length / 8} {cx},{y}"
    return line(d, color, 4)


def knot(cx, y, fill):
    return path(f"M{cx - 12},{y + 14} L{cx},{y - 2} L{cx + 12},{y + 14} Z", fill, W_S)


def happy_face(cx, cy, r):
    eyes = (ellipse(cx - r * 0.3, cy - r * 0.05, r * 0.09, r * 0.13, OUT, 0) +
            ellipse(cx + r * 0.3, cy - r * 0.05, r * 0.09, r * 0.13, OUT, 0) +
            circle(cx - r * 0.27, cy - r * 0.1, r * 0.035, "#ffffff", 0) +
            circle(cx + r * 0.33, cy - r * 0.1, r * 0.035, "#ffffff", 0))
    cheeks = (ellipse(cx - r * 0.52, cy + r * 0.18, r * 0.13, r * 0.08, P["cheek"], 0,
                      'opacity="0.7"') +
              ellipse(cx + r * 0.52, cy + r * 0.18, r * 0.13, r * 0.08, P["cheek"], 0,
                      'opacity="0.7"'))
    smile = line(f"M{cx - r * 0.28},{cy + r * 0.2} Q{cx},{cy + r * 0.5} {cx + r * 0.28},"
                 f"{cy + r * 0.2}", OUT, 6)
    return eyes + cheeks + smile


def grumpy_face(cx, cy, r):
    brows = (line(f"M{cx - r * 0.48},{cy - r * 0.3} L{cx - r * 0.14},{cy - r * 0.14}", OUT, 8) +
             line(f"M{cx + r * 0.48},{cy - r * 0.3} L{cx + r * 0.14},{cy - r * 0.14}", OUT, 8))
    eyes = (circle(cx - r * 0.3, cy + r * 0.02, r * 0.1, "#fff27a", 0) +
            circle(cx + r * 0.3, cy + r * 0.02, r * 0.1, "#fff27a", 0) +
            circle(cx - r * 0.28, cy + r * 0.04, r * 0.05, OUT, 0) +
            circle(cx + r * 0.28, cy + r * 0.04, r * 0.05, OUT, 0))
    frown = line(f"M{cx - r * 0.26},{cy + r * 0.44} Q{cx},{cy + r * 0.22} {cx + r * 0.26},"
                 f"{cy + r * 0.44}", "#fff27a", 7)
    return brows + eyes + frown


def good_balloon(name):
    fill, shade, light = GOOD[name]
    defs = (f'<radialGradient id="g" cx="0.38" cy="0.32" r="0.75">'
            f'<stop offset="0" stop-color="{light}"/><stop offset="0.45" stop-color="{fill}"/>'
            f'<stop offset="1" stop-color="{shade}"/></radialGradient>')
    bottom = BY + BR * 1.12
    b = string(BX, bottom + 10, BH - bottom - 16)
    b += knot(BX, bottom, shade)
    b += path(body_path(BX, BY, BR), "url(#g)", W_L)
    b += ellipse(BX - BR * 0.42, BY - BR * 0.5, BR * 0.16, BR * 0.3, "#ffffff", 0,
                 'opacity="0.75" transform="rotate(28 {0} {1})"'.format(
                     BX - BR * 0.42, BY - BR * 0.5))
    b += circle(BX - BR * 0.18, BY - BR * 0.84, BR * 0.07, "#ffffff", 0, 'opacity="0.8"')
    b += happy_face(BX, BY + BR * 0.08, BR)
    return svg(BW, BH, b, defs)


def bad_balloon():
    fill, shade, light = "#5b4d6e", "#3a2f4a", "#8a7aa0"
    defs = (f'<radialGradient id="g" cx="0.38" cy="0.32" r="0.75">'
            f'<stop offset="0" stop-color="{light}"/><stop offset="0.5" stop-color="{fill}"/>'
            f'<stop offset="1" stop-color="{shade}"/></radialGradient>')
    bottom = BY + BR * 1.12
    b = string(BX, bottom + 10, BH - bottom - 16, "#3a2f4a")
    b += knot(BX, bottom, shade)
    # Spikes all round the body, drawn first so the body covers their roots.
    spikes = ""
    for i in range(14):
        a = math.radians(-90 + i * 360 / 14)
        if math.sin(a) > 0.8:
            continue  # none where the knot is
        rx, ry = BR * 0.98, BR * 1.04
        cx, cy = BX + rx * math.cos(a), BY + ry * math.sin(a)
        tip = (BX + (rx + 30) * math.cos(a), BY + (ry + 30) * math.sin(a))
        n = (-math.sin(a) * 14, math.cos(a) * 14)
        spikes += path(f"M{cx + n[0]:.1f},{cy + n[1]:.1f} L{tip[0]:.1f},{tip[1]:.1f} "
                       f"L{cx - n[0]:.1f},{cy - n[1]:.1f} Z", "#d8d3e0", W_S)
    b += spikes
    b += path(body_path(BX, BY, BR * 0.96), "url(#g)", W_L)
    b += ellipse(BX - BR * 0.42, BY - BR * 0.5, BR * 0.13, BR * 0.24, "#ffffff", 0,
                 'opacity="0.35" transform="rotate(28 {0} {1})"'.format(
                     BX - BR * 0.42, BY - BR * 0.5))
    b += grumpy_face(BX, BY + BR * 0.05, BR)
    return svg(BW, BH, b, defs)


def sky():
    defs = (lin("skyG", P["skyLight"], P["sky"]) + rad("sunG", "#fff6c4", P["sun"]) +
            lin("hillA", P["grassLight"], P["grass"]))
    b = f'<rect x="0" y="0" width="{W}" height="{H}" fill="url(#skyG)"/>'
    b += A.sun(1740, 400, 70)  # under the counter, clear of the hint bubble
    for x, y, s in [(260, 170, 1.0), (820, 110, 0.75), (1330, 250, 0.9), (520, 520, 0.7),
                    (1560, 600, 0.8), (180, 760, 0.6), (1060, 430, 0.55)]:
        b += f'<g opacity="0.9">{A.cloud(x, y, s)}</g>'
    # Far hills along the bottom, low enough that the balloons rise out of them.
    b += path(f"M-20,{H - 120} Q{W * 0.2},{H - 220} {W * 0.45},{H - 130} T{W + 20},{H - 150} "
              f"L{W + 20},{H + 20} L-20,{H + 20} Z", "url(#hillA)", W_L)
    b += path(f"M-20,{H - 50} Q{W * 0.3},{H - 120} {W * 0.6},{H - 60} T{W + 20},{H - 70} "
              f"L{W + 20},{H + 20} L-20,{H + 20} Z", P["grassDark"], W_L)
    for i, fx in enumerate([140, 420, 760, 1180, 1490, 1800]):
        b += A.flower(fx, H - 20, [P["pink"], P["yellow"], P["purple"], P["coral"]][i % 4], 0.8)
    return svg(W, H, b, defs)


def confetti():
    """One bit of the happy burst: a little star."""
    return svg(60, 60, A.star(30, 31, 24, P["yellow"]))


def puff():
    """One bit of the bad burst: a soft grey cloud."""
    b = (circle(36, 44, 20, "#b9b3c4", W_S) + circle(56, 36, 24, "#b9b3c4", W_S) +
         circle(76, 46, 18, "#b9b3c4", W_S) + ellipse(56, 50, 30, 14, "#b9b3c4", 0))
    return svg(110, 80, b)


def counter_badge():
    """The round-cornered plate behind the counter, a small happy balloon at its left."""
    w, h = 360, 170
    b = A.rect(6, 6, w - 12, h - 12, 60, P["cream"], W_L)
    cx, cy, r = 82, 78, 44
    b += line(f"M{cx},{cy + r * 1.1} Q{cx + 10},{cy + r * 1.5} {cx},{cy + r * 1.9}", OUT, 4)
    b += path(body_path(cx, cy, r), P["red"], W_M)
    b += ellipse(cx - r * 0.4, cy - r * 0.45, r * 0.14, r * 0.26, "#ffffff", 0, 'opacity="0.7"')
    b += happy_face(cx, cy + r * 0.08, r)
    return svg(w, h, b)


def no_sign():
    """Laid over the hint's hand on the spiky balloon: a red ring crossed out, the sign
    every child knows for "not this one"."""
    c, r = 90, 70
    ring = (f'<circle cx="{c}" cy="{c}" r="{r}" fill="#ffffff" fill-opacity="0.25" '
            f'stroke="{OUT}" stroke-width="30"/>'
            f'<circle cx="{c}" cy="{c}" r="{r}" fill="none" stroke="{P["red"]}" '
            f'stroke-width="20"/>')
    d = r * 0.7071
    bar = f"M{c - d:.1f},{c - d:.1f} L{c + d:.1f},{c + d:.1f}"
    ring += line(bar, OUT, 30) + line(bar, P["red"], 20)
    return svg(180, 180, ring)


def main():
    save("sky.svg", sky())
    for name in GOOD:
        save(f"balloon_{name}.svg", good_balloon(name))
    save("balloon_bad.svg", bad_balloon())
    save("confetti.svg", confetti())
    save("puff.svg", puff())
    save("counter_badge.svg", counter_badge())
    save("no_sign.svg", no_sign())


if __name__ == "__main__":
    main()
