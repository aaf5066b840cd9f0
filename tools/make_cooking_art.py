#!/usr/bin/env python3
"""Draws the cooking game's art as flat vector SVG under assets/sprites/cooking/ and its
animation controllers under assets/animations/cooking/: the warm kitchen counter, the
twenty ingredients (each plainly itself), their pouring frames, the bowl at every stage
of every dish, the eight finished dishes, the oven and the stove with their glow and
flames, the two pans, the mixer, the clock and the recipe book of the chooser.

The run-time names the game loads ("Kaplar/un", "mikro/1", "tereyag", "Waffle/3",
"krep") are files under sprites/cooking/ (game/cooking/cooking_assets.cpp maps them).
The primitives and the palette are the shell's (tools/make_shell_art.py). The kitchen is
seen through a camera 20 world units high: 54 px to a unit on a 1080 px screen, and each
picture is drawn at that on-screen size.

    python3 tools/make_cooking_art.py [ASSETS_DIR]
"""
import json
import math
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import make_shell_art as A  # noqa: E402
import make_room_art as R  # noqa: E402

ROOT = sys.argv[1] if len(sys.argv) > 1 else os.path.join(
    os.path.dirname(os.path.abspath(__file__)), "..", "assets")
P, OUT = A.P, A.OUT
W_L, W_M, W_S = A.W_L, A.W_M, A.W_S
svg, lin = A.svg, A.lin
circle, ellipse, rect, path, line = A.circle, A.ellipse, A.rect, A.path, A.line
W, H = 1920, 1080
ING = 140  # an ingredient's picture, px square

# What each ingredient adds to the bowl: the colour of its layer.
LAYER = {110: "#fbfbff", 111: "#ffd24d", 112: "#fff4e0", 113: "#ffe27a", 114: "#ffffff",
         115: "#ffe9a0", 116: "#c9925a", 117: "#ff7b6b", 118: "#7a4a2a", 119: "#f6f1e4",
         120: "#eef2f7", 121: "#8fd16a", 122: "#6fbf5a", 123: "#ff9f5a", 124: "#d9b27a",
         125: "#b5443a", 126: "#4a4048", 127: "#f3d9a0", 128: "#e0433a", 129: "#ef5a45"}
# The recipes, in the order of play (the scene writes the same lists).
RECIPES = [[113, 110, 111, 112, 114, 116], [110, 115, 111, 114, 112, 117],
           [113, 110, 111, 114, 112, 118], [110, 119, 114, 116], [110, 111, 112, 120, 113],
           [113, 123, 121, 122, 128, 120, 126], [111, 115, 125], [113, 127, 124, 129, 120]]
DISHES = ["Waffle", "ElmaliKek", "CikoKek", "Sutlac", "Krep", "Corba", "Yumurta", "Pilav"]
# The mixture once stirred.
MIXED = ["#f4c46a", "#f0c27a", "#8a5232", "#fbf3e2", "#f8e7b0", "#f28a3c", "#ffd84d",
         "#e0a45a"]


def save(rel, text):
    p = os.path.join(ROOT, "sprites", "cooking", rel)
    os.makedirs(os.path.dirname(p), exist_ok=True)
    with open(p, "w") as f:
        f.write(text)


def controller(rel, data):
    p = os.path.join(ROOT, "animations", "cooking", rel)
    os.makedirs(os.path.dirname(p), exist_ok=True)
    with open(p, "w") as f:
        json.dump(data, f, indent=1)
        f.write("\n")


def sp(rel):
    return f"sprites/cooking/{rel}.svg"


def pour_controller(rel, idle, frames, fps=4):
    """Answers the trigger "play" at once: the pour frames, then back to rest."""
    controller(rel, {
        "default": "Idle",
        "states": [{"name": "Idle", "frames": [sp(idle)], "fps": 1, "loop": True},
                   {"name": "Pour", "frames": [sp(f) for f in frames], "fps": fps,
                    "loop": False, "next": "Idle"}],
        "transitions": [{"from": "*", "trigger": "play", "to": "Pour"}]})


def loop_controller(rel, frames, fps=4):
    controller(rel, {"default": "On", "states": [
        {"name": "On", "frames": [sp(f) for f in frames], "fps": fps, "loop": True}],
        "transitions": []})


def gloss(x, y, w, h, r, o=0.35):
    return rect(x, y, w, h, r, "#ffffff", 0, f'opacity="{o}"')


def g(body, transform):
    return f'<g transform="{transform}">{body}</g>'


# --- containers ----------------------------------------------------------------------------

def bottle(body, cap, label, emblem, tall=True):
    s = ING
    top = 18 if tall else 44
    b = rect(56, top, 28, 22, 6, cap, W_M)
    b += path(f"M52,{top + 20} L88,{top + 20} Q90,{top + 40} 110,{top + 52} L112,128 "
              f"Q112,136 104,136 L36,136 Q28,136 28,128 L30,{top + 52} Q50,{top + 40} "
              f"52,{top + 20} Z", body, W_L)
    b += rect(34, 78, 72, 40, 10, label, W_M) + emblem
    b += gloss(38, top + 50, 10, 60, 5, 0.5)
    return svg(s, s, b)


def milk():
    emblem = path("M70,84 Q82,98 82,104 Q82,114 70,114 Q58,114 58,104 Q58,98 70,84 Z",
                  P["blue"], W_S)
    return bottle("#ffffff", P["blue"], "#dff4fd", emblem)


def oil():
    emblem = path("M70,84 Q82,98 82,104 Q82,114 70,114 Q58,114 58,104 Q58,98 70,84 Z",
                  P["yellowDark"], W_S)
    return bottle("#ffe27a", P["green"], "#ffffff", emblem)


def vanilla():
    emblem = A.flower(70, 118, "#fff1b8", 0.5)
    return bottle("#c9925a", "#6b412a", "#fff7e8", emblem, tall=False)


def shaker(body, dots, holes):
    s = ING
    b = rect(38, 20, 64, 34, 14, P["grey"], W_M)
    for x in (56, 70, 84):
        b += circle(x, 34, 4, holes, 0)
    b += rect(32, 50, 76, 86, 18, body, W_L) + gloss(40, 58, 12, 64, 6, 0.5)
    b += dots
    return svg(s, s, b)


def salt():
    return shaker("#ffffff", "".join(circle(56 + 14 * (i % 3), 80 + 16 * (i // 3), 4,
                                            P["grey"], 0) for i in range(9)), OUT)


def pepper():
    return shaker("#5d5a68", "".join(circle(56 + 14 * (i % 3), 80 + 16 * (i // 3), 4, OUT, 0)
                                     for i in range(9)), OUT)


def jar(fill, lid, bits, label=None):
    s = ING
    b = rect(30, 22, 80, 24, 10, lid, W_M)
    b += rect(24, 42, 92, 94, 22, "#e9f7fb", W_L)
    b += rect(32, 62, 76, 68, 16, fill, 0)
    b += bits
    if label:
        b += label
    b += gloss(32, 50, 12, 70, 6, 0.6)
    return svg(s, s, b)


def sugar():
    cubes = "".join(rect(38 + 24 * (i % 3), 70 + 22 * (i // 3), 20, 18, 4, "#ffffff", W_S)
                    for i in range(6))
    return jar("#f3f0ff", P["pink"], cubes)


def salca():
    tomato = circle(70, 96, 20, P["red"], W_M) + path("M62,76 L70,82 L78,76 L74,86 L66,86 Z",
                                                      P["green"], W_S)
    return jar("#e0433a", P["red"], "", rect(36, 70, 68, 54, 12, "#fff7e8", W_M) + tomato)


def lentils():
    dots = "".join(circle(42 + 12 * (i % 6), 72 + 12 * (i // 6), 5, "#ff9f5a", W_S)
                   for i in range(24))
    return jar("#ffc08a", P["orange"], dots)


def bulgur():
    dots = "".join(ellipse(42 + 12 * (i % 6), 72 + 12 * (i // 6), 5, 3, "#c8975a", 0)
                   for i in range(24))
    return jar("#e9c98e", P["wood"], dots)


def bag(color, dark, emblem):
    s = ING
    b = path("M30,40 L110,40 L118,132 Q118,138 110,138 L30,138 Q22,138 22,132 Z", color, W_L)
    b += path("M30,40 L40,18 L100,18 L110,40 Z", dark, W_M)
    b += line("M44,24 L96,24", OUT, 3)
    b += emblem + gloss(30, 50, 10, 70, 5, 0.4)
    return svg(s, s, b)


def flour():
    wheat = line("M70,126 L70,70", P["yellowDark"], 5)
    for i in range(4):
        y = 76 + i * 12
        wheat += ellipse(62, y, 8, 5, P["yellowDark"], W_S) + ellipse(78, y, 8, 5,
                                                                      P["yellowDark"], W_S)
    return bag("#fffdf6", P["blue"], wheat)


def rice():
    grains = "".join(ellipse(46 + 16 * (i % 4), 78 + 14 * (i // 4), 6, 3.5, "#ffffff", W_S)
                     for i in range(12))
    return bag("#9fdcc9", P["tealDark"], grains)


def vermicelli():
    bits = "".join(line(f"M{44 + 14 * (i % 4)},{78 + 16 * (i // 4)} l10,6", "#e8b55a", 5)
                   for i in range(12))
    return bag("#ffe5a8", P["orange"], rect(36, 70, 68, 56, 10, "#fff7e8", W_S) + bits)


def choco_chips():
    chips = "".join(path(f"M{48 + 16 * (i % 3)},{96 + 14 * (i // 3)} l7,-12 l7,12 Z",
                         "#6b3d22", W_S) for i in range(6))
    return bag("#c47a4a", "#8a4f2c", rect(36, 66, 68, 60, 10, "#fff1d6", W_S) + chips)


def eggs(cracked=0):
    """A carton of eggs; `cracked` 1 or 2 draws the pouring frames."""
    s = ING
    b = rect(14, 86, 112, 44, 12, "#d9b886", W_L)
    if cracked == 0:
        for x in (38, 70, 102):
            b += ellipse(x, 76, 16, 22, "#fff7e8", W_M) + ellipse(x - 5, 68, 4, 7, "#ffffff", 0)
    else:
        b += ellipse(38, 76, 16, 22, "#fff7e8", W_M) + ellipse(102, 76, 16, 22, "#fff7e8", W_M)
        y = 40 if cracked == 1 else 26
        b += path(f"M54,{y} L70,{y - 14} L86,{y} L78,{y - 6} L70,{y + 2} L62,{y - 6} Z",
                  "#fff7e8", W_M)
        b += ellipse(70, y + 26 + 16 * (cracked - 1), 10, 12, P["yellow"], W_S)
    for x in (30, 62, 94):
        b += rect(x - 10, 100, 20, 24, 6, "#c4a06c", 0)
    return svg(s, s, b)


def butter(full=True):
    s = ING
    b = ellipse(70, 112, 60, 20, "#dff4fd", W_L)
    w = 80 if full else 46
    b += path(f"M{70 - w / 2},{104} L{70 - w / 2 + 8},{66} L{70 + w / 2 + 8},{66} "
              f"L{70 + w / 2},{104} Z", "#ffe9a0", W_M)
    b += path(f"M{70 - w / 2 + 8},{66} L{70 - w / 2 + 16},{56} L{70 + w / 2 + 16},{56} "
              f"L{70 + w / 2 + 8},{66} Z", "#fff4c4", W_M)
    return svg(s, s, b)


def apple():
    s = ING
    b = path("M70,44 Q40,26 26,58 Q14,96 44,126 Q58,138 70,128 Q82,138 96,126 Q126,96 114,58 "
             "Q100,26 70,44 Z", P["red"], W_L)
    b += line("M70,46 Q72,28 80,18", P["woodDark"], 7)
    b += path("M78,30 Q100,14 112,30 Q96,42 78,30 Z", P["green"], W_M)
    b += ellipse(48, 70, 10, 16, "#ffffff", 0, 'opacity="0.4"')
    return svg(s, s, b)


def celery():
    s = ING
    b = ""
    for dx, turn in [(-18, -8), (0, 0), (18, 8)]:
        b += g(rect(60 + dx, 40, 20, 96, 10, "#b8e08a", W_M) + line(
            f"M{70 + dx},{46} L{70 + dx},{130}", "#8fc461", 4), f"rotate({turn} 70 130)")
    for x, y in [(44, 34), (70, 22), (96, 34), (58, 30), (84, 28)]:
        b += circle(x, y, 14, P["green"], W_M)
    return svg(s, s, b)


def courgette():
    s = ING
    b = g(rect(20, 54, 104, 38, 19, "#5aa84a", W_L) + line("M34,66 L110,66", "#8fd16a", 5) +
          line("M34,80 L110,80", "#3f8a38", 4) + rect(114, 64, 18, 18, 6, "#8fd16a", W_M),
          "rotate(-20 70 73)")
    return svg(s, s, b)


def sucuk():
    s = ING
    b = path("M30,110 Q20,40 70,30 Q120,40 110,110", "none", 0)
    b += line("M32,112 Q18,40 70,32 Q122,40 108,112", OUT, 34)
    b += line("M32,112 Q18,40 70,32 Q122,40 108,112", "#b5443a", 24)
    for x, y in [(36, 80), (56, 46), (86, 44), (104, 76)]:
        b += circle(x, y, 3, "#ffd9bd", 0)
    b += line("M30,118 L24,130 M110,118 L116,130", OUT, 4)
    return svg(s, s, b)


def puree():
    s = ING
    b = rect(28, 34, 84, 100, 14, P["grey"], W_L)
    b += rect(28, 56, 84, 58, 0, "#ffffff", W_M)
    b += circle(70, 84, 20, P["red"], W_M) + path("M62,64 L70,70 L78,64 L74,72 L66,72 Z",
                                                  P["green"], W_S)
    b += ellipse(70, 34, 42, 8, P["greyDark"], W_M)
    return svg(s, s, b)


INGREDIENTS = {110: ("sut", milk), 111: ("Kaplar/yumurta", eggs), 112: ("Kaplar/un", flour),
               113: ("sivi_yag", oil), 114: ("seker", sugar), 115: ("tereyag2", butter),
               116: ("vanilya", vanilla), 117: ("elma", apple), 118: ("damla_cikolata",
                                                                      choco_chips),
               119: ("Kaplar/pirinc", rice), 120: ("tuz", salt), 121: ("kereviz", celery),
               122: ("kabak", courgette), 123: ("Kaplar/mercimek", lentils),
               124: ("Kaplar/bulgur", bulgur), 125: ("sucuk", sucuk),
               126: ("karabiber", pepper), 127: ("Kaplar/arp", vermicelli),
               128: ("salca", salca), 129: ("Kaplar/pure", puree)}
# Ingredients animated on themselves: their pouring frames.
OWN_ANIMATED = [111, 112, 119, 123, 124, 127]
# Ingredients poured through a stream child, and the stream's colour.
STREAMS = {110: "#ffffff", 113: "#ffd84d", 114: "#ffffff", 116: "#a8703e", 118: "#6b3d22",
           120: "#ffffff", 126: "#4a4048", 128: "#e0433a"}


def tipped(draw, bits_color, frame):
    """A container tipped over the bowl with its contents falling out of it."""
    base = draw()
    inner = base.split("\n", 2)[2].rsplit("\n", 2)[0]
    inner = inner.replace("<defs></defs>", "")
    angle = 40 + 25 * frame
    b = g(inner, f"rotate({angle} 70 70) scale(0.85) translate(12 12)")
    for i in range(6):
        x = 40 + (i * 17 + frame * 9) % 60
        y = 100 + (i * 23 + frame * 15) % 36
        b += circle(x, y, 5, bits_color, W_S)
    return svg(ING, ING, b)


def stream(color, frame, liquid):
    """The pour out of a bottle or shaker: a stream (liquid) or a sprinkle."""
    w, h = 60, 170
    if liquid:
        length = 80 + 45 * frame
        b = rect(w / 2 - 9, 0, 18, length, 9, color, W_M)
        b += ellipse(w / 2, length, 18, 8, color, W_S)
    else:
        b = "".join(circle(w / 2 + ((i * 13 + frame * 7) % 24) - 12,
                           10 + ((i * 37 + frame * 29) % (60 + 50 * frame)), 5, color, W_S)
                    for i in range(8 + 4 * frame))
    return svg(w, h, b)


# --- the bowl and its stages -------------------------------------------------------------------

BW, BH = 260, 180


def bowl_body(contents=""):
    b = ellipse(BW / 2, 58, 118, 30, "#d7f0f7", W_L)
    b += contents
    b += path(f"M12,58 Q20,160 {BW / 2},170 Q{BW - 20},160 {BW - 12},58 "
              f"Q{BW / 2},100 12,58 Z", P["blue"], W_L)
    b += path("M40,92 Q70,120 120,124", "none", 0)
    b += line("M34,84 Q48,132 90,146", "#ffffff", 8, 'opacity="0.45"')
    b += line("M70,120 Q130,136 190,120", P["blueDark"], 5, 'opacity="0.5"')
    return b


def bowl_stage(layers, mixed=None, extra=""):
    c = ""
    if mixed:
        c += ellipse(BW / 2, 60, 110, 26, mixed, W_M)
        c += line(f"M{BW / 2 - 60},58 Q{BW / 2 - 20},44 {BW / 2},60 Q{BW / 2 + 24},72 "
                  f"{BW / 2 + 60},56", "#ffffff", 5, 'opacity="0.55"')
    else:
        for i, col in enumerate(layers):
            dx = ((i * 37) % 90) - 45
            c += ellipse(BW / 2 + dx, 60 + (i % 2) * 4, 44 - (i % 3) * 6, 14, col, W_S)
    return svg(BW, BH, bowl_body(c + extra))


def bowl_tipped(color, frame):
    body = bowl_body(ellipse(BW / 2, 60, 104, 24, color, W_M) if frame < 2 else "")
    angle = -25 - 25 * frame
    b = g(body, f"rotate({angle} {BW / 2} 90)")
    if frame < 2:
        b += rect(34, 110, 26, 70, 12, color, W_S)
    return svg(BW, BH, b)


def stages():
    for d, (name, recipe) in enumerate(zip(DISHES, RECIPES)):
        if name == "Yumurta":
            save("Yumurta/0.svg", bowl_stage([]))
            save("Yumurta/1.svg", bowl_stage([LAYER[111]], extra=ellipse(
                BW / 2 + 20, 62, 14, 9, "#ffb02e", W_S)))
            save("Yumurta/2.svg", bowl_stage([], MIXED[d]))
            continue
        for n in range(len(recipe) + 1):
            save(f"{name}/{n}.svg", bowl_stage([LAYER[i] for i in recipe[:n]]))
        save(f"{name}/{len(recipe) + 1}.svg", bowl_stage([], MIXED[d]))


# --- pans, dishes ----------------------------------------------------------------------------

PW, PH = 300, 120


def pan(contents=""):
    b = rect(210, 50, 90, 22, 11, "#4b4a5c", W_M)
    b += ellipse(112, 62, 104, 34, "#6d6a7c", W_L)
    b += ellipse(112, 58, 88, 26, "#4b4a5c", W_M)
    b += contents
    return svg(PW, PH, b)


def egg_pan(stage):
    c = ""
    if stage >= 8:
        c += ellipse(112, 58, 50, 14, "#fff1a8", 0, 'opacity="0.9"')
    if stage >= 9:
        for x, y in [(80, 52), (112, 66), (144, 52), (100, 46), (130, 46)]:
            c += circle(x, y, 9, "#b5443a", W_S) + circle(x, y, 4, "#ffd9bd", 0)
    if stage == 10:
        c += ellipse(112, 58, 70, 20, "#fff4c0", W_S, 'opacity="0.8"')
    if stage == 11:
        c += A.path(R.blob_path(112, 58, 72, 9, 0.15, 5, 0.34), "#ffffff", W_M)
        for x, y in [(80, 52), (144, 54), (112, 66)]:
            c += circle(x, y, 9, "#b5443a", W_S) + circle(x, y, 4, "#ffd9bd", 0)
        c += circle(112, 52, 16, "#ffb02e", W_M) + circle(106, 47, 4, "#ffffff", 0)
    return pan(c)


def crepe_pan(frame):
    c = ellipse(112, 58, 80, 22, "#f8e7b0", W_S)
    c += circle(90 + frame * 30, 56, 6, "#e8c070", 0) + circle(136 - frame * 20, 62, 5,
                                                               "#e8c070", 0)
    c += line(f"M{60 + frame * 10},30 Q{56 + frame * 10},16 {64 + frame * 10},4",
              "#ffffff", 5, 'opacity="0.8"')
    return pan(c)


DW, DH = 280, 190


def plate(food):
    b = ellipse(DW / 2, 140, 130, 36, "#ffffff", W_L) + ellipse(DW / 2, 136, 96, 24,
                                                               "#eef7fb", W_S)
    return svg(DW, DH, b + food)


def waffle():
    f = rect(50, 50, 180, 100, 20, "#f2b552", W_L)
    for i in range(1, 4):
        f += line(f"M{50 + 45 * i},54 L{50 + 45 * i},146", "#c98a2e", 6)
    f += line("M54,83 L226,83 M54,116 L226,116", "#c98a2e", 6)
    f += path("M110,56 Q140,20 170,56 Z", "#ffffff", W_M)  # cream
    f += circle(140, 34, 12, P["red"], W_S)
    return plate(f)


def cake(color, dark, top):
    f = rect(56, 60, 168, 84, 18, color, W_L)
    f += path("M56,78 Q90,96 120,78 Q150,96 180,78 Q206,94 224,78 L224,66 Q224,56 214,56 "
              "L66,56 Q56,56 56,66 Z", dark, W_M)
    f += top
    return plate(f)


def elmali_kek():
    top = "".join(path(f"M{x - 14},{52} Q{x},{30} {x + 14},{52} Z", "#ffdf8a", W_S)
                  for x in (90, 140, 190))
    return cake("#eab56a", "#fff1d6", top)


def ciko_kek():
    top = "".join(circle(x, y, 6, "#4a2a16", 0) for x, y in
                  [(86, 68), (120, 72), (150, 66), (184, 72), (104, 110), (170, 112)])
    return cake("#8a5232", "#5e3420", top + circle(140, 42, 14, P["red"], W_M))


def sutlac():
    f = path("M70,70 L210,70 L196,146 Q140,160 84,146 Z", "#b9824a", W_L)
    f += ellipse(140, 70, 70, 16, "#fbf3e2", W_M)
    f += ellipse(140, 66, 40, 8, "#d08a4a", 0, 'opacity="0.7"')
    return svg(DW, DH, ellipse(DW / 2, 150, 110, 26, "#ffffff", W_L) + f)


def krep_plate():
    f = ""
    for i, y in enumerate((118, 100, 82)):
        f += ellipse(140, y, 100 - i * 6, 22, "#f8dc9a", W_M)
        f += circle(110 + i * 20, y - 4, 5, "#e0b062", 0)
    f += path("M120,70 Q140,48 160,70 Q140,80 120,70 Z", "#8a3b6a", W_M)  # jam
    return plate(f)


def soup_bowl(color, top):
    f = path("M60,76 Q66,150 140,156 Q214,150 220,76 Z", P["pink"], W_L)
    f += ellipse(140, 76, 80, 20, color, W_M) + top
    f += line("M80,40 Q74,24 84,10 M140,36 Q134,20 144,6 M196,40 Q190,24 200,10", "#ffffff",
              6, 'opacity="0.8"')
    return svg(DW, DH, ellipse(DW / 2, 150, 110, 26, "#ffffff", W_L) + f)


def corba():
    return soup_bowl("#f28a3c", circle(120, 74, 5, P["green"], 0) + circle(160, 78, 4,
                                                                            P["green"], 0))


def pilav():
    grains = "".join(ellipse(90 + (i * 23) % 100, 60 + (i * 17) % 40, 7, 4, "#e8c890", W_S)
                     for i in range(16))
    f = path("M70,110 Q70,40 140,36 Q210,40 210,110 Z", "#e0a45a", W_M) + grains
    f += path("M160,40 Q172,30 184,40 Q172,46 160,40 Z", P["green"], W_S)
    return plate(f)


# --- the cookers, the mixer ------------------------------------------------------------------

OW, OH = 380, 360


def oven(glow=0):
    b = rect(10, 10, OW - 20, OH - 20, 36, "#ffffff", W_L)
    b += rect(28, 28, OW - 56, 56, 18, P["grey"], W_M)
    for x in (80, 140):
        b += circle(x, 56, 16, P["red"], W_M) + line(f"M{x},{56} L{x},{44}", OUT, 5)
    b += rect(200, 42, 120, 28, 10, "#5d5a68", W_M)
    lit = ["#3a3548", "#ffb14e", "#ffd36e"][glow]
    b += rect(40, 104, OW - 80, 200, 26, lit, W_L)
    if glow:
        for x in (90, 190, 290):
            b += path(f"M{x - 16},290 Q{x},{262 - glow * 8} {x + 16},290 Z", "#ff7a3d", W_S)
    b += rect(70, 320, OW - 140, 18, 9, P["greyDark"], W_M)
    b += rect(30, 344, 40, 14, 6, OUT, 0) + rect(OW - 70, 344, 40, 14, 6, OUT, 0)
    return svg(OW, OH, b)


def oven_glass():
    """The oven door's glass, drawn over what bakes inside."""
    b = rect(40, 104, OW - 80, 200, 26, "#ffffff", W_L, 'fill-opacity="0.18"')
    b += line("M70,130 L130,130 M70,150 L100,150", "#ffffff", 8, 'opacity="0.6"')
    return svg(OW, OH, b)


SW, SH = 400, 330


def stove(flame=0):
    b = rect(14, 90, SW - 28, SH - 104, 30, "#ffffff", W_L)
    b += rect(6, 64, SW - 12, 44, 18, P["greyDark"], W_L)
    for x in (110, 290):
        b += ellipse(x, 70, 70, 16, "#4b4a5c", W_M)
        if flame:
            for i in range(7):
                fx = x - 54 + i * 18
                hgt = 22 + ((i + flame) % 3) * 8
                b += path(f"M{fx - 8},72 Q{fx},{72 - hgt} {fx + 8},72 Z",
                          P["blue"] if i % 2 else "#ffb14e", W_S)
    b += rect(36, 130, SW - 72, 36, 12, P["grey"], W_M)
    for x in (80, 150, 250, 320):
        b += circle(x, 148, 12, P["red"], W_S)
    b += rect(50, 186, SW - 100, 110, 20, "#e9e6f0", W_M)
    b += rect(90, 200, SW - 180, 20, 10, P["greyDark"], W_S)
    return svg(SW, SH, b)


def mixer():
    w, h = 130, 200
    b = line("M50,120 L50,176 M80,120 L80,176", P["grey"], 8)
    b += ellipse(50, 178, 12, 18, "none", 4, f'stroke="{P["greyDark"]}"').replace(
        f'stroke="{OUT}" ', "")
    b += ellipse(80, 178, 12, 18, "none", 4, f'stroke="{P["greyDark"]}"').replace(
        f'stroke="{OUT}" ', "")
    b += path("M14,60 Q14,20 60,20 L104,20 Q124,20 124,44 L124,70 Q124,96 100,100 L44,120 "
              "Q14,120 14,90 Z", P["pink"], W_L)
    b += rect(34, 40, 60, 22, 10, "#ffffff", W_S) + circle(104, 50, 9, P["yellow"], W_S)
    b += gloss(26, 30, 12, 60, 6, 0.5)
    return svg(w, h, b)


# --- the kitchen -------------------------------------------------------------------------------

def kitchen():
    defs, b = R.wall_and_floor("#fff2d2", "#ffe3b0", "#fff8e6", 700,
                               R.planks(700, "#e7b886", "#c8935f"), "ck")
    d2, wb = R.window(1160, 80, 300, 210, P["red"], "#c94a4a", "ckw")
    defs += d2
    b += wb.replace(f'fill="{P["red"]}"', 'fill="#ff9f8f"')
    b += R.tiles(700, 330, 1920, 700, 54, "#ffffff", "#fff1d6", "#f0dcb8")
    # the wall shelf the ingredients stand on
    b += rect(700, 516, 1100, 28, 12, P["wood"], W_L) + gloss(710, 520, 1080, 8, 4)
    for x in (730, 1760):
        b += path(f"M{x},544 L{x + 20},544 L{x + 20},580 Z", P["woodDark"], W_M)
    # the counter: a deep warm wooden top the bowl stands on, cupboards below
    b += rect(660, 690, 1280, 250, 24, "#f5d3a0", W_L)
    b += line("M680,742 L1920,742", "#e6b985", 5)
    b += gloss(680, 700, 1240, 14, 7, 0.45)
    b += rect(660, 930, 1280, 170, 0, "#ff9f7a", W_L)
    for x in range(690, 1920, 250):
        b += rect(x, 952, 220, 150, 20, "#ffb797", W_M)
        b += circle(x + 110, 980, 9, P["yellow"], W_S)
    # the recipe book's corner: a warm wall left of the counter
    b += rect(-20, 0, 700, 1100, 0, "#ffe8c4", 0)
    b += R.plant(560, 690, 0.8)
    return svg(W, H, b, defs)


# --- the chooser and the list ------------------------------------------------------------------

def book_page(w=760, h=860):
    b = rect(14, 24, w - 28, h - 38, 40, P["woodDark"], W_L)
    b += rect(14, 10, w - 28, h - 38, 40, "#fffaf0", W_L)
    for y in range(180, h - 60, 80):
        b += line(f"M60,{y} L{w - 60},{y}", "#f0dcb8", 4)
    b += rect(w / 2 - 120, -4 + 10, 240, 30, 12, P["pink"], W_M)
    return svg(w, h, b)


def tab(color, dark, w=330, h=120):
    b = rect(8, 14, w - 16, h - 22, 40, dark, W_L) + rect(8, 6, w - 16, h - 22, 40, color, W_L)
    b += gloss(30, 16, w - 60, 16, 8, 0.45)
    return svg(w, h, b)


def done_frame(w=330, h=290):
    b = rect(6, 6, w - 12, h - 12, 44, P["green"], W_L)
    return svg(w, h, b)


def clock_face(s=200):
    c = s / 2
    b = circle(c, c + 6, c - 10, P["woodDark"], 0) + circle(c, c, c - 12, "#ffffff", W_L)
    for i in range(12):
        a = math.radians(i * 30)
        b += circle(c + (c - 30) * math.cos(a), c + (c - 30) * math.sin(a), 5, P["coral"], 0)
    b += rect(c - 14, 2, 28, 16, 6, P["red"], W_M)
    return svg(s, s, b)


def clock_bar(w=220, h=36, fill=False):
    if fill:
        return svg(w, h, rect(4, 4, w - 8, h - 8, 14, P["orange"], 0))
    return svg(w, h, rect(2, 2, w - 4, h - 4, 16, "#fff7e8", W_M))


def icon_cake(s=90):
    b = rect(14, 40, 62, 40, 10, "#eab56a", W_M) + path("M14,50 Q30,60 45,50 Q60,60 76,50 "
                                                       "L76,44 Q76,36 68,36 L22,36 Q14,36 14,44 Z",
                                                       "#ffffff", W_S)
    b += circle(45, 26, 9, P["red"], W_S)
    return svg(s, s, b)


def icon_pot(s=90):
    b = rect(14, 36, 62, 40, 14, P["red"], W_M) + rect(8, 28, 74, 14, 7, "#c94a4a", W_S)
    b += line("M32,20 Q28,10 34,2 M56,20 Q52,10 58,2", "#ffffff", 5)
    return svg(s, s, b)


def main():
    for i, (name, draw) in INGREDIENTS.items():
        save(f"{name}.svg", draw())
    save("tereyag.svg", butter(False))
    # pouring frames and their controllers
    for i in OWN_ANIMATED:
        name, draw = INGREDIENTS[i]
        frames = []
        for f in (1, 2):
            rel = f"{name}_pour{f}"
            save(rel + ".svg", eggs(f) if i == 111 else tipped(draw, LAYER[i], f))
            frames.append(rel)
        pour_controller(f"pour_{i}.json", name, frames + [frames[1]])
    for i, colour in STREAMS.items():
        liquid = i in (110, 113, 128)
        frames = []
        for f in (1, 2):
            rel = f"stream_{i}_{f}"
            save(rel + ".svg", stream(colour, f, liquid))
            frames.append(rel)
        controller(f"stream_{i}.json", {
            "default": "Idle",
            "states": [{"name": "Idle", "frames": [sp(frames[0])], "fps": 1, "loop": True},
                       {"name": "Pour", "frames": [sp(f) for f in frames + frames], "fps": 4,
                        "loop": False, "next": "Idle"}],
            "transitions": [{"from": "*", "trigger": "play", "to": "Pour"}]})
    stages()
    # the bowl emptied into a pan (crêpe batter, whisked eggs)
    for name, colour in [("krep", "#f8e7b0"), ("yumurta", "#ffd84d")]:
        frames = []
        for f in range(3):
            rel = f"bowl_{name}_{f}"
            save(rel + ".svg", bowl_tipped(colour, f))
            frames.append(rel)
        controller(f"{name}.json", {"default": "Pour", "states": [
            {"name": "Pour", "frames": [sp(f) for f in frames], "fps": 3, "loop": False}],
            "transitions": []})
    save("pan.svg", pan())
    save("krep_1.svg", pan())
    for f in (1, 2):
        save(f"krep_pan_{f}.svg", crepe_pan(f))
    loop_controller("krep_pan.json", ["krep_pan_1", "krep_pan_2"])
    for stage in (8, 9, 10, 11):
        save(f"Yumurta/{stage}.svg", egg_pan(stage))
    dishes = {"waffle": waffle, "elmali_kek": elmali_kek, "ciko_kek": ciko_kek,
              "sutlac": sutlac, "krep": krep_plate, "corba": corba, "pilav": pilav}
    for name, draw in dishes.items():
        save(f"dish_{name}.svg", draw())
    save("dish_yumurta.svg", plate(A.path(R.blob_path(140, 96, 80, 9, 0.15, 5, 0.5),
                                          "#ffffff", W_M) + circle(140, 90, 22, "#ffb02e", W_M)
                                   + "".join(circle(x, y, 10, "#b5443a", W_S) for x, y in
                                             [(90, 100), (190, 100), (140, 126)])))
    save("mikro/1.svg", oven(0))
    save("mikro/2.svg", oven(1))
    save("mikro/3.svg", oven(2))
    loop_controller("oven.json", ["mikro/2", "mikro/3"])
    save("oven_glass.svg", oven_glass())
    save("stove.svg", stove(0))
    save("stove_on1.svg", stove(1))
    save("stove_on2.svg", stove(2))
    loop_controller("stove.json", ["stove_on1", "stove_on2"], 6)
    save("mixer.svg", mixer())
    save("bg_kitchen.svg", kitchen())
    save("book_page.svg", book_page())
    save("tab_selected.svg", tab(P["orange"], "#e0902e"))
    save("tab_default.svg", tab("#fff1d6", "#e6cfa6"))
    save("done_frame.svg", done_frame())
    save("clock.svg", clock_face())
    save("clock_bar.svg", clock_bar())
    save("clock_fill.svg", clock_bar(fill=True))
    save("icon_cake.svg", icon_cake())
    save("icon_pot.svg", icon_pot())


if __name__ == "__main__":
    main()
