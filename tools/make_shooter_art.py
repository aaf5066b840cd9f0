#!/usr/bin/env python3
"""Draws the balloon shooter's art as flat vector SVG under assets/sprites/shooter/: a
fairground backdrop (a striped awning across the top, bunting, soft clouds and a
meadow), the four round balloons (red with a heart, yellow with a star, blue with a
drop, black with white dots: a mark per colour, so that children who tell colours apart
poorly still see which go together), the cannon (drawn pointing right: the game turns
it), its dotted aim line, the platform the child drags on (with arrows), the striped side
posts and the awning's edge.

The primitives and the palette are the shell's (tools/make_shell_art.py). 100 px = one
world unit on a 1920x1080 screen.

    python3 tools/make_shooter_art.py [ASSETS_DIR]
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

BALLS = {  # colour: (fill, shade, light)
    "red": (P["red"], "#c94848", "#ff9c9c"),
    "yellow": (P["yellow"], P["yellowDark"], "#fff5b8"),
    "blue": (P["blue"], P["blueDark"], "#c4e8ff"),
    "black": ("#4d4860", "#2f2b3d", "#7f7a96"),
}


def save(name, text):
    p = os.path.join(ROOT, "sprites", "shooter", name)
    os.makedirs(os.path.dirname(p), exist_ok=True)
    with open(p, "w") as f:
        f.write(text)


def heart(cx, cy, s, fill):
    return path(f"M{cx},{cy + s * 0.9} C{cx - s * 1.4},{cy} {cx - s * 0.8},{cy - s * 1.1} "
                f"{cx},{cy - s * 0.45} C{cx + s * 0.8},{cy - s * 1.1} {cx + s * 1.4},{cy} "
                f"{cx},{cy + s * 0.9} Z", fill, W_S)


def drop(cx, cy, s, fill):
    return path(f"M{cx},{cy - s * 1.1} C{cx + s * 0.2},{cy - s * 0.6} {cx + s * 0.85},"
                f"{cy} {cx + s * 0.75},{cy + s * 0.35} A{s * 0.78},{s * 0.78} 0 1 1 "
                f"{cx - s * 0.75},{cy + s * 0.35} C{cx - s * 0.85},{cy} {cx - s * 0.2},"
                f"{cy - s * 0.6} {cx},{cy - s * 1.1} Z", fill, W_S)


def dots(cx, cy, r):
    spots = [(0, 0, 0.2), (-0.45, -0.3, 0.13), (0.45, -0.3, 0.13), (-0.42, 0.4, 0.13),
             (0.42, 0.4, 0.13), (0, -0.62, 0.1), (0, 0.66, 0.1)]
    return "".join(circle(cx + x * r, cy + y * r, s * r, "#ffffff", 0) for x, y, s in spots)


def ball(colour, size=100):
    """A round balloon a ball wide (the collider is a little smaller than the picture),
    with a tiny knot at the bottom and its colour's mark in the middle."""
    fill, shade, light = BALLS[colour]
    c, r = size / 2, size / 2 - 7
    defs = (f'<radialGradient id="g" cx="0.36" cy="0.3" r="0.8">'
            f'<stop offset="0" stop-color="{light}"/><stop offset="0.5" stop-color="{fill}"/>'
            f'<stop offset="1" stop-color="{shade}"/></radialGradient>')
    b = circle(c, c - 2, r, "url(#g)", W_M)
    b += path(f"M{c - 6},{c + r + 3} L{c},{c + r - 5} L{c + 6},{c + r + 3} Z", shade, 3)
    mark = {"red": heart(c, c, r * 0.42, "#ffffff"),
            "yellow": f'<polygon points="{A.star_points(c, c + 1, r * 0.5, r * 0.22)}" '
                      f'{A.st("#ffffff", W_S)}/>',
            "blue": drop(c, c + 3, r * 0.42, "#ffffff"),
            "black": dots(c, c - 2, r)}[colour]
    b += mark
    b += ellipse(c - r * 0.45, c - r * 0.5, r * 0.16, r * 0.26, "#ffffff", 0,
                 f'opacity="0.6" transform="rotate(35 {c - r * 0.45} {c - r * 0.5})"')
    return svg(size, size, b, defs)


def backdrop():
    defs = (lin("skyG", "#e7f6ff", P["sky"]) + lin("grassG", P["grassLight"], P["grass"]))
    b = f'<rect x="0" y="0" width="{W}" height="{H}" fill="url(#skyG)"/>'
    for x, y, s in [(250, 420, 0.8), (1680, 380, 0.9), (980, 560, 0.6), (420, 700, 0.55),
                    (1500, 690, 0.6)]:
        b += f'<g opacity="0.85">{A.cloud(x, y, s)}</g>'
    # Bunting strung under the awning.
    for row, y0 in enumerate([200, 250]):
        pts = []
        for i in range(13):
            x = -40 + i * 170 + row * 85
            sag = 40 * math.sin(math.pi * ((i % 4) / 4))
            pts.append((x, y0 + sag))
        b += line("M" + " L".join(f"{x:.0f},{y:.0f}" for x, y in pts), OUT, 3)
        for i, (x, y) in enumerate(pts[:-1]):
            col = [P["pink"], P["yellow"], P["teal"], P["orange"], P["purple"]][(i + row) % 5]
            b += path(f"M{x + 20:.0f},{y + 4:.0f} L{x + 80:.0f},{y + 8:.0f} "
                      f"L{x + 50:.0f},{y + 62:.0f} Z", col, W_S)
    # The meadow the cannon stands on.
    b += path(f"M-20,{H - 170} Q{W * 0.25},{H - 230} {W * 0.5},{H - 180} T{W + 20},{H - 190} "
              f"L{W + 20},{H + 20} L-20,{H + 20} Z", "url(#grassG)", W_L)
    for i, fx in enumerate([120, 330, 1600, 1820]):
        b += A.flower(fx, H - 40, [P["pink"], P["yellow"], P["purple"], P["coral"]][i % 4], 0.9)
    return svg(W, H, b, defs)


def awning(w=1400, h=140):
    """The striped awning edge across the top of the play area (the balls hang under it)."""
    stripes = ""
    n = 14
    sw = w / n
    for i in range(n):
        col = P["pink"] if i % 2 == 0 else P["cream"]
        x = i * sw
        stripes += (f'<path d="M{x:.1f},0 L{x + sw:.1f},0 L{x + sw:.1f},{h - 50} '
                    f'Q{x + sw / 2:.1f},{h - 4} {x:.1f},{h - 50} Z" {A.st(col, W_M)}/>')
    return svg(w, h, stripes)


def post(w=70, h=1000):
    """A striped candy post: a side wall the balls bounce off."""
    b = rect(6, 6, w - 12, h - 12, (w - 12) / 2, P["cream"], W_L)
    # Slanted red stripes, kept inside the straight part of the post.
    x0, x1 = 10, w - 10
    for y in range(60, h - 60, 60):
        b += (f'<path d="M{x0},{y} L{x1},{y - 36} L{x1},{y - 10} L{x0},{y + 26} Z" '
              f'fill="{P["red"]}"/>')
    b += rect(6, 6, w - 12, h - 12, (w - 12) / 2, "none", W_L)
    return svg(w, h, b)


def cannon(w=300, h=180):
    """The cannon, barrel to the right, its turning point in the middle of the picture
    (where the loaded ball sits, on the round base)."""
    cx, cy = w / 2, h / 2
    b = rect(cx, cy - 38, 132, 76, 26, P["purple"], W_L)
    b += rect(cx + 112, cy - 46, 34, 92, 14, P["purpleDark"], W_M)
    b += rect(cx + 20, cy - 26, 90, 14, 7, "#ffffff", 0, 'opacity="0.35"')
    b += circle(cx, cy, 66, P["teal"], W_L)
    b += circle(cx, cy, 50, P["tealDark"], W_M)
    return svg(w, h, b)


def aim_line(w=600, h=40):
    """Dots from the barrel's mouth along the aim, fading out."""
    b = ""
    for i in range(12):
        x = 20 + i * 50
        b += circle(x, h / 2, 11 - i * 0.4, "#ffffff", 4, f'opacity="{1 - i * 0.06:.2f}"')
    return svg(w, h, b)


def platform(w=700, h=110):
    """The board the child presses and drags along, with an arrow at each end."""
    b = rect(6, 10, w - 12, h - 20, 40, P["wood"], W_L)
    b += rect(24, 22, w - 48, 18, 9, "#ffffff", 0, 'opacity="0.25"')
    for sx in (1, -1):
        x0 = w / 2 + sx * (w / 2 - 70)
        b += path(f"M{x0 + sx * 34},{h / 2} L{x0 - sx * 6},{h / 2 - 30} L{x0 - sx * 6},"
                  f"{h / 2 - 12} L{x0 - sx * 46},{h / 2 - 12} L{x0 - sx * 46},{h / 2 + 12} "
                  f"L{x0 - sx * 6},{h / 2 + 12} L{x0 - sx * 6},{h / 2 + 30} Z",
                  P["cream"], W_S)
    b += circle(w / 2 - 60, h / 2, 12, P["woodDark"], 0) + circle(w / 2 + 60, h / 2, 12,
                                                                  P["woodDark"], 0)
    return svg(w, h, b)


def main():
    save("backdrop.svg", backdrop())
    for colour in BALLS:
        save(f"ball_{colour}.svg", ball(colour))
    save("awning.svg", awning())
    save("post.svg", post())
    save("cannon.svg", cannon())
    save("aim_line.svg", aim_line())
    save("platform.svg", platform())


if __name__ == "__main__":
    main()
