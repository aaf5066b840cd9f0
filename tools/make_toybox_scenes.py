#!/usr/bin/env python3
"""Writes the scene files of the toy-box games made by the balloons team:
assets/scenes/balloon_pop.json (build index 7) and assets/scenes/balloon_shooter.json
(build index 8).

The scene files are the truth of each scene; this script keeps their layout in one place
while it is drawn, and takes the shared pieces (loading screen, sound root) from
tools/make_shell_scenes.py, the hint bubble and hand from tools/make_room_scenes.py.
World units: 100 px to a unit on a 1920x1080 screen, the camera's half height 5.4, so x
runs from -9.6 to 9.6 and y from -5.4 to 5.4.

    python3 tools/make_toybox_scenes.py [balloon_pop|balloon_shooter]
"""
import copy
import json
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import make_room_scenes as R  # noqa: E402  (the shared hint bubble and hand)
import make_shell_scenes as S  # noqa: E402  (shared pieces of every game scene)

ASSETS = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "assets")


def obj(name, position=(0, 0), components=(), children=(), **extra):
    o = {"name": name, "position": list(position)}
    o.update(extra)
    if components:
        o["components"] = list(components)
    if children:
        o["children"] = list(children)
    return o


def sprite(path, order=0, **extra):
    return {"type": "SpriteRenderer", "sprite": path, "sortingOrder": order, **extra}


# The hint bubble and the hand of the tutorial: the shared pieces (the rooms' HintPanel),
# and in these games the bubble passes the hint when tapped, with a big tick on the left
# to say so: nothing in their rules passes the hints. The text moves right of the tick.
def hint_templates():
    pieces = copy.deepcopy(R.hint_pieces())
    hint = pieces["HintCanvas"]["children"][0]
    passes = {"type": "Button", "onClick": [{"target": "Tutorial", "method": "PassTutorial"}]}
    hint["components"].append(passes)
    text = next(c for c in hint["children"] if c["name"] == "Text")
    text["position"] = [40, 20]
    text["components"][0]["size"] = [900, 150]
    hint["children"].insert(0, obj("Ok", (-520, 20), [
        {"type": "RectTransform", "size": [130, 130]},
        {"type": "Image", "sprite": "sprites/common/check.svg"}, copy.deepcopy(passes)]))
    return pieces


def back_canvas(target):
    return obj("GameCanvas", (0, 0), [{"type": "Canvas", "sortingOrder": 10},
                                       {"type": "RectTransform", "size": [1920, 1080]}], [
        obj("Back", (-820, 420), [{"type": "RectTransform", "size": [150, 150]},
                                  {"type": "Image", "sprite": "sprites/common/back.svg"},
                                  {"type": "Button", "onClick": [{"target": target,
                                                                  "method": "BackToMenu"}]}])])


def with_shared(templates):
    templates = dict(templates)
    templates.update(hint_templates())
    templates["LoadingCanvas"] = S.loading_canvas()
    return templates


# --- balloon pop ---------------------------------------------------------------------

GOOD_COLOURS = ["red", "yellow", "blue", "green", "pink", "yellow"]
BAD_COUNT = 3
# Balloons park below the screen, one place each, clear of the hint line.
PARK_Y = -9.5


def balloon_pop():
    bp = "sprites/balloonpop/"
    # The body is 0.6 above the picture's middle; its circle is the balloon's collider.
    balloon = {"components": [
        sprite(bp + "balloon_red.svg", 5),
        {"type": "CircleCollider2D", "radius": 0.82, "offset": [0, 0.6]},
        {"type": "BaloonObject", "mostTop": "Top", "tutorialManager": "Tutorial"}]}
    templates = with_shared({
        "good": dict(balloon, tag="GoodBaloon"),
        "bad": dict(balloon, tag="BadBaloon", components=[
            sprite(bp + "balloon_bad.svg", 6)] + balloon["components"][1:]),
    })
    good = [{"template": "good", "name": f"Good{i + 1}", "position": [-8 + i * 2.2, PARK_Y],
             "components": [{"type": "SpriteRenderer", "sprite": f"{bp}balloon_{c}.svg"}]}
            for i, c in enumerate(GOOD_COLOURS)]
    bad = [{"template": "bad", "name": f"Bad{i + 1}", "position": [-3 + i * 3, PARK_Y - 3]}
           for i in range(BAD_COUNT)]
    burst = {"type": "ParticleSystem", "lifetime": 0.8, "speedSpread": 0.6, "sortingOrder": 1500}
    counter = obj("Counter", (760, 420), [{"type": "RectTransform", "size": [360, 170]},
                                          {"type": "Image", "sprite": bp + "counter_badge.svg"}], [
        obj("Count", (50, -2), [{"type": "RectTransform", "size": [220, 150]},
                                {"type": "Text", "text": "0", "fontSize": 110,
                                 "color": "#4a3148", "bold": True}])])
    canvas = back_canvas("Manager")
    canvas["children"].append(counter)
    objects = [
        S.main_camera(),
        obj("Gokyuzu", (0, 0), [sprite(bp + "sky.svg", -100)]),
        obj("GoodBalloons", (0, 0), children=good),
        obj("BadBalloons", (0, 0), children=bad),
        # The launch line under the bottom edge: a balloon comes up from behind the hills.
        obj("LeftMost", (-8.2, -7.0)),
        obj("RightMost", (8.2, -7.0)),
        # Where a balloon is taken away: its string has left the top of the screen.
        obj("Top", (0, 7.4)),
        # The hint line, a third of the way up; on the layer the finger's test ignores.
        obj("HintLine", (0, -1.6), [{"type": "BoxCollider2D", "size": [40, 0.4],
                                     "isTrigger": True}],
            tag="TutorialTrigger", layer="Ignore Raycast"),
        obj("GoodBurst", (0, 0), [dict(burst, sprite=bp + "confetti.svg", count=24, speed=5,
                                       size=0.75, gravity=4)]),
        obj("BadBurst", (0, 0), [dict(burst, sprite=bp + "puff.svg", count=12, speed=2.4,
                                      size=1.2, gravity=-1.5)]),
        # The spiky balloon's hint says no: a crossed-out ring over the hand (the manager
        # shows it, and wags the hand, while that hint is up).
        {"template": "HintHand", "children": [
            obj("No", (0.44, -0.9), [sprite(bp + "no_sign.svg", 2001)], active=False)]},
        *S.milestone_pieces((0, 1.5), 10),
        obj("Tutorial", (0, 0), [{"type": "TutorialManager", "lerpingTime": 1.2,
                                  "tutorialIndicator": "HintHand",
                                  "TutorialPanel": "HintCanvas/Hint",
                                  "TutorialText": "HintCanvas/Hint/Text", "tutorials": [
            {"Target": "GoodBalloons", "Message": "Gülen balonlara dokun, patlat!",
             "LocalPath": "BalloonPopHint0", "tutorialType": 0},
            {"Target": "BadBalloons", "Message": "Dikenli balona dokunma!",
             "LocalPath": "BalloonPopHint1", "tutorialType": 0}]}]),
        canvas,
        # A little to the left: its speaker clear of the counter.
        {"template": "HintCanvas", "children": [{"name": "Hint", "position": [-50, 370]}]},
        S.grown_ups_canvas(in_game=True),
        {"template": "LoadingCanvas"},
        S.sound_root(sfx=["sounds/balloonpop/pop_good.wav", "sounds/balloonpop/pop_bad.wav"],
                     cheer=True),
        obj("Manager", (0, 0), [{"type": "BaloonManager",
                                 "parentObjectGood": "GoodBalloons",
                                 "parentObjectBad": "BadBalloons",
                                 "leftMost": "LeftMost", "rightMost": "RightMost",
                                 "baloonCounterText": "GameCanvas/Counter/Count",
                                 "tutorialManager": "Tutorial", "soundManager": "SoundRoot",
                                 "goodBurst": "GoodBurst", "badBurst": "BadBurst",
                                 "loadingCanvas": "LoadingCanvas/Loading",
                                 "noSign": "HintHand/No", "milestone": "Milestone"}]),
        S.nudge(["Gülen balonlara dokun, patlat!"], lerping=1.2),
    ]
    # A physics step every other frame at 60 frames a second: a balloon rises its tenth
    # of a unit in even steps, about five seconds from the hills to the top, so a small
    # child has time to reach it and four or five are up at once.
    return {"name": "BalloonPop", "fixedStep": 1 / 30, "templates": templates,
            "objects": objects}


# --- balloon shooter -----------------------------------------------------------------

# Balls per colour: the rows take 34 and every shot one more, so a pool this big is
# rarely handed round again within a game.
POOL = 24
# Pool parents wait far off to the right, apart, so balls out of play touch nothing.
POOLS = [("Red", 0, "red", 30), ("Yellow", 1, "yellow", 40), ("Black", 2, "black", 50),
         ("Blue", 3, "blue", 60)]


def round_end():
    """The end of a round: the congratulation of the chore games, with the balls the child
    cleared under the banner (a ball of each colour and their number)."""
    canvas = S.tebrikler_canvas()
    panel = canvas["children"][0]
    sh = "sprites/shooter/"
    balls = [obj(f"Ball{i}", (-250 + i * 95, 0), [{"type": "RectTransform", "size": [90, 90]},
                                                 {"type": "Image", "sprite": f"{sh}ball_{c}.svg"}])
             for i, c in enumerate(["red", "yellow", "blue", "black"])]
    count = obj("Count", (200, 0), [{"type": "RectTransform", "size": [260, 130]},
                                    {"type": "Text", "text": "0", "fontSize": 110,
                                     "color": "#4a3148", "bold": True}])
    panel["children"].append(obj("Cleared", (0, -250), [
        {"type": "RectTransform", "size": [700, 160]},
        {"type": "Image", "sprite": "sprites/common/button_yellow.svg"}], balls + [count]))
    return canvas


def balloon_shooter():
    sh = "sprites/shooter/"
    templates = with_shared({
        "ball": {"layer": "ball", "position": [0, 0, 10], "components": [
            sprite(sh + "ball_red.svg", 40),
            {"type": "CircleCollider2D", "radius": 0.48, "friction": 0},
            {"type": "BaloonScript", "ballColor": 0}]},
    })
    pools = []
    for name, colour, art, x in POOLS:
        balls = {"template": "ball", "components": [
            {"type": "SpriteRenderer", "sprite": f"{sh}ball_{art}.svg"},
            {"type": "BaloonScript", "ballColor": colour}],
            "repeat": [{"name": f"{name}{i + 1}"} for i in range(POOL)]}
        pools.append(obj(f"{name}Balls", (x, 0), children=[balls]))
    post = [sprite(sh + "post.svg", 20),
            {"type": "BoxCollider2D", "size": [0.7, 12], "bounciness": 1, "friction": 0}]
    objects = [
        S.main_camera(),
        obj("Panayir", (0, 0), [sprite(sh + "backdrop.svg", -100)]),
        # What the balls hang from; a ball that reaches it through a gap sticks there.
        obj("Tente", (0, 5.35), [sprite(sh + "awning.svg", 1)]),
        obj("Ceiling", (0, 5.6), [{"type": "BoxCollider2D", "size": [13, 0.8]}]),
        obj("LeftPost", (-6.45, 0.3), post, tag="Border"),
        obj("RightPost", (6.45, 0.3), post, tag="Border"),
        obj("Floor", (0, -6.2), [{"type": "BoxCollider2D", "size": [16, 0.6]}],
            tag="LowerBorder"),
        *pools,
        obj("Pivot", (-6, 4.6)),
        obj("Gun", (0, -3.4), [sprite(sh + "cannon.svg", 30)], [
            obj("AimLine", (4.5, 0), [sprite(sh + "aim_line.svg", 5)]),
            obj("GunPoint", (1.5, 0))], rotation=90),
        obj("SpawnPos", (0, -3.4)),
        # The board the child drags along: a trigger, so nothing bumps into it.
        obj("plat", (0, -4.75), [sprite(sh + "platform.svg", 25),
                                 {"type": "BoxCollider2D", "size": [7, 1.1],
                                  "isTrigger": True}]),
        {"template": "HintHand"},
        obj("Tutorial", (0, 0), [{"type": "TutorialManager", "lerpingTime": 1.5,
                                  "tutorialIndicator": "HintHand",
                                  "TutorialPanel": "HintCanvas/Hint",
                                  "TutorialText": "HintCanvas/Hint/Text", "tutorials": [
            {"Target": "HintFrom", "DragTarget": "HintTo",
             "Message": "Tahtada parmağını kaydır, bırak!", "LocalPath": "ShooterHint0",
             "tutorialType": 1}]}]),
        # The fingertip slides along the board's upper edge, so that the hand under it
        # stays mostly on the screen.
        obj("HintFrom", (-0.4, -4.35)),
        obj("HintTo", (2.6, -4.35)),
        back_canvas("BrickBrakerManager"),
        # The bubble stands in the middle here, clear of the rows at the top.
        {"template": "HintCanvas", "children": [{"name": "Hint", "position": [0, -20]}]},
        S.grown_ups_canvas(in_game=True),
        {"template": "LoadingCanvas"},
        S.sound_root(sfx=["sounds/shooter/shoot.wav", "sounds/shooter/clear.wav",
                          "sounds/common/cheer.wav"]),
        round_end(),
        obj("BrickBrakerManager", (0, 0), [{"type": "BrickBrakerManager",
                                            "loadingCanvas": "LoadingCanvas/Loading",
                                            "blackBaloonParent": "BlackBalls",
                                            "yellowBaloonParent": "YellowBalls",
                                            "redBaloonParent": "RedBalls",
                                            "blueBaloonParent": "BlueBalls",
                                            "pivot": "Pivot", "gunPoint": "Gun/GunPoint",
                                            "gun": "Gun", "spawnPos": "SpawnPos",
                                            "soundManager": "SoundRoot",
                                            "tutorialManager": "Tutorial",
                                            "tebrikler": "TebriklerCanvas/Tebrikler",
                                            "clearedText":
                                                "TebriklerCanvas/Tebrikler/Cleared/Count"}]),
        S.nudge(["Tahtada parmağını kaydır, bırak!"], manager="BrickBrakerManager",
                lerping=1.5),
    ]
    return {"name": "BalloonShooter", "templates": templates, "objects": objects}


SCENES = {"balloon_pop": balloon_pop, "balloon_shooter": balloon_shooter}


def write(name, data):
    path = os.path.join(ASSETS, "scenes", name + ".json")
    with open(path, "w", encoding="utf-8") as f:
        json.dump(data, f, indent=1, ensure_ascii=False)
        f.write("\n")
    print(os.path.relpath(path))


def main():
    names = sys.argv[1:] or list(SCENES)
    for n in names:
        if n not in SCENES:
            sys.exit(__doc__)
        write(n, SCENES[n]())


if __name__ == "__main__":
    main()
