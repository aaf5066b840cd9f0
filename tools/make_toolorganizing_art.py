#!/usr/bin/env python3
"""Draws the tool board's art as flat vector SVG under assets/sprites/toolorganizing/: the
workshop (wall, shelf, window on the garden, the workbench), the two pegboards, the twelve
tools (hammer, saw, screwdriver, wrench, pliers, tape measure; paint brush, trowel, paint
roller, spirit level, torch, scissors) and, for each tool, its place on the board: the
tool's own silhouette in a darker tone of the board, ringed in white, so that every
place shows which tool hangs there.

A tool and its place are drawn on the same canvas from the same shapes, so a tool that has
slid into its place covers the silhouette exactly. Tools are drawn lying down, long side
along x; the scene turns them to their angles on the board. The drawing primitives and the
palette are the shell's (tools/make_shell_art.py). 100 px = 1 world unit.

    python3 tools/make_toolorganizing_art.py [ASSETS_DIR]
"""
import math
import os
import random
import re
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import make_shell_art as A  # noqa: E402  (shared primitives and palette)
import make_toolorganizing_scene as T  # noqa: E402  (where the places are)

ROOT = sys.argv[1] if len(sys.argv) > 1 else os.path.join(
    os.path.dirname(os.path.abspath(__file__)), "..", "assets")
P, OUT = A.P, A.OUT
W_L, W_M, W_S = A.W_L, A.W_M, A.W_S
svg, lin, rect, circle, ellipse, path, line = A.svg, A.lin, A.rect, A.circle, A.ellipse, \
    A.path, A.line
W, H = 1920, 1080

# The two boards, each with the tone of its silhouettes and holes.
BOARDS = {
    1: {"face": "#f1cf9f", "edge": "#e2b57e", "hole": "#b98a5a", "place": "#c99a68"},
    2: {"face": "#b5e3d3", "edge": "#93cfbb", "hole": "#5fa58f", "place": "#7cbca7"},
}
BOARD_SIZE = (1420, 540)
METAL, METAL_DARK, METAL_LIGHT = P["grey"], P["greyDark"], "#e9e8f0"
# The free edge round each tool's shapes on its canvas (room for the outline and the ring).
TOOL_MARGIN = 14


def save(name, text):
    p = os.path.join(ROOT, "sprites", "toolorganizing", name)
    os.makedirs(os.path.dirname(p), exist_ok=True)
    with open(p, "w") as f:
        f.write(text)


def gloss(x, y, w, h, r, opacity=0.35):
    return rect(x, y, w, h, r, "#ffffff", 0, f'opacity="{opacity}"')


# --- a tool and its silhouette -------------------------------------------------------------

STYLE = re.compile(r'\s(?:fill|stroke|stroke-width|stroke-linejoin|stroke-linecap|opacity|'
                   r'fill-opacity|stroke-opacity|stroke-dasharray)="[^"]*"')


def restyle(element, style):
    return STYLE.sub("", element).replace("/>", f" {style}/>", 1)


class Tool:
    """A tool's drawing: `shape` elements make its outline (closed, filled), `detail`
    elements only decorate it. The tool is every element in order; its place on the board is
    the shapes alone, in one flat tone, ringed in white."""

    def __init__(self, w, h):
        self.w, self.h, self.parts, self.defs = w, h, [], ""

    def shape(self, *elements):
        self.parts += [(e, True) for e in elements]

    def detail(self, *elements):
        self.parts += [(e, False) for e in elements]

    def picture(self):
        return svg(self.w, self.h, "".join(e for e, _ in self.parts), self.defs)

    def place(self, tone):
        shapes = [e for e, is_shape in self.parts if is_shape]
        ring = ('fill="none" stroke="#ffffff" stroke-width="20" stroke-linecap="round" '
                'stroke-linejoin="round"')
        flat = f'fill="{tone}" stroke="{tone}" stroke-width="{W_L}" stroke-linejoin="round"'
        body = "".join(restyle(e, ring) for e in shapes)
        body += "".join(restyle(e, flat) for e in shapes)
        return svg(self.w, self.h, body)


def metal_gradient(t, id_):
    t.defs += lin(id_, METAL_LIGHT, METAL_DARK)
    return f"url(#{id_})"


# --- the first set -------------------------------------------------------------------------

def hammer():
    t = Tool(300, 140)
    t.shape(rect(18, 54, 220, 32, 16, P["wood"], W_L))
    t.detail(line("M120,62 L228,62", "#ffffff", 5, 'opacity="0.4"'))
    t.shape(rect(16, 48, 100, 44, 22, P["red"], W_L))
    for x in (42, 62, 82):
        t.detail(line(f"M{x},54 L{x},86", "#c44545", 5))
    t.detail(gloss(24, 54, 80, 10, 5))
    steel = metal_gradient(t, "hmG")
    t.shape(path("M214,40 Q184,22 152,30 Q142,34 148,42 Q176,40 206,60 Z", steel, W_L))
    t.shape(rect(200, 18, 70, 104, 16, steel, W_L))
    t.shape(rect(260, 28, 26, 84, 10, METAL_DARK, W_L))
    t.detail(gloss(210, 26, 14, 86, 7, 0.45))
    return t


def saw():
    t = Tool(340, 150)
    teeth = " ".join(f"L{x},122 L{x - 7},134" for x in range(316, 130, -14))
    blade = f"M120,24 L300,58 Q320,62 320,80 L320,122 {teeth} L120,122 Z"
    steel = metal_gradient(t, "swG")
    t.shape(path(blade, steel, W_M))
    t.detail(line("M140,40 L300,72", "#ffffff", 6, 'opacity="0.5"'))
    t.detail(circle(286, 92, 9, METAL_DARK, W_S))
    handle = ("M32,18 L118,18 Q138,18 138,38 L138,122 Q138,138 118,138 L32,138 "
              "Q14,138 14,120 L14,36 Q14,18 32,18 Z")
    t.shape(path(handle, P["orange"], W_L))
    t.detail(rect(38, 44, 66, 64, 26, "#d98a2a", W_M))
    t.detail(gloss(24, 26, 100, 10, 5))
    for y in (42, 112):
        t.detail(circle(124, y, 7, METAL, W_S))
    return t


def screwdriver():
    t = Tool(300, 110)
    steel = metal_gradient(t, "sdG")
    t.shape(rect(168, 46, 104, 18, 8, steel, W_M))
    t.shape(path("M266,42 L290,48 Q294,55 290,62 L266,68 Z", METAL_DARK, W_M))
    t.shape(rect(150, 36, 30, 38, 8, METAL, W_M))
    t.shape(rect(16, 16, 144, 78, 36, P["yellow"], W_L))
    for y in (36, 55, 74):
        t.detail(line(f"M44,{y} L136,{y}", P["yellowDark"], 7))
    t.detail(rect(16, 16, 40, 78, 30, P["coral"], W_L))
    t.detail(gloss(40, 22, 100, 10, 5))
    return t


def open_jaw(cx, cy, r, facing, half, bottom):
    """A wrench head: a disc with a slot `half` wide either side, open towards `facing`
    (degrees, y down), its floor `bottom` from the centre."""
    gap = math.degrees(math.asin(half / r))
    pts = []
    for i in range(0, 37):
        a = math.radians(facing + gap + (360 - 2 * gap) * i / 36)
        pts.append((cx + r * math.cos(a), cy + r * math.sin(a)))
    f = math.radians(facing)
    ux, uy, px, py = math.cos(f), math.sin(f), -math.sin(f), math.cos(f)
    pts.append((cx + ux * bottom - px * half, cy + uy * bottom - py * half))
    pts.append((cx + ux * bottom + px * half, cy + uy * bottom + py * half))
    return "M" + " L".join(f"{x:.1f},{y:.1f}" for x, y in pts) + " Z"


def wrench():
    t = Tool(330, 120)
    steel = metal_gradient(t, "wrG")
    t.shape(rect(70, 44, 190, 32, 16, steel, W_L))
    t.shape(path(open_jaw(64, 60, 46, 180, 17, 2), steel, W_L))
    t.shape(path(open_jaw(270, 60, 42, -20, 15, 4), steel, W_L))
    t.detail(rect(110, 52, 110, 16, 8, METAL_DARK, 0, 'opacity="0.6"'))
    t.detail(line("M90,50 L240,50", "#ffffff", 5, 'opacity="0.6"'))
    return t


def pliers():
    t = Tool(310, 150)
    steel = metal_gradient(t, "plG")
    t.shape(path("M176,56 Q240,52 292,70 Q298,75 292,80 Q240,98 176,94 Z", steel, W_L))
    t.detail(line("M206,75 L288,75", METAL_DARK, 5))
    for mirror in (False, True):
        d = "M190,62 Q120,44 34,24 Q14,20 14,40 Q16,54 32,56 Q112,70 184,86 Z"
        if mirror:
            d = re.sub(r"(\d+),(\d+)", lambda m: f"{m[1]},{150 - int(m[2])}", d)
        t.shape(path(d, P["blue"], W_L))
    t.detail(line("M40,34 Q110,50 160,62", "#ffffff", 6, 'opacity="0.45"'))
    t.detail(line("M40,116 Q110,100 160,88", "#ffffff", 6, 'opacity="0.45"'))
    t.shape(circle(190, 75, 20, METAL_DARK, W_L))
    t.detail(circle(190, 75, 7, METAL, 0))
    return t


def tape_measure():
    t = Tool(210, 170)
    t.shape(rect(150, 120, 40, 20, 4, "#fff3a8", W_M))
    t.shape(rect(184, 110, 12, 38, 4, METAL, W_M))
    t.shape(rect(100, 16, 40, 22, 8, P["red"], W_M))
    t.shape(rect(14, 26, 160, 130, 42, P["yellow"], W_L))
    t.detail(rect(14, 26, 160, 130, 42, P["yellowDark"], 0, 'opacity="0.25"'))
    t.detail(rect(22, 30, 144, 112, 38, P["yellow"], 0))
    t.detail(circle(94, 90, 40, METAL, W_M))
    t.detail(circle(94, 90, 14, METAL_DARK, W_S))
    t.detail(gloss(36, 36, 90, 12, 6))
    for x in (158, 168, 178):
        t.detail(line(f"M{x},122 L{x},{130 if x != 168 else 134}", OUT, 3))
    return t


# --- the second set ------------------------------------------------------------------------

def paint_brush():
    t = Tool(320, 110)
    t.shape(path("M16,55 Q16,34 40,36 L152,42 L152,68 L40,74 Q16,76 16,55 Z", P["wood"],
                 W_L))
    t.detail(circle(38, 55, 8, P["woodDark"], W_S))
    t.detail(line("M60,46 L146,50", "#ffffff", 5, 'opacity="0.4"'))
    t.shape(rect(148, 28, 44, 54, 8, METAL, W_L))
    for x in (162, 178):
        t.detail(line(f"M{x},32 L{x},78", METAL_DARK, 4))
    t.shape(path("M188,26 L268,20 Q302,20 306,40 L306,70 Q302,90 268,90 L188,84 Z",
                 "#f7dca0", W_L))
    t.detail(path("M252,21 L268,20 Q302,20 306,40 L306,70 Q302,90 268,90 L252,89 "
                  "Q262,55 252,21 Z", P["blue"], W_S))
    for y in (40, 55, 70):
        t.detail(line(f"M198,{y} L244,{y}", "#d9b877", 4))
    return t


def trowel():
    t = Tool(320, 130)
    t.shape(rect(16, 46, 120, 38, 19, P["green"], W_L))
    t.detail(gloss(28, 52, 90, 9, 5))
    t.shape(rect(130, 56, 44, 18, 8, METAL_DARK, W_M))
    steel = metal_gradient(t, "trG")
    t.shape(path("M168,65 Q192,18 248,20 Q290,26 308,65 Q290,104 248,110 Q192,112 168,65 Z",
                 steel, W_L))
    t.detail(line("M186,65 L296,65", METAL_DARK, 4))
    t.detail(line("M196,40 Q230,28 262,32", "#ffffff", 6, 'opacity="0.6"'))
    return t


def paint_roller():
    t = Tool(300, 170)
    t.shape(rect(16, 112, 136, 40, 20, P["orange"], W_L))
    t.detail(gloss(28, 118, 110, 9, 5))
    t.shape(rect(136, 40, 16, 90, 7, METAL, W_M))
    t.shape(rect(136, 40, 60, 16, 7, METAL, W_M))
    t.shape(rect(178, 16, 108, 66, 28, P["pink"], W_L))
    rnd = random.Random(4)
    for _ in range(14):
        t.detail(circle(rnd.uniform(192, 272), rnd.uniform(28, 70), rnd.uniform(3, 5),
                        P["pinkLight"], 0))
    t.detail(gloss(192, 24, 80, 9, 5))
    return t


def spirit_level():
    t = Tool(340, 100)
    t.shape(rect(14, 20, 312, 60, 14, P["yellow"], W_L))
    t.detail(rect(14, 20, 34, 60, 12, P["purple"], W_L))
    t.detail(rect(292, 20, 34, 60, 12, P["purple"], W_L))
    t.detail(rect(136, 30, 68, 40, 14, "#ffffff", W_M))
    t.detail(rect(144, 37, 52, 26, 12, "#c8f0a2", 0))
    t.detail(ellipse(170, 50, 11, 8, "#ffffff", W_S))
    for x in (156, 184):
        t.detail(line(f"M{x},32 L{x},68", OUT, 3))
    for x in (86, 254):
        t.detail(circle(x, 50, 13, P["yellowDark"], W_S))
    t.detail(gloss(54, 26, 76, 8, 4))
    return t


def torch():
    t = Tool(290, 130)
    t.shape(rect(18, 38, 170, 54, 22, P["blue"], W_L))
    for x in (44, 60, 76):
        t.detail(line(f"M{x},44 L{x},86", P["blueDark"], 5))
    t.shape(rect(96, 26, 40, 18, 8, P["red"], W_M))
    t.shape(path("M178,36 L236,18 Q250,16 250,30 L250,100 Q250,114 236,112 L178,94 Z",
                 P["blueDark"], W_L))
    t.shape(rect(244, 20, 30, 90, 12, "#fff7b8", W_L))
    t.detail(ellipse(258, 48, 6, 14, "#ffffff", 0))
    t.detail(gloss(96, 46, 80, 9, 5))
    return t


def scissors():
    t = Tool(310, 150)
    steel = metal_gradient(t, "scG")
    # The blades a little open, crossing at the pivot.
    t.shape(path("M140,68 L284,46 Q298,46 294,58 L148,90 Z", steel, W_L))
    t.shape(path("M140,82 L284,104 Q298,104 294,92 L148,60 Z", steel, W_L))
    t.detail(line("M170,70 L276,54", "#ffffff", 4, 'opacity="0.6"'))
    for cy, bar in ((42, "M104,44 L156,66 L150,78 L98,58 Z"),
                    (108, "M104,106 L156,84 L150,72 L98,92 Z")):
        t.shape(path(bar, P["red"], W_L))
        t.shape(ellipse(66, cy, 50, 30, P["red"], W_L))
        t.detail(ellipse(66, cy, 28, 13, "#c44545", W_M))
    t.shape(circle(150, 75, 12, METAL_DARK, W_M))
    return t


SET1 = {"hammer": hammer, "saw": saw, "screwdriver": screwdriver, "wrench": wrench,
        "pliers": pliers, "tape_measure": tape_measure}
SET2 = {"paint_brush": paint_brush, "trowel": trowel, "paint_roller": paint_roller,
        "spirit_level": spirit_level, "torch": torch, "scissors": scissors}


# --- the boards and the workshop -----------------------------------------------------------

def peg(x, y):
    """A pegboard hook whose tip is at (x, y): a round head in its hole and a short arm."""
    return (rect(x - 7, y - 26, 14, 28, 7, METAL, W_S) + circle(x, y - 30, 11, METAL_DARK, W_S)
            + circle(x - 3, y - 33, 3, "#ffffff", 0, 'opacity="0.7"'))


def board(kind):
    """A pegboard in its wooden frame, and a hook above each place of its set, just over the
    top of the tool as it hangs (the layout is the scene's)."""
    c = BOARDS[kind]
    w, h = BOARD_SIZE
    b = rect(10, 10, w - 20, h - 20, 34, P["woodDark"], W_L)
    b += rect(34, 34, w - 68, h - 68, 20, c["face"], W_M)
    b += rect(34, h - 80, w - 68, 46, 20, c["edge"], 0, 'opacity="0.6"')
    for y in range(70, h - 50, 52):
        for x in range(70, w - 50, 52):
            b += circle(x, y, 6, c["hole"], 0)
    b += gloss(40, 18, w - 80, 10, 5, 0.3)
    for x, y in [(22, 22), (w - 22, 22), (22, h - 22), (w - 22, h - 22)]:
        b += circle(x, y, 9, METAL, W_S)
    left, top = T.BOARD_AT[0] - w / 2, T.BOARD_AT[1] - h / 2
    for i, (_, _, (tw, th), angle, _) in enumerate(T.SETS[kind - 1]):
        cos, sin = abs(math.cos(math.radians(angle))), abs(math.sin(math.radians(angle)))
        half = (tw * sin + th * cos) / 2
        b += peg(T.PLACE_X[i] - left, T.PLACE_Y - top - half + TOOL_MARGIN)
    return svg(w, h, b)


def paint_can(x, y, color, s=1.0):
    w, h = 90 * s, 100 * s
    b = rect(x, y, w, h, 14 * s, METAL, W_M)
    b += rect(x, y + 26 * s, w, 50 * s, 6 * s, color, W_M)
    b += ellipse(x + w / 2, y + 4 * s, w / 2, 10 * s, METAL_DARK, W_M)
    b += path(f"M{x + 8 * s},{y + 30 * s} Q{x + 14 * s},{y + 14 * s} {x + 20 * s},"
              f"{y + 30 * s} Z", color, 0)
    return b


def workshop():
    """The wall of the workshop, a shelf of paint cans, a window on the sunny garden and the
    workbench the tools lie on."""
    defs = lin("wallG", "#ffe9c9", "#ffd9ae") + lin("benchG", "#deaa73", P["wood"])
    defs += lin("skyG", P["skyLight"], P["sky"])
    b = f'<rect x="0" y="0" width="{W}" height="{H}" fill="url(#wallG)"/>'
    for x in range(0, W, 120):
        b += f'<rect x="{x + 30}" y="0" width="50" height="700" fill="#ffffff" opacity="0.18"/>'

    # A shelf on the left with paint cans and a little plant.
    b += rect(20, 318, 210, 22, 8, P["woodDark"], W_M)
    b += paint_can(34, 220, P["red"], 0.95) + paint_can(130, 230, P["blue"], 0.85)
    b += rect(40, 460, 190, 22, 8, P["woodDark"], W_M)
    b += paint_can(52, 362, P["green"], 0.95)
    for dx, dy in [(-22, -30), (0, -44), (22, -30)]:
        b += ellipse(180 + dx, 388 + dy, 14, 26, P["green"], W_S)
    b += rect(148, 390, 64, 70, 14, P["coral"], W_M)

    # A window on the right, the garden and the sun outside.
    x, y, w, h = 1700, 150, 190, 260
    b += rect(x - 14, y - 14, w + 28, h + 28, 24, "#ffffff", W_L)
    b += rect(x, y, w, h, 12, "url(#skyG)", W_M)
    b += circle(x + 140, y + 60, 30, P["sun"], W_M)
    b += A.cloud(x + 70, y + 110, 0.4)
    b += path(f"M{x},{y + h - 70} Q{x + 90},{y + h - 110} {x + w},{y + h - 80} L{x + w},"
              f"{y + h} L{x},{y + h} Z", P["grass"], W_M)
    b += A.flower(x + 50, y + h - 40, P["pink"], 0.5) + A.flower(x + 140, y + h - 36,
                                                                 P["yellow"], 0.5)
    b += line(f"M{x + w / 2},{y} L{x + w / 2},{y + h}", "#ffffff", 12)
    b += rect(x - 26, y + h + 10, w + 52, 22, 10, "#ffffff", W_M)

    # The workbench: its top runs across the bottom of the screen.
    top = 680
    b += rect(-20, top, W + 40, H - top + 20, 0, "url(#benchG)", W_L)
    b += rect(-20, top - 10, W + 40, 34, 12, P["woodDark"], W_L)
    b += gloss(0, top - 4, W, 8, 4, 0.3)
    rnd = random.Random(12)
    for i in range(5):
        yy = top + 70 + i * 78
        b += line(f"M0,{yy} Q{W / 3},{yy + rnd.uniform(-10, 10)} {2 * W / 3},{yy} "
                  f"T{W},{yy}", P["woodDark"], 3, 'opacity="0.35"')
    for _ in range(6):
        b += ellipse(rnd.uniform(100, W - 100), rnd.uniform(top + 60, H - 30), 26, 9,
                     P["woodDark"], 0, 'opacity="0.25"')
    return svg(W, H, b, defs)


def main():
    for name, make in {**SET1, **SET2}.items():
        tool = make()
        save(f"{name}.svg", tool.picture())
        for kind, tools in ((1, SET1), (2, SET2)):
            if name in tools:
                save(f"{name}_place.svg", tool.place(BOARDS[kind]["place"]))
    for kind in BOARDS:
        save(f"board_{kind}.svg", board(kind))
    save("workshop.svg", workshop())


if __name__ == "__main__":
    main()
