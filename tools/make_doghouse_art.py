#!/usr/bin/env python3
"""Draws the dog-house game's art as flat vector SVG under assets/sprites/doghouse/: the
sunny back garden, the blueprint sheet with the dashed outline of every part where it
goes, the eight wooden parts of the house, the palette with its paint, the three paint
pots, the brush and the restart button.

The parts are drawn in pale, almost white wood: the scene tints them (wood brown at first,
then whatever colour the brush brings), so grain, nails and the dark outline show through
every colour. The paint on the palette and the bristles of the brush are drawn white for
the same reason. PARTS is the one table of the house: tools/make_doghouse_scenes.py builds
the scene from it.

The drawing primitives and the palette are the shell's (tools/make_shell_art.py). Every
file is drawn at its pixel size on a 1920x1080 screen (100 px = 1 world unit).

    python3 tools/make_doghouse_art.py [ASSETS_DIR]
"""
import math
import os
import random
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import make_room_art as R  # noqa: E402  (the blob of the spots)
import make_shooter_art as SH  # noqa: E402  (the marks of the colours)
import make_shell_art as A  # noqa: E402  (shared primitives and palette)

ROOT = sys.argv[1] if len(sys.argv) > 1 else os.path.join(
    os.path.dirname(os.path.abspath(__file__)), "..", "assets")
P, OUT = A.P, A.OUT
W_L, W_M, W_S = A.W_L, A.W_M, A.W_S
svg, lin, rad = A.svg, A.lin, A.rad
circle, ellipse, rect, path, line = A.circle, A.ellipse, A.rect, A.path, A.line
W, H = 1920, 1080

# The pale wood the parts are drawn in, and its grain.
PALE, GRAIN, SEAM = "#fffaf2", "#eadbc6", "#d9c4a6"
ROOF_ANGLE = math.degrees(math.atan2(3.2, 3.9))

# The house: name, sprite, size in pixels, where the part lies at the start (world units,
# and its turn there) and where it goes, its angle there, its tint before it is painted,
# whether its place takes it through a ToolFlag (the roof halves turn into place instead).
# The roof halves stand upright at the two sides, clear of the hint bubble over the top.
PARTS = [
    ("Alinlik", "gable", (600, 250), (5.0, 1.1, 0), (-3.4, 0.85), 0, P["wood"], True),
    ("SolDuvar", "wall", (140, 360), (2.2, -2.3, 0), (-6.0, -2.2), 0, P["wood"], True),
    ("SagDuvar", "wall", (140, 360), (8.5, -2.3, 0), (-0.8, -2.2), 0, P["wood"], True),
    ("Kapi", "door", (380, 260), (5.0, -1.7, 0), (-3.4, -2.7), 0, P["wood"], True),
    ("Tabela", "sign", (380, 100), (5.0, -3.62, 0), (-3.4, -0.9), 0, "#e8bf8a", True),
    ("Zemin", "floor", (720, 90), (5.4, -4.95, 0), (-3.4, -4.4), 0, P["woodDark"], True),
    ("SolCati", "roof", (530, 90), (-8.7, -0.3, 90), (-5.35, 0.9), ROOF_ANGLE, P["roof"],
     False),
    ("SagCati", "roof", (530, 90), (9.0, 2.4, -90), (-1.45, 0.9), -ROOF_ANGLE, P["roof"],
     False),
]

# The paints, by the palette's colour code, in the house palette's colours (the game's
# PaletteObject mixes with the same ones): red, yellow, blue, and what they make.
PAINTS = {1: P["red"], 2: P["yellow"], 3: P["blueDark"], 4: P["orange"], 5: P["purple"],
          6: P["green"], 7: P["outline"]}
# The pots: name, colour code, how the paint looks in the pot, and the mark on its label
# (the shooter's balls carry the same ones), so that a child who tells colours apart
# poorly still tells the pots apart.
POTS = [("KirmiziBoya", 1, PAINTS[1], "heart"), ("SariBoya", 2, PAINTS[2], "star"),
        ("MaviBoya", 3, PAINTS[3], "drop")]


def save(name, text):
    p = os.path.join(ROOT, "sprites", "doghouse", name)
    os.makedirs(os.path.dirname(p), exist_ok=True)
    with open(p, "w") as f:
        f.write(text)


def nails(points, r=5):
    return "".join(circle(x, y, r, SEAM, 0) + circle(x - 1.5, y - 1.5, r * 0.4, "#ffffff", 0)
                   for x, y in points)


def grain(x0, y0, x1, y1, seed, n=3, vertical=False):
    """A few soft wavy grain lines inside a board."""
    rnd = random.Random(seed)
    b = ""
    for _ in range(n):
        if vertical:
            x = rnd.uniform(x0 + 8, x1 - 8)
            w = rnd.uniform(3, 6)
            b += line(f"M{x:.1f},{y0 + 10:.1f} Q{x + w:.1f},{(y0 + y1) / 2:.1f} "
                      f"{x - w / 2:.1f},{y1 - 10:.1f}", GRAIN, 3)
        else:
            y = rnd.uniform(y0 + 6, y1 - 6)
            h = rnd.uniform(2, 5)
            b += line(f"M{x0 + 12:.1f},{y:.1f} Q{(x0 + x1) / 2:.1f},{y + h:.1f} "
                      f"{x1 - 12:.1f},{y - h / 2:.1f}", GRAIN, 3)
    return b


# --- the parts ----------------------------------------------------------------------

def part_floor(w, h):
    b = rect(4, 4, w - 8, h - 8, 16, PALE, W_L)
    for i in range(1, 8):
        x = i * w / 8
        b += line(f"M{x:.1f},8 L{x:.1f},{h - 8}", SEAM, 4)
    b += grain(4, 4, w - 4, h - 4, 1, 4)
    b += nails([(i * w / 8 - w / 16, h / 2) for i in range(1, 9)])
    b += rect(18, 12, w - 36, 10, 5, "#ffffff", 0, 'opacity="0.6"')
    return svg(w, h, b)


def part_wall(w, h):
    b = rect(4, 4, w - 8, h - 8, 18, PALE, W_L)
    b += line(f"M{w / 2},10 L{w / 2},{h - 10}", SEAM, 4)
    b += grain(4, 4, w / 2, h - 4, 2, 2, vertical=True)
    b += grain(w / 2, 4, w - 4, h - 4, 3, 2, vertical=True)
    b += rect(10, 40, w - 20, 26, 8, SEAM, W_S)  # cross batten
    b += rect(10, h - 70, w - 20, 26, 8, SEAM, W_S)
    b += nails([(28, 53), (w - 28, 53), (28, h - 57), (w - 28, h - 57)])
    b += rect(14, 12, 14, h - 60, 7, "#ffffff", 0, 'opacity="0.55"')
    return svg(w, h, b)


def part_door(w, h):
    """The front wall with its arched doorway: boards left and right of a dark, round-topped
    opening framed by a thick trim."""
    ox, ow = w / 2 - 85, 170
    top = 58
    outer = f"M8,8 L{w - 8},8 L{w - 8},{h - 4} L8,{h - 4} Z"
    b = path(outer, PALE, W_L)
    for i in range(1, 4):
        y = 8 + i * (h - 12) / 4
        b += line(f"M12,{y:.1f} L{ox - 14:.1f},{y:.1f}", SEAM, 4)
        b += line(f"M{ox + ow + 14:.1f},{y:.1f} L{w - 12},{y:.1f}", SEAM, 4)
    b += grain(8, 8, ox - 10, h - 4, 4, 3) + grain(ox + ow + 10, 8, w - 8, h - 4, 5, 3)
    arch = (f"M{ox},{h - 4} L{ox},{top + ow / 2} A{ow / 2},{ow / 2} 0 0 1 {ox + ow},"
            f"{top + ow / 2} L{ox + ow},{h - 4}")
    b += path(arch + " Z", SEAM, 0)
    b += line(arch, OUT, 40) + line(arch, SEAM, 26)  # the trim
    inner = (f"M{ox + 14},{h - 4} L{ox + 14},{top + ow / 2} A{ow / 2 - 14},{ow / 2 - 14} 0 0 1 "
             f"{ox + ow - 14},{top + ow / 2} L{ox + ow - 14},{h - 4} Z")
    b += path(inner, "#5a3a52", W_M)
    b += ellipse(w / 2, h - 24, 46, 12, "#3d2638", 0)
    b += nails([(30, 30), (w - 30, 30), (30, h - 30), (w - 30, h - 30)])
    b += rect(20, 16, ox - 50, 10, 5, "#ffffff", 0, 'opacity="0.55"')
    return svg(w, h, b)


def part_sign(w, h):
    """The beam over the door with a bone-shaped name plate and a paw print."""
    b = rect(4, 6, w - 8, h - 12, 18, PALE, W_L)
    b += grain(4, 6, w - 4, h - 6, 6, 2)
    cx, cy = w / 2, h / 2
    bone = (f"M{cx - 90},{cy - 14} L{cx + 90},{cy - 14} "
            f"A18,18 0 1 1 {cx + 112},{cy} A18,18 0 1 1 {cx + 90},{cy + 14} "
            f"L{cx - 90},{cy + 14} A18,18 0 1 1 {cx - 112},{cy} A18,18 0 1 1 {cx - 90},"
            f"{cy - 14} Z")
    b += path(bone, "#ffffff", W_M)
    px, py = cx, cy + 2
    b += ellipse(px, py + 4, 11, 9, SEAM, 0)
    for dx, dy in [(-14, -8), (-5, -14), (5, -14), (14, -8)]:
        b += circle(px + dx, py + dy, 4.5, SEAM, 0)
    b += nails([(22, h / 2), (w - 22, h / 2)])
    return svg(w, h, b)


def part_gable(w, h):
    """The triangle under the roof: boards and a round window."""
    tri = f"M10,{h - 6} L{w / 2},8 L{w - 10},{h - 6} Z"
    b = path(tri, PALE, W_L)

    def half_width(y):  # of the triangle at height y, inside its outline
        return (y - 8) / (h - 14) * (w / 2 - 10) - 10
    for i in range(1, 4):
        y = 8 + i * (h - 14) / 4
        x = half_width(y)
        b += line(f"M{w / 2 - x:.1f},{y:.1f} L{w / 2 + x:.1f},{y:.1f}", SEAM, 4)
    y = h * 0.85
    b += grain(w / 2 - half_width(y), h * 0.78, w / 2 + half_width(y), h - 8, 7, 1)
    b += circle(w / 2, h * 0.6, 42, SEAM, W_M) + circle(w / 2, h * 0.6, 28, "#5a3a52", W_M)
    b += line(f"M{w / 2 - 28},{h * 0.6} L{w / 2 + 28},{h * 0.6} M{w / 2},{h * 0.6 - 28} "
              f"L{w / 2},{h * 0.6 + 28}", SEAM, 6)
    return svg(w, h, b)


def part_roof(w, h):
    """A roof half: a thick board covered with rounded shingles."""
    b = rect(4, 6, w - 8, h - 12, 20, PALE, W_L)
    n = 9
    for row, (y, off) in enumerate([(h * 0.34, 0), (h * 0.64, 0.5)]):
        d = ""
        for i in range(n + 1):
            x0 = 10 + (i - off) * (w - 20) / n
            x1 = x0 + (w - 20) / n
            if x1 < 12 or x0 > w - 12:
                continue
            x0, x1 = max(x0, 12), min(x1, w - 12)
            d += f"M{x0:.1f},{y:.1f} Q{(x0 + x1) / 2:.1f},{y + 22:.1f} {x1:.1f},{y:.1f} "
        b += line(d, SEAM, 4)
    b += rect(22, 12, w - 44, 9, 4.5, "#ffffff", 0, 'opacity="0.6"')
    return svg(w, h, b)


DRAW = {"floor": part_floor, "wall": part_wall, "door": part_door, "sign": part_sign,
        "gable": part_gable, "roof": part_roof}


def filled(points, colour="#ffffff", opacity=0.16):
    d = "M" + " L".join(f"{x:.1f},{y:.1f}" for x, y in points) + " Z"
    return f'<path d="{d}" fill="{colour}" fill-opacity="{opacity}"/>'


def outline_of(kind, w, h):
    """The blueprint piece of a part: its shape as a white dashed outline, lightly filled."""
    if kind == "gable":
        tri = [(14, h - 8), (w / 2, 12), (w - 14, h - 8)]
        ring = A.arc_points(w / 2, h * 0.6, 34, 0, 360, 36)[:-1]
        shape = (filled(tri) + A.dashed(tri, True, 7) +
                 A.dashed(ring, True, 4, extra='stroke-opacity="0.7"'))
    elif kind == "door":
        ox, ow, top = w / 2 - 85, 170, 58
        box = A.rounded_rect_points(8, 8, w - 16, h - 14, 10)
        arch = ([(ox, h - 6)] + A.arc_points(ox + ow / 2, top + ow / 2, ow / 2, 180, 360) +
                [(ox + ow, h - 6)])
        shape = (filled(box) + A.dashed(box, True, 7) + filled(arch, "#1e4f8f", 0.35) +
                 A.dashed(arch, False, 5))
    else:
        r = {"floor": 14, "wall": 16, "sign": 16, "roof": 18}[kind]
        box = A.rounded_rect_points(8, 8, w - 16, h - 16, r)
        shape = filled(box) + A.dashed(box, True, 7)
    return svg(w, h, shape)


# --- the garden and the blueprint ---------------------------------------------------

def bush(cx, cy, s=1.0):
    parts = [(-60, 10, 48), (-10, -22, 60), (50, 0, 50), (10, 20, 50)]
    b = "".join(circle(cx + x * s, cy + y * s, r * s, P["greenDark"], W_M) for x, y, r in parts)
    b += "".join(circle(cx + x * s, cy + y * s, r * s - 4, P["green"], 0) for x, y, r in parts)
    b += "".join(circle(cx + (x - 14) * s, cy + (y - 16) * s, r * 0.3 * s, P["grassLight"], 0,
                        'opacity="0.8"') for x, y, r in parts)
    return b


def fence(y, height=150):
    b = rect(-20, y + 30, W + 40, 26, 10, P["cream"], W_M)
    b += rect(-20, y + height - 60, W + 40, 26, 10, P["cream"], W_M)
    for x in range(10, W, 96):
        b += path(f"M{x},{y + height} L{x},{y + 22} L{x + 30},{y} L{x + 60},{y + 22} "
                  f"L{x + 60},{y + height} Z", "#ffffff", W_M)
        b += rect(x + 8, y + 30, 10, height - 40, 5, "#f3ead9", 0)
    return b


def bowl(cx, cy):
    b = A.ellipse(cx, cy + 22, 70, 14, OUT, 0, 'opacity="0.15"')
    b += path(f"M{cx - 66},{cy - 10} L{cx + 66},{cy - 10} L{cx + 50},{cy + 22} "
              f"L{cx - 50},{cy + 22} Z", P["blue"], W_M)
    b += ellipse(cx, cy - 10, 66, 14, P["blueDark"], W_M)
    b += ellipse(cx, cy - 12, 52, 8, "#c48a52", 0)
    for dx in (-22, 4, 26):
        b += circle(cx + dx, cy - 14, 8, "#a8703e", 0)
    return b


def bone(cx, cy, s=1.0, rot=0):
    d = (f"M{-40 * s},{-9 * s} L{40 * s},{-9 * s} A{12 * s},{12 * s} 0 1 1 {54 * s},0 "
         f"A{12 * s},{12 * s} 0 1 1 {40 * s},{9 * s} L{-40 * s},{9 * s} A{12 * s},{12 * s} 0 1 1 "
         f"{-54 * s},0 A{12 * s},{12 * s} 0 1 1 {-40 * s},{-9 * s} Z")
    return f'<g transform="translate({cx},{cy}) rotate({rot})">{path(d, "#ffffff", W_M)}</g>'


def garden():
    defs = (lin("skyG", P["skyLight"], P["sky"]) + rad("sunG", "#fff6c4", P["sun"]) +
            lin("lawnG", P["grass"], P["grassDark"]))
    horizon = 330
    b = f'<rect x="0" y="0" width="{W}" height="{H}" fill="url(#skyG)"/>'
    b += A.sun(1560, 150, 80)
    b += A.cloud(300, 140, 0.9) + A.cloud(1060, 95, 0.75) + A.cloud(1830, 300, 0.6)
    # a tree behind the fence on the left, bushes along it
    b += rect(70, 120, 46, 240, 20, P["woodDark"], W_M)
    b += bush(95, 120, 1.5) + bush(40, 190, 1.0) + bush(170, 180, 1.1)
    b += fence(horizon - 120)
    b += path(f"M-20,{horizon} Q{W * 0.3},{horizon - 30} {W * 0.6},{horizon} T{W + 20},"
              f"{horizon - 10} L{W + 20},{H + 20} L-20,{H + 20} Z", "url(#lawnG)", W_L)
    b += bush(1760, horizon - 4, 1.0) + bush(1240, horizon + 6, 0.8)
    rnd = random.Random(11)
    for _ in range(40):
        x, y = rnd.uniform(0, W), rnd.uniform(horizon + 40, H - 10)
        b += line(f"M{x:.0f},{y:.0f} l-6,-16 M{x:.0f},{y:.0f} l6,-18", P["grassDark"], 4)
    for i, (fx, fy) in enumerate([(40, 1050), (1880, 1060), (30, 560), (1890, 640)]):
        b += A.flower(fx, fy, [P["pink"], P["yellow"], P["purple"], P["coral"]][i % 4])
    b += bowl(110, 930) + bone(100, 1010, 0.9, -14)
    return svg(W, H, b, defs)


def blueprint(w=880, h=800):
    """The plan sheet on the lawn: blue paper with a fine grid, pinned at its corners, a
    paw and a bone drawn in its corner."""
    defs = lin("bpG", "#4b8fe0", "#2f6fc4")
    b = rect(10, 16, w - 20, h - 26, 18, OUT, 0, 'opacity="0.18"')
    b += rect(6, 6, w - 20, h - 24, 16, "url(#bpG)", W_L)
    grid = "".join(line(f"M{x},14 L{x},{h - 26}", "#ffffff", 2, 'opacity="0.18"')
                   for x in range(46, w - 20, 40))
    grid += "".join(line(f"M14,{y} L{w - 22},{y}", "#ffffff", 2, 'opacity="0.18"')
                    for y in range(46, h - 24, 40))
    b += grid
    b += rect(22, 22, w - 52, h - 56, 10, "none", 0,
              'stroke="#ffffff" stroke-width="4" stroke-opacity="0.5"')
    for x, y in [(30, 30), (w - 44, 30), (30, h - 48), (w - 44, h - 48)]:
        b += circle(x, y, 13, P["red"], W_S) + circle(x - 4, y - 4, 4, "#ffffff", 0)
    # the dog it is for
    cx, cy = w - 110, h - 110
    b += ellipse(cx, cy + 8, 22, 18, "#ffffff", 0, 'opacity="0.75"')
    for dx, dy in [(-24, -16), (-9, -28), (9, -28), (24, -16)]:
        b += circle(cx + dx, cy + dy, 8, "#ffffff", 0, 'opacity="0.75"')
    return svg(w, h, b, defs)


# --- painting things ----------------------------------------------------------------

def palette_board(w=400, h=260):
    """The wooden painter's palette with its thumb hole and dabs of the three colours."""
    d = (f"M{w * 0.12},{h * 0.5} C{w * 0.05},{h * 0.12} {w * 0.45},{h * 0.02} {w * 0.72},"
         f"{h * 0.08} C{w * 0.98},{h * 0.14} {w * 0.99},{h * 0.52} {w * 0.86},{h * 0.74} "
         f"C{w * 0.76},{h * 0.9} {w * 0.6},{h * 0.78} {w * 0.5},{h * 0.9} C{w * 0.38},"
         f"{h * 1.0} {w * 0.18},{h * 0.9} {w * 0.12},{h * 0.5} Z")
    b = path(d, "#e8b985", W_L)
    b += path(d, "none", 0)
    b += ellipse(w * 0.74, h * 0.62, 26, 20, P["woodDark"], W_M)  # thumb hole
    b += line(f"M{w * 0.2},{h * 0.3} Q{w * 0.4},{h * 0.12} {w * 0.66},{h * 0.14}", "#ffffff",
              8, 'opacity="0.4"')
    for (x, y), (_, _, c, _) in zip([(0.84, 0.34), (0.22, 0.66), (0.36, 0.8)], POTS):
        b += path(blob(w * x, h * y, 20, 3), c, W_S)
    return svg(w, h, b)


def blob(cx, cy, r, seed):
    return R.blob_path(cx, cy, r, 7, 0.18, seed, 0.8)


def palette_paint(w=230, h=150):
    """The paint in the middle of the palette, drawn white: the palette tints it."""
    b = path(blob(w / 2, h / 2, w * 0.44, 21), "#ffffff", W_M)
    b += ellipse(w * 0.36, h * 0.36, 34, 12, "#ffffff", 0, 'opacity="0.9"')
    b += ellipse(w * 0.36, h * 0.36, 30, 9, "#000000", 0, 'opacity="0.06"')
    return svg(w, h, b)


def mark(kind, cx, cy, s, fill):
    if kind == "heart":
        return SH.heart(cx, cy, s, fill)
    if kind == "drop":
        return SH.drop(cx, cy, s, fill)
    return f'<polygon points="{A.star_points(cx, cy + 1, s * 1.25, s * 0.55)}" {A.st(fill, W_S)}/>'


def pot(paint, kind, w=140, h=160):
    """A tin of paint, lid off, its paint running over the rim and its colour's mark on the
    label."""
    b = ellipse(w / 2, h - 10, 58, 9, OUT, 0, 'opacity="0.15"')
    body = f"M14,40 L{w - 14},40 L{w - 20},{h - 14} Q{w / 2},{h - 2} 20,{h - 14} Z"
    b += path(body, P["grey"], W_L)
    b += path(f"M24,60 L{w - 24},60 L{w - 27},{h - 36} L27,{h - 36} Z", "#ffffff", W_S)
    b += mark(kind, w / 2, (60 + h - 36) / 2 + 2, 22, paint)
    b += line(f"M20,48 L22,{h - 20}", "#ffffff", 6, 'opacity="0.5"')
    b += ellipse(w / 2, 40, w / 2 - 14, 14, P["greyDark"], W_M)
    b += ellipse(w / 2, 40, w / 2 - 22, 9, paint, 0)
    drip = (f"M{w * 0.3},36 Q{w * 0.3},64 {w * 0.36},66 Q{w * 0.42},64 {w * 0.42},44 "
            f"Q{w * 0.5},52 {w * 0.58},44 Q{w * 0.6},82 {w * 0.66},82 Q{w * 0.72},80 "
            f"{w * 0.72},36 Z")
    b += path(drip, paint, W_S)
    b += ellipse(w * 0.4, 36, 14, 4, "#ffffff", 0, 'opacity="0.6"')
    # the handle
    b += line(f"M16,44 Q{w / 2},-12 {w - 16},44", OUT, 6)
    return svg(w, h, b)


def brush_tip(w=100, h=100):
    """The bristles, drawn white: the brush tints them with its paint. The flat top meets
    the ferrule of the handle."""
    d = (f"M14,0 L{w - 14},0 L{w - 10},{h * 0.55} Q{w - 12},{h * 0.85} {w / 2 + 6},{h - 6} "
         f"Q{w / 2},{h} {w / 2 - 6},{h - 6} Q12,{h * 0.85} 10,{h * 0.55} Z")
    b = path(d, "#ffffff", W_M)
    for x in (w * 0.32, w * 0.5, w * 0.68):
        b += line(f"M{x:.0f},6 L{x:.0f},{h * 0.7:.0f}", "#e8e4ee", 4)
    return svg(w, h, b)


def brush_handle(w=70, h=230):
    """The handle and the metal ferrule at its foot."""
    b = path(f"M{w / 2 - 16},20 Q{w / 2},0 {w / 2 + 16},20 L{w / 2 + 12},{h - 80} "
             f"L{w / 2 - 12},{h - 80} Z", P["red"], W_M)
    b += line(f"M{w / 2 - 6},26 L{w / 2 - 5},{h - 90}", "#ffffff", 5, 'opacity="0.45"')
    b += rect(w / 2 - 30, h - 86, 60, 84, 10, P["grey"], W_M)
    b += line(f"M{w / 2 - 30},{h - 56} L{w / 2 + 30},{h - 56}", P["greyDark"], 4)
    b += rect(w / 2 - 22, h - 80, 10, 70, 5, "#ffffff", 0, 'opacity="0.6"')
    return svg(w, h, b)


def restart_button(size=150):
    r = size / 2
    defs = lin("rbG", P["green"], P["greenDark"])
    b = circle(r, r + 5, r - 8, P["greenDark"], W_L) + circle(r, r - 1, r - 8, "url(#rbG)", W_L)
    b += ellipse(r, r - r * 0.45, r * 0.5, r * 0.18, "#ffffff", 0, 'opacity="0.3"')
    rr = r * 0.42
    a0, a1 = math.radians(-60), math.radians(230)
    x0, y0 = r + rr * math.cos(a0), r - 1 + rr * math.sin(a0)
    x1, y1 = r + rr * math.cos(a1), r - 1 + rr * math.sin(a1)
    arc = f"M{x0:.1f},{y0:.1f} A{rr:.1f},{rr:.1f} 0 1 1 {x1:.1f},{y1:.1f}"
    b += line(arc, OUT, 24) + line(arc, "#ffffff", 12)
    head = f"M{x0 - 22:.1f},{y0 - 4:.1f} L{x0 + 6:.1f},{y0 - 6:.1f} L{x0 + 2:.1f},{y0 + 22:.1f} Z"
    b += path(head, "#ffffff", W_M)
    return svg(size, size, b, defs)


def clean_button(size=130):
    """Washes the palette: a round blue button with a drop of water and a sparkle."""
    r = size / 2
    defs = lin("cbG", P["blue"], P["blueDark"])
    b = circle(r, r + 5, r - 8, P["blueDark"], W_L) + circle(r, r - 1, r - 8, "url(#cbG)", W_L)
    b += ellipse(r, r - r * 0.45, r * 0.5, r * 0.18, "#ffffff", 0, 'opacity="0.3"')
    drop = (f"M{r - 4},{r - 36} Q{r + 24},{r - 2} {r + 20},{r + 14} Q{r + 14},{r + 34} "
            f"{r - 4},{r + 34} Q{r - 22},{r + 34} {r - 28},{r + 14} Q{r - 32},{r - 2} "
            f"{r - 4},{r - 36} Z")
    b += path(drop, "#ffffff", W_M)
    b += ellipse(r - 12, r + 10, 5, 9, P["blue"], 0, 'opacity="0.5"')
    b += A.sparkle(r + 28, r - 26, 14, "#ffffff")
    return svg(size, size, b, defs)


def main():
    save("bg_garden.svg", garden())
    save("blueprint.svg", blueprint())
    for kind, draw in DRAW.items():
        size = next(p[2] for p in PARTS if p[1] == kind)
        save(f"part_{kind}.svg", draw(*size))
        save(f"plan_{kind}.svg", outline_of(kind, *size))
    save("palette.svg", palette_board())
    save("palette_paint.svg", palette_paint())
    for name, _, paint, kind in POTS:
        save(f"pot_{name.lower()}.svg", pot(paint, kind))
    save("brush_tip.svg", brush_tip())
    save("brush_handle.svg", brush_handle())
    save("restart.svg", restart_button())
    save("clean.svg", clean_button())


if __name__ == "__main__":
    main()
