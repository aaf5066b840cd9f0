#!/usr/bin/env python3
"""Writes the tool board's scene, assets/scenes/tool_organizing.json, the scripted child
who plays it to the end, tests/scripts/tool_organizing.txt, and the list of its
screenshots, tools/shots/toolorganizing.json (rendered by tools/screenshots.py).

    python3 tools/make_toolorganizing_scene.py

Layout in screen pixels of the 1920x1080 design (100 px to a world unit, y down), over the
workshop of tools/make_toolorganizing_art.py; the shared pieces (loading canvas, sound root,
congratulation, hint) come from tools/make_shell_scenes.py and tools/make_room_scenes.py.

Every tool lies on the workbench and has its outlined place on the pegboard, turned to the
angle the tool takes there. The scene holds no collider but the tools': the board's manager
picks up whatever collider is under the finger.
"""
import json
import math
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)
import make_room_scenes as R  # noqa: E402  (the hint pieces)
import make_shell_scenes as S  # noqa: E402  (shared pieces and builders)

ROOT = os.path.join(HERE, "..")
SPRITES = "sprites/toolorganizing"
SCENE = "scenes/tool_organizing.json"
SCRIPT = os.path.join(ROOT, "tests", "scripts", "tool_organizing.txt")
SHOTS = os.path.join(ROOT, "tools", "shots", "toolorganizing.json")

HINT_KEY = "ToolsHint0"
HINT = "Her aleti panodaki yerine as!"

BOARD_AT = (960, 372)
# Six places in a row on each board, at the board's height.
PLACE_X = [410, 630, 850, 1070, 1290, 1510]
PLACE_Y = 375
# Where the tools lie on the bench, in two rows of three.
BENCH = [(390, 800), (960, 795), (1530, 805), (400, 968), (975, 962), (1540, 970)]

# The two sets: object name, sprite, size in pixels (as drawn), the angle it hangs at on the
# board, and where on the bench it lies (an index into BENCH).
SETS = [
    [("Cekic", "hammer", (300, 140), 90, 0),
     ("Testere", "saw", (340, 150), -90, 4),
     ("Tornavida", "screwdriver", (300, 110), -90, 2),
     ("Anahtar", "wrench", (330, 120), 90, 3),
     ("Pense", "pliers", (310, 150), 90, 1),
     ("Metre", "tape_measure", (210, 170), 0, 5)],
    [("Firca", "paint_brush", (320, 110), -90, 1),
     ("Mala", "trowel", (320, 130), -90, 3),
     ("Rulo", "paint_roller", (300, 170), -90, 5),
     ("SuTerazisi", "spirit_level", (340, 100), 90, 0),
     ("Fener", "torch", (290, 130), 90, 4),
     ("Makas", "scissors", (310, 150), -90, 2)],
]


def world(px, py):
    return [round((px - 960) / 100, 3), round((540 - py) / 100, 3)]


def sprite(name, order):
    return {"type": "SpriteRenderer", "sprite": f"{SPRITES}/{name}.svg", "sortingOrder": order}


def board(n, tools):
    """A pegboard with the outlined place of each tool of its set."""
    bx, by = world(*BOARD_AT)
    places = []
    for i, (name, art, _, angle, _) in enumerate(tools):
        wx, wy = world(PLACE_X[i], PLACE_Y)
        places.append(S.obj(f"{name}Yeri", (round(wx - bx, 3), round(wy - by, 3)),
                            [sprite(f"{art}_place", -40),
                             {"type": "SocketObject", "socketNo": i}], rotation=angle))
    return S.obj(f"Board{n}", (bx, by), [sprite(f"board_{n}", -50)], places,
                 active=None if n == 1 else False)


# A tool is taken by a box a finger wide (140 px) however thin the tool is drawn.
LEAST = 140


def collider_size(w, h):
    return max(w, LEAST), max(h, LEAST)


def tool_set(n, tools):
    children = []
    for i, (name, art, (w, h), angle, slot) in enumerate(tools):
        cw, ch = collider_size(w, h)
        children.append(S.obj(name, world(*BENCH[slot]), [
            sprite(art, 0),
            {"type": "BoxCollider2D", "size": [cw / 100, ch / 100]},
            {"type": "toolTargetScript", "targetPosition": f"Board{n}/{name}Yeri",
             "targetRotation": [0, 0, angle]},
            {"type": "ToolObject", "toolNo": (n - 1) * 6 + i},
        ]))
    return S.obj(f"Tools{n}", (0, 0), children=children, active=None if n == 1 else False)


def manager():
    first, _, _, _, _ = SETS[0][0]
    hint = {"Target": f"Tools1/{first}", "DragTarget": f"Board1/{first}Yeri", "Message": HINT,
            "LocalPath": HINT_KEY, "tutorialType": 1}
    return S.obj("Manager", (0, 0), [
        {"type": "ToolManager", "toolSet1": "Tools1", "toolSet2": "Tools2",
         "toolTargets1": "Board1", "toolTargets2": "Board2",
         "loadingCanvas": "LoadingCanvas/Loading", "soundManager": "SoundRoot",
         "maincanvas": "TebriklerCanvas", "tebrikler": "TebriklerCanvas/Tebrikler"},
        {"type": "TutorialManager", "tutorials": [hint], "tutorialIndicator": "HintHand",
         "TutorialPanel": "HintCanvas/Hint", "TutorialText": "HintCanvas/Hint/Text",
         "lerpingTime": 1.4}])


def hint_pieces():
    """The shared hint bubble and hand; the bubble's speaker asks the hint controller on the
    manager's own object to say the hint again."""
    pieces = R.hint_pieces()
    hint = pieces["HintCanvas"]["children"][0]
    speaker = next(c for c in hint["children"] if c["name"] == "Speaker")
    hint["children"][hint["children"].index(speaker)] = R.speaker_button("Manager",
                                                                         speaker["position"])
    return pieces


def scene():
    templates = {"LoadingCanvas": S.loading_canvas(), "TebriklerCanvas": S.tebrikler_canvas(),
                 **hint_pieces()}
    back = S.back_button([("Manager", "BackToMenu", None)])
    objects = [
        S.main_camera(),
        S.obj("Atolye", (0, 0), [sprite("workshop", -100)]),
        board(1, SETS[0]), board(2, SETS[1]),
        tool_set(1, SETS[0]), tool_set(2, SETS[1]),
        {"template": "HintHand"},
        S.obj("BoardCanvas", (0, 0), [{"type": "Canvas", "sortingOrder": 10},
                                      S.rect(1920, 1080)], [back]),
        {"template": "HintCanvas"}, {"template": "TebriklerCanvas"},
        S.grown_ups_canvas(in_game=True),
        {"template": "LoadingCanvas"},
        # 0 a tool hung on its place, 1 the soft glide home of one let go elsewhere.
        S.sound_root(["sounds/toolorganizing/click.wav", "sounds/common/oops.wav"]),
        manager(),
        S.nudge([HINT], tutorial="Manager"),
    ]
    return {"name": "ToolOrganizing", "templates": templates, "objects": objects}


def check_layout():
    """Tools on the bench must not overlap (a press would find either), nor may a tool on its
    place reach over the next place or off the board."""
    for tools in SETS:
        slots = sorted(t[4] for t in tools)
        assert slots == list(range(6)), slots
        boxes = []
        for name, _, size, angle, slot in tools:
            x, y = BENCH[slot]
            w, h = collider_size(*size)
            boxes.append((name, x - w / 2, y - h / 2, x + w / 2, y + h / 2))
            assert 0 < x - w / 2 and x + w / 2 < 1920 and y + h / 2 < 1080, name
        for i, a in enumerate(boxes):
            for b in boxes[i + 1:]:
                assert a[3] <= b[1] or b[3] <= a[1] or a[4] <= b[2] or b[4] <= a[2], (a, b)
        for i, (name, _, (w, h), angle, _) in enumerate(tools):
            c, s = abs(math.cos(math.radians(angle))), abs(math.sin(math.radians(angle)))
            half_w, half_h = (w * c + h * s) / 2, (w * s + h * c) / 2
            assert half_w < 110, (name, "wider than its place")
            top, bottom = BOARD_AT[1] - 270 + 30, BOARD_AT[1] + 270 - 30
            assert top < PLACE_Y - half_h and PLACE_Y + half_h < bottom, (name, "off the board")


# --- the scripted child -----------------------------------------------------------------

# Frames: a drag takes a press, eight moves and a let-go; a tool that goes home takes 2 s.
DRAG_MOVES = 8
RETURN_FRAMES = 130
# A placed tool's check comes 4 s later; the board changes then.
SWITCH_FRAMES = 260
# After the last check: 1 s, the 3 s congratulation and the 2 s loading bar.
ENDING_FRAMES = 380


def drag(lines, frame, name, to, miss=(0, 0)):
    """Drags tool `name` from the bench to the place `to` (screen pixels), along a straight
    line, and lets go `miss` pixels from it. Moves are offsets from the place, y up."""
    slot = next(t[4] for tools in SETS for t in tools if t[0] == name)
    fx, fy = BENCH[slot]
    lines.append(f"{frame} down @{name}")
    for k in range(1, DRAG_MOVES + 1):
        f = 1 - k / DRAG_MOVES
        dx = round((fx - to[0]) * f + miss[0])
        dy = round(-(fy - to[1]) * f + miss[1])
        lines.append(f"{frame + k} move @{name}Yeri {dx:+d} {dy:+d}")
    frame += DRAG_MOVES + 1
    lines.append(f"{frame} up @{name}Yeri {miss[0]:+d} {miss[1]:+d}")
    return frame


def script():
    """The scripted child, and the frames of its telling moments: when it first lets go of
    a tool on the second board, and when the last check of that board comes."""
    lines = ["# The tool board played to the end by a scripted child: the hammer first let go",
             "# too far from its place (it goes home), then every tool of both sets dragged",
             "# from the bench onto its outline. Written by tools/make_toolorganizing_scene.py.",
             ""]
    frame, moments = 30, {}
    first = SETS[0][0][0]
    lines.append("# too far from its place: back to the bench")
    frame = drag(lines, frame, first, (PLACE_X[0], PLACE_Y), miss=(0, -180)) + RETURN_FRAMES
    for n, tools in enumerate(SETS):
        lines.append(f"# set {n + 1}")
        for i, (name, *_rest) in enumerate(tools):
            frame = drag(lines, frame, name, (PLACE_X[i], PLACE_Y), miss=(20, -14))
            moments.setdefault(f"set{n + 1}", frame)
            frame += 12
        if n == 0:
            lines.append("# the board changes 4 s after the sixth tool")
            frame += SWITCH_FRAMES
    # The second board is hung faster than its checks come: the first tool's check, 4 s
    # after it was hung, already finds six, and 1 s later the congratulation shows.
    moments["congratulation"] = moments["set2"] + 300
    lines.append("# 4 s, 1 s, the congratulation and the loading bar: the father's panel")
    frame += SWITCH_FRAMES + ENDING_FRAMES
    lines.append(f"{frame} move @Aletler")
    lines.append(f"{frame + 2} quit")
    return "\n".join(lines) + "\n", frame + 2, moments


def shots(moments):
    """The screenshots of tools/shots/toolorganizing.json: the board at start with its hint,
    half full with a fourth tool on its way, the second board being filled, and the
    congratulation. The half-full board has a short child of its own."""
    half = []
    frame = 30
    for i, (name, *_rest) in enumerate(SETS[0][:3]):
        frame = drag(half, frame, name, (PLACE_X[i], PLACE_Y), miss=(16, -10)) + 10
    # The fourth tool half way up, still lying as it lay on the bench.
    carry = []
    drag(carry, 200, SETS[0][3][0], (PLACE_X[3], PLACE_Y))
    half += carry[:1 + DRAG_MOVES // 2]
    script_path = os.path.relpath(SCRIPT, ROOT)
    return {"shots": [
        {"name": "toolorganizing_start", "scene": 6, "frames": 50, "seed": 1, "lines": []},
        {"name": "toolorganizing_half_full", "scene": 6, "frames": 206, "seed": 1,
         "lines": half},
        {"name": "toolorganizing_second_board", "scene": 6, "frames": moments["set2"] + 60,
         "seed": 1, "input": script_path},
        {"name": "toolorganizing_congratulation", "scene": 6,
         "frames": moments["congratulation"] + 40, "seed": 1, "input": script_path},
    ]}


def main():
    check_layout()
    S.write(SCENE, scene())
    text, frames, moments = script()
    with open(SCRIPT, "w", encoding="utf-8") as f:
        f.write(text)
    print(os.path.relpath(SCRIPT), f"({frames} frames)")
    os.makedirs(os.path.dirname(SHOTS), exist_ok=True)
    with open(SHOTS, "w", encoding="utf-8") as f:
        json.dump(shots(moments), f, indent=1, ensure_ascii=False)
        f.write("\n")
    print(os.path.relpath(SHOTS))


if __name__ == "__main__":
    main()
