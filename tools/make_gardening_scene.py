#!/usr/bin/env python3
"""Writes the gardening scene, assets/scenes/gardening.json, the growth animations of the
four flowers (assets/Animators/1.json to 4.json, loaded by the game as "Animators/<kind>")
and of the scissors (assets/animations/gardening_scissors.json), and the scripted child who
gardens to the end, tests/scripts/gardening.txt.

    python3 tools/make_gardening_scene.py [GAME_BINARY]   # default: build/evcilik

The layout is in screen pixels of the 1920x1080 design (100 px to a world unit), over the
background of tools/make_gardening_art.py; the shared pieces (loading canvas, sound root,
congratulation, hint bubble and hand) come from tools/make_shell_scenes.py and
tools/make_room_scenes.py.

The child gardens in rounds: dig every slot, sow every slot, water every slot, then cut
each flower once it has grown. Which kinds come up depends on the game's random numbers,
so the script is played on a fixed seed (SEED), and the game binary is asked how many
flowers that seed needs before every kind has three: the script stops at that cut.
"""
import json
import math
import os
import subprocess
import sys
import tempfile

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)
import make_shell_scenes as S  # noqa: E402  (shared pieces and builders)
import make_room_scenes as RS  # noqa: E402  (the hint bubble and hand)

ROOT = os.path.normpath(os.path.join(HERE, ".."))
SPRITES = "sprites/gardening"
INDEX = 4
SEED = 4
HINT_KEY = "GardeningHint0"
HINT = "Küreği al, toprağı kaz!"
# What the nudge says with each tool, in the tools' order (shovel, seed bag, can, scissors).
NUDGES = [HINT, "Tohumu al, toprağa ek!", "Sulama kabını al, tohumu sula!",
          "Makası al, çiçeği kes!"]
world = RS.world

# The row of soil slots along the garden bed; where the bag and the can are held over a
# slot (its child 0), up and to the right so that they tip their seeds and water onto it.
SLOTS = [(580, 690), (850, 690), (1120, 690), (1390, 690), (1660, 690)]
POUR = (1.45, 1.75)
# The tools on the mat: name, manager field, type, picture, screen position, scale,
# collider size and offset (the picture's units), the effect child (picture, local place,
# turn) or None.
TOOLS = [
    ("Kurek", "kurek", 1, "shovel.svg", (560, 935), 0.85, (1.6, 2.9), (0, 0), None),
    ("Tohum", "tohum", 2, "seed_bag.svg", (880, 930), 0.9, (1.9, 2.3), (0, -0.05),
     ("seeds_falling.svg", (-1.15, 1.05), -70)),
    ("Su", "su", 3, "watering_can.svg", (1240, 940), 0.9, (2.9, 1.8), (0, -0.1),
     ("water_pour.svg", (-1.6, -0.05), -30)),
    ("Makas", "makas", 4, "scissors_open.svg", (1600, 945), 1.0, (2.6, 1.6), (0, 0), None),
]
# The counters on their board at the left, one row per kind.
BOARD = (175, 600)
COUNTER_ROWS = [390, 515, 640, 765]
SOUNDS = ["gardening/dig", "gardening/water", "gardening/finished", None, "common/wrong",
          "gardening/cut"]


def sprite(path, order, **fields):
    c = {"type": "SpriteRenderer", "sprite": path, "sortingOrder": order}
    c.update(fields)
    return c


def art(name):
    return f"{SPRITES}/{name}"


# --- animations --------------------------------------------------------------------------

GROW_SECONDS = 10
POUR_SECONDS = 1  # the growth animation starts when the can has gone


def growth(kind):
    """Sprout, young plant, bud and bloom over the nine seconds left of the growth; the
    bloom then sways with sparkles: ready to cut."""
    steps = [art(f"flower{kind}_sprout.svg"), art(f"flower{kind}_young.svg"),
             art(f"flower{kind}_bud.svg"), f"Cicek/{kind}.svg"]
    return {"default": "Grow", "states": [
        {"name": "Grow", "frames": steps,
         "fps": round(len(steps) / (GROW_SECONDS - POUR_SECONDS), 4), "loop": False,
         "next": "Ready"},
        {"name": "Ready", "frames": [f"Cicek/{kind}.svg", art(f"flower{kind}_ready.svg")],
         "fps": 2, "loop": True},
    ]}


SCISSORS = {"default": "Idle", "states": [
    {"name": "Idle", "frames": [art("scissors_open.svg")], "fps": 1, "loop": True},
    {"name": "Snip", "frames": [art("scissors_closed.svg"), art("scissors_open.svg"),
                                art("scissors_closed.svg"), art("scissors_open.svg")],
     "fps": 8, "loop": False, "next": "Idle"},
], "transitions": [{"from": "*", "trigger": "play", "to": "Snip"}]}


def write_json(rel, data):
    path = os.path.join(ROOT, rel)
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w", encoding="utf-8") as f:
        json.dump(data, f, indent=1, ensure_ascii=False)
        f.write("\n")
    print(rel)


# --- the scene -----------------------------------------------------------------------------

def slot(i, pos):
    return S.obj(str(i), world(*pos), [
        sprite("Toprak/0", -5),
        {"type": "BoxCollider2D", "size": [2.6, 1.4], "offset": [0.2, 0.25]},
        {"type": "Animator", "enabled": False},
        {"type": "SoilSlot", "id": i},
    ], [S.obj("Pour", list(POUR))])


def tool(name, kind, picture, pos, scale, size, offset, effect):
    components = [sprite(art(picture), 10),
                  {"type": "BoxCollider2D", "size": list(size), "offset": list(offset)},
                  {"type": "TypeScript", "type_": kind}]
    if name == "Makas":
        components.append({"type": "Animator",
                           "controller": "animations/gardening_scissors.json"})
    children = None
    if effect:
        pic, place, turn = effect
        children = [S.obj("Effect", list(place), [sprite(art(pic), 11)], active=False,
                          rotation=turn)]
    return S.obj(name, world(*pos), components, children, scale=scale)


def counter(kind, y):
    x, _ = BOARD
    cx, cy = x - 960, 540 - y
    return S.ui_image(f"Sayac{kind}", (cx - 60, cy), 110, 110, art(f"icon{kind}.svg"), [
        S.label("Text", (130, 0), "0/3", 64, 150, 90),
        S.ui_image("Tamam", (120, 0), 100, 100, "sprites/common/check.svg", active=False),
    ])


def game_canvas():
    back = S.back_button([("Manager", "BackToMenu", None)])
    board = S.ui_image("Board", (BOARD[0] - 960, 540 - BOARD[1]), 300, 600,
                       art("counter_board.svg"))
    counters = [counter(k, y) for k, y in zip((1, 2, 3, 4), COUNTER_ROWS)]
    return S.obj("GameCanvas", (0, 0), [{"type": "Canvas", "sortingOrder": 10},
                                        S.rect(1920, 1080)], [board, *counters, back])


def manager():
    step = {"Target": "Kurek", "DragTarget": "Bahce/0", "tutorialType": 1, "Message": HINT,
            "LocalPath": HINT_KEY}
    fields = {"type": "GardeningManager", "loadingCanvas": "LoadingCanvas/Loading",
              "maincanvas": "TebriklerCanvas", "slots": [f"Bahce/{i}" for i in range(len(SLOTS))],
              "soundManager": "SoundRoot", "tebrikler": "TebriklerCanvas/Tebrikler"}
    for kind in (1, 2, 3, 4):
        fields[f"count{kind}GO"] = f"GameCanvas/Sayac{kind}"
    for name, field, *_ in TOOLS:
        fields[field] = name
    # The manager takes its hints from its own object.
    return S.obj("Manager", (0, 0), [{
        "type": "TutorialManager", "tutorials": [step], "tutorialIndicator": "HintHand",
        "TutorialPanel": "HintCanvas/Hint", "TutorialText": "HintCanvas/Hint/Text",
        "lerpingTime": 1.4}, fields])


def own_hints(node):
    """The shared hint pieces, with every button of the bubble that asks the hint
    controller asking the manager's own (the garden keeps it on the manager's object)."""
    if isinstance(node, dict):
        if node.get("target") == "Tutorial":
            node["target"] = "Manager"
        for v in node.values():
            own_hints(v)
    elif isinstance(node, list):
        for v in node:
            own_hints(v)
    return node


def scene():
    templates = {"LoadingCanvas": S.loading_canvas(), "TebriklerCanvas": S.tebrikler_canvas(),
                 **own_hints(RS.hint_pieces())}
    sounds = S.sound_root([f"sounds/{s}.wav" if s else None for s in SOUNDS])
    objects = [
        S.main_camera(),
        S.obj("Bahce", (0, 0), [sprite(art("bg_garden.svg"), -100)],
              [slot(i, p) for i, p in enumerate(SLOTS)]),
        *[tool(n, k, pic, pos, sc, size, off, eff) for n, _, k, pic, pos, sc, size, off, eff
          in TOOLS],
        {"template": "HintHand"}, game_canvas(), {"template": "HintCanvas"},
        S.grown_ups_canvas(in_game=True),
        {"template": "TebriklerCanvas"}, {"template": "LoadingCanvas"}, sounds, manager(),
        S.nudge(NUDGES, tutorial="Manager"),
    ]
    return {"name": "Gardening", "templates": templates, "objects": objects}


# --- the scripted child ------------------------------------------------------------------

FPS = 60
RETURN_SPEED = 10  # units a second on the way home


def distance(a, b):
    (ax, ay), (bx, by) = world(*a), world(*b)
    return math.hypot(ax - bx, ay - by)


def pour_point(i):
    x, y = SLOTS[i]
    return (x + POUR[0] * 100, y - POUR[1] * 100)


class Child:
    """Writes the events of one careful child: a tool is taken only once the last one is
    home, and a flower is cut only once it has grown."""

    def __init__(self):
        self.lines = ["# The gardening scene (build index 4) played to the end by a scripted child,",
                      f"# on --seed {SEED}: rounds of digging, sowing and watering every slot, then",
                      "# cutting each flower once it has grown, until every kind has three.",
                      "# Written by tools/make_gardening_scene.py.", ""]
        self.frame = 30
        self.watered = {}

    def use(self, t, i, held=0):
        """Carries tool `t` onto slot `i`; it stays there `held` seconds and then goes home."""
        name, pos = TOOLS[t][0], TOOLS[t][4]
        self.lines.append(f"{self.frame} down @{name}")
        self.lines.append(f"{self.frame + 2} move @{i} +0 +0")
        self.lines.append(f"{self.frame + 4} move @{i} +6 +0")
        self.lines.append(f"{self.frame + 5} up @{i}")
        start = pour_point(i) if held else SLOTS[i]
        home = distance(start, pos) / RETURN_SPEED + held
        released = self.frame + 5
        self.frame = released + math.ceil(home * FPS) + 8
        return released

    def round(self, cuts):
        n = len(SLOTS)
        for i in range(n):
            self.use(0, i)
        for i in range(n):
            self.use(1, i, held=1)
        for i in range(n):
            self.watered[i] = self.use(2, i, held=1)
        for i in range(cuts):
            self.frame = max(self.frame, self.watered[i] + GROW_SECONDS * FPS + 12)
            self.use(3, i)

    def script(self, flowers):
        rounds, last = divmod(flowers - 1, len(SLOTS))
        self.lines.append(f"# {flowers} flowers")
        for _ in range(rounds):
            self.round(len(SLOTS))
        self.round(last + 1)
        self.lines.append("# the congratulation (3 s) and the loading bar (2 s), then the menu")
        self.frame += 330
        self.lines.append(f"{self.frame} move @MenuManager")
        self.lines.append(f"{self.frame + 2} quit")
        return "\n".join(self.lines) + "\n", self.frame + 2


def finishes(binary, text, frames):
    """Whether the game, played with this script, reached the father's panel with no error."""
    with tempfile.TemporaryDirectory() as tmp:
        script, prefs, log = (os.path.join(tmp, n) for n in ("s.txt", "p.json", "log.txt"))
        with open(script, "w") as f:
            f.write(text)
        with open(prefs, "w") as f:
            f.write("{}")
        subprocess.run([binary, "--headless", "--scene", str(INDEX), "--frames",
                        str(frames + 10), "--seed", str(SEED), "--assets",
                        os.path.join(ROOT, "assets"), "--prefs", prefs, "--log", log, "--input",
                        script], check=True, stdout=subprocess.DEVNULL,
                       env=dict(os.environ, SDL_VIDEODRIVER="offscreen", SDL_AUDIODRIVER="dummy"))
        errors = [ln for ln in open(log) if ln.startswith("error")]
        return json.load(open(prefs)).get("lastgame") == 4 and not errors


def main():
    binary = sys.argv[1] if len(sys.argv) > 1 else os.path.join(ROOT, "build", "evcilik")
    for kind in (1, 2, 3, 4):
        write_json(f"assets/Animators/{kind}.json", growth(kind))
    write_json("assets/animations/gardening_scissors.json", SCISSORS)
    S.write("scenes/gardening.json", scene())
    for flowers in range(12, 80):
        text, frames = Child().script(flowers)
        if finishes(binary, text, frames):
            break
    else:
        sys.exit("no number of flowers up to 80 finishes the garden on this seed")
    path = os.path.join(ROOT, "tests", "scripts", "gardening.txt")
    with open(path, "w", encoding="utf-8") as f:
        f.write(text)
    print(os.path.relpath(path, ROOT), f"({flowers} flowers, {frames} frames)")


if __name__ == "__main__":
    main()
