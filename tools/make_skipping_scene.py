#!/usr/bin/env python3
"""Writes the skipping-rope game's scene, assets/scenes/skipping.json, and the girls'
animation controllers, assets/animations/pira_jump.json and seli_jump.json.

    python3 tools/make_skipping_scene.py

The scene file is the truth of the park; this script keeps its layout in one place, in
screen pixels of the 1920x1080 design (100 px to a world unit), over the art of
tools/make_skipping_art.py, and takes the shared pieces (loading canvas, sound root, hint
bubble and hand) from tools/make_shell_scenes.py and tools/make_room_scenes.py.

The rope hangs from the mother's hand to the father's in a bow of beads (a dark bead under
a pink one, so the beads read as one outlined cord at every angle); turned about the line
between the hands it rises from just under the girl's feet to over her head. The rope's
low point `RopeCheck` is what the game reads; the low mark `Test` sits just above the
girl's feet, so she must be in the air while the rope passes under her.
"""
import math
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)
import make_room_scenes as R  # noqa: E402  (the hint bubble and hand)
import make_shell_scenes as S  # noqa: E402  (shared pieces and builders)

SPRITES = "sprites/skipping"
GROUND = 960                  # where everyone stands
MOTHER = (380, 655)           # her picture's centre; feet on the ground
MOTHER_SHOULDER = (452, 595)  # the turning arm's pivot
MOTHER_ARM_TURN = 8           # its angle at the start; it swings to 20 and back
FATHER = (1520, 625)
FATHER_HAND = (1410, 725)
ARM_LENGTH = 130              # shoulder to hand, in the arm's picture
GIRL_SIZE = (231, 418)        # the menu's girl at 55 %
GIRL_FEET = 387               # from the top of her picture to her soles
JUMP_HEIGHT = 190
ROPE_DEPTH = 260              # the bow of the rope below the hands
ROPE_BEADS = 100           # close enough to overlap into one cord
TEST_ABOVE_FEET = 5
JUMP_SPEED, LAND_SPEED = 2.0, 1.6   # 0.5 s up, 0.625 s down
HINT = "Parmağını yukarı kaydır, zıpla!"
HINT_KEY = "SkipHint0"


def world(px, py):
    return R.world(px, py)


def units(px):
    return round(px / 100, 3)


def sprite(name, order, **fields):
    c = {"type": "SpriteRenderer", "sprite": name if "/" in name else f"{SPRITES}/{name}",
         "sortingOrder": order}
    c.update(fields)
    return c


def mother_hand_x():
    """The mother's hand half way through her arm's swing: where the rope starts."""
    return MOTHER_SHOULDER[0] + ARM_LENGTH * math.sin(math.radians((MOTHER_ARM_TURN + 20) / 2))


def rope():
    span = FATHER_HAND[0] - mother_hand_x()
    beads = []
    for i in range(ROPE_BEADS):
        t = i / (ROPE_BEADS - 1)
        beads.append(S.obj(f"Bead{i}", (units(span * t), -units(ROPE_DEPTH * math.sin(math.pi * t))),
                           [sprite("rope_outline.svg", 8)],
                           [S.obj("Core", (0, 0), [sprite("rope_core.svg", 9)])]))
    check = S.obj("RopeCheck", (units(span / 2), -units(ROPE_DEPTH)), [
        {"type": "CircleCollider2D", "radius": 0.1, "isTrigger": True},
        {"type": "RopeTriggerScript", "scripts": "Manager"}])
    far_end = S.obj("BabaEli", (units(span), 0))
    # Rotation 180 about x: the rope starts over the girl's head, giving her a moment.
    return S.obj("Rope", world(mother_hand_x(), FATHER_HAND[1]),
                 [{"type": "RopeShape", "frontOrderShift": 20}], beads + [check, far_end],
                 rotation=[180, 0, 0])


def family():
    arm_w, arm_h = 80, 170
    mother_arm = S.obj("AnneKol", world(*MOTHER_SHOULDER), None, [
        S.obj("Picture", (0, -units(arm_h / 2 - 20)), [sprite("mother_arm.svg", 12)]),
        S.obj("Hand", (0, -units(ARM_LENGTH)))], rotation=MOTHER_ARM_TURN)
    father_arm = S.obj("BabaKol", world(*FATHER_HAND), None, [
        S.obj("Picture", (units(40 - 34), units(108 - 70)), [sprite("father_arm.svg", 11)])])
    return [S.obj("Anne", world(*MOTHER), [sprite("mother.svg", 10)]), mother_arm,
            S.obj("Baba", world(*FATHER), [sprite("father.svg", 12)]), father_arm]


def girl_centre(lift=0):
    w, h = GIRL_SIZE
    return (960, GROUND - GIRL_FEET * h / 418 + h / 2 - lift)


def girl():
    feet_offset = -units(GIRL_FEET * GIRL_SIZE[1] / 418 - GIRL_SIZE[1] / 2)
    return S.obj("Kiz", world(*girl_centre()), [
        sprite("sprites/shell/pira.svg", 20, size=[units(GIRL_SIZE[0]), units(GIRL_SIZE[1])]),
        {"type": "Animator", "controller": "animations/pira_jump.json"},
        {"type": "ChosenGirl", "pira": "animations/pira_jump.json",
         "seli": "animations/seli_jump.json"}],
        [S.obj("Ayaklar", (0, feet_offset), [
            # The shoes and ankles, above the soles: what the rope hits when she stands.
            {"type": "BoxCollider2D", "size": [0.7, 0.3], "offset": [0, 0.15]}])])


def marks():
    at = {"JumpPos": girl_centre(JUMP_HEIGHT), "LandPos": girl_centre(),
          "Test": (960, GROUND - TEST_ABOVE_FEET),
          # The hint's hand swipes from her middle to over her head, and rests there clear
          # of her face.
          "HintUp": (960, girl_centre()[1] - 430)}
    return S.obj("Marks", (0, 0), children=[S.obj(n, world(*p)) for n, p in at.items()])


def tutorial():
    step = {"Target": "Kiz", "DragTarget": "Marks/HintUp", "Message": HINT,
            "LocalPath": HINT_KEY, "tutorialType": 1}
    return S.obj("Tutorial", (0, 0), [{
        "type": "TutorialManager", "tutorials": [step], "tutorialIndicator": "HintHand",
        "TutorialPanel": "HintCanvas/Hint", "TutorialText": "HintCanvas/Hint/Text",
        "lerpingTime": 0.7}])


def canvas():
    back = S.back_button([("Manager", "BackToMenu", None)])
    # Clear of the hint bubble, which reaches to x = 620 of the canvas.
    counter = S.ui_image("Counter", (775, 410), 320, 137, f"{SPRITES}/counter_badge.svg",
                         [S.label("Text", (53, 0), "0", 88, 190, 115)])
    return S.obj("RopeCanvas", (0, 0), [{"type": "Canvas", "sortingOrder": 10},
                                        S.rect(1920, 1080)], [back, counter])


def manager():
    return S.obj("Manager", (0, 0), [{
        "type": "SkippingManager", "animator": "Kiz", "ropeObject": "Rope",
        "ropeCheck": "Rope/RopeCheck", "piraFeet": "Kiz/Ayaklar", "test": "Marks/Test",
        "childObject": "Kiz", "anneKol": "AnneKol", "babaKol": "BabaKol",
        "jumpPos": "Marks/JumpPos", "landPos": "Marks/LandPos",
        "jumpSpeed": JUMP_SPEED, "landSpeed": LAND_SPEED,
        "jumpCounterText": "RopeCanvas/Counter/Text", "point": "AnneKol/Hand",
        "point1": "Rope/BabaEli", "tutorialManager": "Tutorial", "tm": "Tutorial",
        "loadingCanvas": "LoadingCanvas/Loading", "soundManager": "SoundRoot",
        "milestone": "Milestone"}])


def scene():
    templates = {"LoadingCanvas": S.loading_canvas(), **R.hint_pieces(centre=(-50, 370))}  # clear of the badge
    sounds = S.sound_root([f"sounds/skipping/{s}.wav" for s in ("jump", "mistake", "count")],
                          cheer=True)
    objects = [
        S.main_camera(), S.obj("Park", (0, 0), [sprite("park.svg", -100)]),
        *family(), girl(), rope(), marks(), {"template": "HintHand"}, tutorial(), canvas(),
        S.grown_ups_canvas(in_game=True),
        {"template": "HintCanvas"}, {"template": "LoadingCanvas"}, sounds, manager(),
        *S.milestone_pieces((0, 2), 10),
        S.nudge([HINT], lerping=0.7),
    ]
    return {"name": "SkippingScene", "templates": templates, "objects": objects}


def jump_animation(girl_name):
    return {
        "default": "Stand",
        "states": [
            {"name": "Stand", "frames": [f"sprites/shell/{girl_name}.svg"], "fps": 1, "loop": True},
            # Arms up for the length of a jump, then standing again.
            {"name": "Jump", "frames": [f"sprites/shell/{girl_name}_wave.svg"], "fps": 0.9,
             "loop": False, "next": "Stand"},
        ],
        "transitions": [{"from": "*", "trigger": "jump", "to": "Jump"}],
    }


def main():
    S.write("scenes/skipping.json", scene())
    for name in ("pira", "seli"):
        S.write(f"animations/{name}_jump.json", jump_animation(name))


if __name__ == "__main__":
    main()
