#!/usr/bin/env python3
"""Writes the dancing game's scene, assets/scenes/dancing.json, and the cat's animation
controller, assets/animations/dancer.json.

    python3 tools/make_dancing_scene.py

The scene file is the truth of the stage; this script keeps its layout in one place, in
screen pixels of the 1920x1080 design (100 px to a world unit), over the art of
tools/make_dancing_art.py, and takes the shared pieces (loading canvas, sound root, hint
bubble and hand) from tools/make_shell_scenes.py and tools/make_room_scenes.py.

Timing. The arrows slide 0.03 units a physics step; the stage steps physics 60 times a
second, one step a frame, so they glide smoothly at 1.8 units a second and arrive 2.25
units apart (one every 1.25 s). The input box is 2.2 units wide: an arrow stays in it for
about 1.2 s, and two arrows are never in it at once.
"""
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)
import make_room_scenes as R  # noqa: E402  (the hint bubble and hand)
import make_shell_scenes as S  # noqa: E402  (shared pieces and builders)

SPRITES = "sprites/dancing"
FIXED_STEP = 1 / 60
SPEED = 0.03 / FIXED_STEP
SPAWN_SECONDS = 1.25

LANE_Y = 890
BOX_X = 960
BOX_WIDTH = 220          # between the box's two marks
ENTRY_X = 2020           # just past the right edge: arrows slide in
EXIT_X = -100            # just past the left edge: arrows go home
REST_X = 2300            # the pools wait off screen
POOL_SIZE = 6            # enough that an arrow still on its way is never taken again
CAT = (960, 430)
MARK_REACH = 230         # how far the hint's hand slides from the box

DIRECTIONS = [  # (pool, tag, move code, hint index, normal-look rotation, colour name)
    ("Right", "Right", 1, 0, 0, "right"),
    ("Down", "Down", 2, 3, 90, "down"),
    ("Left", "Left", 3, 1, 0, "left"),
    ("Up", "Up", 4, 2, -90, "up"),
]
HINT = "Oku görünce parmağını o yöne kaydır!"
HINT_KEY = "DanceHint0"


def world(px, py):
    return R.world(px, py)


def sprite(name, order, **fields):
    c = {"type": "SpriteRenderer", "sprite": f"{SPRITES}/{name}", "sortingOrder": order}
    c.update(fields)
    return c


def marks():
    half = BOX_WIDTH / 2
    at = {
        "MostRight": (ENTRY_X, LANE_Y), "ActiveRight": (BOX_X + half, LANE_Y),
        "ActiveLeft": (BOX_X - half, LANE_Y), "MostLeft": (EXIT_X, LANE_Y),
        "Right": (BOX_X + MARK_REACH, LANE_Y), "Left": (BOX_X - MARK_REACH, LANE_Y),
        "Up": (BOX_X, LANE_Y - MARK_REACH), "Down": (BOX_X, LANE_Y + 150),
        # Moved by the game to the mark the hint aims at.
        "HintEnd": (BOX_X + MARK_REACH, LANE_Y),
    }
    return S.obj("Marks", (0, 0), children=[S.obj(n, world(*p)) for n, p in at.items()])


def arrow_template(tag, move, index, turn, colour):
    c = {"type": "ArrowObject", "move": move, "activeRight": "Marks/ActiveRight",
         "activeLeft": "Marks/ActiveLeft", "mostLeft": "Marks/MostLeft",
         "finishedMove": f"{SPRITES}/arrow_{colour}_done.svg",
         "inputBoxArrow": f"{SPRITES}/arrow_{colour}_box.svg",
         "normalSprite": f"{SPRITES}/arrow_{colour}_normal.svg",
         "manager": "Manager", "tm": "Tutorial", "dm": "Manager", "index": index}
    renderer = sprite(f"arrow_{colour}_normal.svg", 10)
    if tag == "Right":
        renderer["flipX"] = True  # the normal look points left
    return {"tag": tag, "rotation": turn, "components": [renderer, c]}


def pools():
    children = []
    for pool, tag, move, index, turn, colour in DIRECTIONS:
        arrows = [{"template": f"arrow{pool}", "name": f"{pool}{i}",
                   "position": world(REST_X + i * 20, LANE_Y)} for i in range(1, POOL_SIZE + 1)]
        children.append(S.obj(pool, (0, 0), children=arrows))
    return S.obj("Arrows", (0, 0), children=children)


def tutorial():
    step = {"Target": "InputBox", "DragTarget": "Marks/HintEnd", "Message": HINT,
            "LocalPath": HINT_KEY, "tutorialType": 1}
    return S.obj("Tutorial", (0, 0), [{
        "type": "TutorialManager", "tutorials": [step], "tutorialIndicator": "HintHand",
        "TutorialPanel": "HintCanvas/Hint", "TutorialText": "HintCanvas/Hint/Text",
        "lerpingTime": 0.8}])


def canvas():
    back = S.back_button([("Manager", "BackToMenu", None)])
    score = S.ui_image("Score", (775, 410), 320, 143, f"{SPRITES}/score_badge.svg",
                       [S.label("Text", (48, 0), "0", 64, 236, 110)])
    return S.obj("DanceCanvas", (0, 0), [{"type": "Canvas", "sortingOrder": 10},
                                         S.rect(1920, 1080)], [back, score])


def manager():
    return S.obj("Manager", (0, 0), [{
        "type": "DancingManager", "loadingCanvas": "LoadingCanvas/Loading",
        "mostRight": "Marks/MostRight", "scoreText": "DanceCanvas/Score/Text",
        "rightParent": "Arrows/Right", "leftParent": "Arrows/Left",
        "upParent": "Arrows/Up", "downParent": "Arrows/Down",
        "tutorialManager": "Tutorial", "DancerAnimator": "Cat", "milestone": "Milestone",
        "catFirstPos": f"{SPRITES}/cat_pose.svg", "cat": "Cat", "soundManager": "SoundRoot",
        "up": "Marks/Up", "left": "Marks/Left", "down": "Marks/Down", "right": "Marks/Right"}])


def scene():
    templates = {"LoadingCanvas": S.loading_canvas(), **R.hint_pieces(centre=(-50, 370))}  # clear of the badge
    for pool, tag, move, index, turn, colour in DIRECTIONS:
        templates[f"arrow{pool}"] = arrow_template(tag, move, index, turn, colour)
    sounds = S.sound_root([f"sounds/dancing/{s}.wav" for s in ("right", "wrong")],
                          ["music/dance.wav"], cheer=True)
    objects = [
        S.main_camera(),
        S.obj("Sahne", (0, 0), [sprite("stage.svg", -100)]),
        S.obj("Lane", world(960, LANE_Y), [sprite("lane.svg", -10)]),
        S.obj("InputBox", world(BOX_X, LANE_Y), [sprite("input_box.svg", -5)]),
        S.obj("Cat", world(*CAT), [sprite("cat_pose.svg", 5),
                                   {"type": "Animator", "controller": "animations/dancer.json"}]),
        marks(), pools(), {"template": "HintHand"}, tutorial(), canvas(),
        S.grown_ups_canvas(in_game=True),
        {"template": "HintCanvas"}, {"template": "LoadingCanvas"}, sounds, manager(),
        *S.milestone_pieces((0, 1.5), 100),
        S.nudge([HINT], lerping=0.8),
    ]
    return {"name": "DanceScene", "fixedStep": FIXED_STEP, "templates": templates,
            "objects": objects}


def dancer():
    frames = [f"{SPRITES}/cat_dance_{i}.svg" for i in range(1, 5)]
    return {
        "default": "Idle",
        "states": [
            {"name": "Idle", "frames": [f"{SPRITES}/cat_pose.svg"], "fps": 1, "loop": True},
            {"name": "Dance", "frames": frames, "fps": 5, "loop": True},
        ],
        # From any state, so that no trigger waits to fire later.
        "transitions": [{"from": "*", "trigger": "Dance", "to": "Dance"},
                        {"from": "*", "trigger": "Stop", "to": "Idle"}],
    }


def main():
    S.write("scenes/dancing.json", scene())
    S.write("animations/dancer.json", dancer())


if __name__ == "__main__":
    main()
