#!/usr/bin/env python3
"""Writes the pet care scene, assets/scenes/petcare.json, the animations of the cat, the
soap and the shower (assets/animations/petcare_*.json), and the scripted child who cares
for the cat to the end, tests/scripts/petcare.txt.

    python3 tools/make_petcare_scene.py

The layout is in screen pixels of the 1920x1080 design (100 px to a world unit), over the
background of tools/make_petcare_art.py; the shared pieces (loading canvas, sound root,
congratulation, hint bubble and hand) come from tools/make_shell_scenes.py and
tools/make_room_scenes.py.

The script replays the bar's rule to know how long each tool must be rubbed over the cat:
each frame the bar takes the share barTimer x 0.25 x dt of the way to the step's target.
"""
import json
import os
import struct
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)
import make_shell_scenes as S  # noqa: E402  (shared pieces and builders)
import make_room_scenes as RS  # noqa: E402  (the hint bubble and hand)

ROOT = os.path.join(HERE, "..")
SPRITES = "sprites/petcare"
INDEX = 2
HINT_KEY = "PetCareHint0"
HINT = "Tarağı al, kediyi tara!"
# What the nudge says with each tool, in the order they are used.
NUDGES = [HINT, "Sabunu al, kediyi köpürt!", "Duşu al, köpüğü durula!",
          "Havluyu al, kediyi kurula!"]

CAT = (1000, 585)
# The tools wait on the two benches, left to right in the order they are used.
TOOLS = [  # name, field, picture, screen position, collider size and offset (world units)
    ("0", "tarak", "comb.svg", (170, 910), (2.5, 1.5), (0, 0.1)),
    ("1", "sabun", "soap.svg", (390, 905), (2.3, 1.5), (0, 0)),
    ("2", "dus", "shower.svg", (1525, 890), (2.3, 1.6), (0.2, 0.3)),
    ("3", "havlu", "towel.svg", (1770, 905), (2.6, 1.6), (0, 0.2)),
]
world = RS.world  # screen pixels of the design to world units
SOUNDS = ["petcare/lather", None, "petcare/shower", "petcare/rub", "petcare/done", None, None,
          None, "common/wrong"]


def sprite(path, order, **fields):
    c = {"type": "SpriteRenderer", "sprite": f"{SPRITES}/{path}", "sortingOrder": order}
    c.update(fields)
    return c


def frames(*names):
    return [f"{SPRITES}/{n}.svg" for n in names]


# --- animations --------------------------------------------------------------------------

ANIMATIONS = {
    # Resting, the cat blinks and flicks its tail; cared for, it closes its eyes and purrs
    # with hearts about it, and goes on doing so as long as the child keeps caring.
    "petcare_cat": {
        "default": "Idle",
        "states": [
            {"name": "Idle", "frames": frames("cat_idle", "cat_idle", "cat_idle_tail",
                                              "cat_idle", "cat_idle", "cat_blink"),
             "fps": 3, "loop": True},
            {"name": "cat", "frames": frames("cat_happy_0", "cat_happy_1", "cat_happy_0",
                                             "cat_happy_1"),
             "fps": 5, "loop": False, "next": "Idle"},
        ],
        "transitions": [{"from": "*", "trigger": "catAnimation", "to": "cat"}],
    },
    # The soap lathers for a moment each time it is rubbed on afresh.
    "petcare_soap": {
        "default": "Idle",
        "states": [
            {"name": "Idle", "frames": frames("soap"), "fps": 1, "loop": True},
            {"name": "soap", "frames": frames("soap_lather_1", "soap_lather_2", "soap_lather_1",
                                              "soap_lather_2", "soap_lather_1", "soap"),
             "fps": 6, "loop": False, "next": "Idle"},
        ],
        "transitions": [{"from": "Idle", "trigger": "Soap", "to": "soap"}],
    },
    # The shower pours while it is over the cat.
    "petcare_shower": {
        "default": "Idle",
        "states": [
            {"name": "Idle", "frames": frames("shower"), "fps": 1, "loop": True},
            {"name": "1", "frames": frames("shower_water_1", "shower_water_2") * 4,
             "fps": 8, "loop": False, "next": "Idle"},
        ],
        "transitions": [{"from": "Idle", "trigger": "s", "to": "1"}],
    },
}


def write_animations():
    for name, data in ANIMATIONS.items():
        path = os.path.join(ROOT, "assets", "animations", f"{name}.json")
        with open(path, "w", encoding="utf-8") as f:
            json.dump(data, f, indent=1, ensure_ascii=False)
            f.write("\n")
        print(os.path.relpath(path, ROOT))


# --- the scene -----------------------------------------------------------------------------

def tool(name, picture, pos, size, offset):
    components = [sprite(picture, 10), {"type": "BoxCollider2D", "size": list(size),
                                        "offset": list(offset)},
                  {"type": "PetCareObject"}]
    if name == "1":
        components.append({"type": "Animator", "controller": "animations/petcare_soap.json"})
    if name == "2":
        components.append({"type": "Animator", "controller": "animations/petcare_shower.json"})
    return S.obj(name, world(*pos), components)


def cat():
    return S.obj("Pet", world(*CAT), [
        sprite("cat_idle.svg", 5),
        {"type": "Animator", "controller": "animations/petcare_cat.json"},
        {"type": "BoxCollider2D", "size": [4.2, 5.4], "offset": [0.1, -0.1]},
        {"type": "PetObject"},
    ], tag="Pet")


def lather():
    # Over the cat's head and body; the soap starts it and the shower rinses it away.
    return S.obj("Lather", world(CAT[0], CAT[1] - 40), [{
        "type": "ParticleSystem", "sprite": f"{SPRITES}/lather.svg", "count": 22,
        "lifetime": 1.6, "speed": 1.6, "speedSpread": 0.8, "size": 0.85, "gravity": -0.3,
        "looping": True, "sortingOrder": 600}])


def game_canvas():
    back = S.back_button([("Manager", "BackToMenu", None)])
    bar = S.ui_image("Bar", (0, -462), 820, 140, f"{SPRITES}/bar_frame.svg", [
        S.ui_image("Fill", (60, -4), 640, 58, f"{SPRITES}/bar_fill.svg", fillMethod=1,
                   fillAmount=0)])
    return S.obj("GameCanvas", (0, 0), [{"type": "Canvas", "sortingOrder": 10},
                                        S.rect(1920, 1080)], [bar, back])


def tutorial():
    step = {"Target": "0", "DragTarget": "Pet", "tutorialType": 1, "Message": HINT,
            "LocalPath": HINT_KEY}
    return S.obj("Tutorial", (0, 0), [{
        "type": "TutorialManager", "tutorials": [step], "tutorialIndicator": "HintHand",
        "TutorialPanel": "HintCanvas/Hint", "TutorialText": "HintCanvas/Hint/Text",
        "lerpingTime": 1.4}])


def manager():
    fields = {"type": "PetCareManager", "loadingCanvas": "LoadingCanvas/Loading",
              "bar": "GameCanvas/Bar/Fill", "catAnimator": "Pet", "tutorialManager": "Tutorial",
              "particleEffect": "Lather", "soundManager": "SoundRoot/SFX",
              "mainCanvas": "TebriklerCanvas", "tebrikler": "TebriklerCanvas/Tebrikler",
              "fon": None}
    for name, field, *_ in TOOLS:
        fields[field] = name
    return S.obj("Manager", (0, 0), [fields])


def scene():
    templates = {"LoadingCanvas": S.loading_canvas(), "TebriklerCanvas": S.tebrikler_canvas(),
                 **RS.hint_pieces()}
    sounds = S.sound_root([f"sounds/{s}.wav" if s else None for s in SOUNDS])
    objects = [
        S.main_camera(),
        S.obj("KediKosesi", (0, 0), [sprite("bg_bathroom_corner.svg", -100)]),
        cat(), *[tool(n, pic, pos, size, off) for n, _, pic, pos, size, off in TOOLS],
        lather(), {"template": "HintHand"}, tutorial(), game_canvas(),
        {"template": "HintCanvas"}, {"template": "TebriklerCanvas"},
        S.grown_ups_canvas(in_game=True),
        {"template": "LoadingCanvas"}, sounds, manager(), S.nudge(NUDGES),
    ]
    return {"name": "PetCare", "templates": templates, "objects": objects}


# --- the scripted child ------------------------------------------------------------------

def f32(x):
    return struct.unpack("f", struct.pack("f", x))[0]


DT = f32(1 / 60)


def rub_frames(fill, step):
    """Frames of rubbing until the step's mark is passed, and the fill then."""
    target = f32(0.25 * (step + 1))
    mark = f32(target - f32(0.01)) if step < 3 else f32(0.99)
    timer, n = f32(0), 0
    while True:
        timer = f32(timer + DT)
        share = min(1.0, f32(f32(timer * f32(0.25)) * DT))
        fill = f32(fill + f32(f32(target - fill) * share))
        n += 1
        if (fill > mark) if step < 3 else (fill >= mark):
            return n, fill


GLIDE_FRAMES = 110
WIGGLE = ["+0 +0", "+30 +10", "+60 +0", "+30 -10"]


def child_script():
    lines = ["# The pet care scene (build index 2) played to the end by a scripted child:",
             "# each tool taken in turn, rubbed over the cat until the bar passes the",
             "# step's mark, and let go; the towel's mark ends the game. Written by",
             "# tools/make_petcare_scene.py from the bar's rule.", ""]
    frame, fill = 30, f32(0)
    for step, (name, field, *_) in enumerate(TOOLS):
        n, fill = rub_frames(fill, step)
        lines.append(f"# the {field}: {n} frames of rubbing")
        lines.append(f"{frame} down @{name}")
        # Rubbing starts on the first frame the tool is over the cat, and a few frames
        # more make sure the mark is passed whatever the rounding.
        for i in range(n + 3):
            frame += 1
            if i % 6 == 0:
                lines.append(f"{frame} move @Pet {WIGGLE[(i // 6) % len(WIGGLE)]}")
        frame += 1
        lines.append(f"{frame} up @Pet")
        frame += GLIDE_FRAMES
    lines.append("# the congratulation (2 s) and the loading bar (2 s), then the menu")
    frame += 250
    lines.append(f"{frame} move @MenuManager")
    frame += 2
    lines.append(f"{frame} quit")
    return "\n".join(lines) + "\n", frame


def main():
    write_animations()
    S.write("scenes/petcare.json", scene())
    text, frames_ = child_script()
    path = os.path.join(ROOT, "tests", "scripts", "petcare.txt")
    with open(path, "w", encoding="utf-8") as f:
        f.write(text)
    print(os.path.relpath(path, ROOT), f"({frames_} frames)")


if __name__ == "__main__":
    main()
