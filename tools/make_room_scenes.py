#!/usr/bin/env python3
"""Writes the four cleaning rooms, assets/scenes/cleaning_*.json, the scripted child
who plays each of them to the end, tests/scripts/cleaning_room_<index>.txt, and the
rooms' screenshots for tools/screenshots.py, tools/shots/cleaning.json.

    python3 tools/make_room_scenes.py

The scene files are the truth of each room; this script keeps the layout in one place
while it is drawn (over the backgrounds of tools/make_room_art.py, in screen pixels of
the 1920x1080 design, 100 px to a world unit) and takes the shared pieces (loading
canvas, sound root, congratulation) from tools/make_shell_scenes.py.

The scripts name their targets (@Sponge, @Bottle, @Leke3), so they survive changes of
layout. What they depend on is the room's rule of wear, which they replay to know how
many strokes each spot takes and when the sponge must be sprayed: a stroke takes the
sponge's wear off the spot's alpha, and the wear grows by 0.0012 a stroke until 0.08.
"""
import json
import math
import os
import struct
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)
import make_shell_scenes as S  # noqa: E402  (shared pieces and builders)

ROOT = os.path.join(HERE, "..")
SPRITES = "sprites/cleaning"

# One key per hint step, shared by the four rooms: a child who has learnt to scrub in the
# kitchen is not told again in the living room.
HINT_KEYS = ["CleaningHint0", "CleaningHint1", "CleaningHint2"]
HINTS = ["Süngeri al, lekeleri sil!",
         "Süngerin tertemiz!",
         "Süngerin kirlendi! Sprey şişesini süngere götür."]

# Where the tools wait, bottom left on their mat (screen pixels).
SPONGE_HOME = (200, 968)
BOTTLE_HOME = (420, 930)
MAT = (300, 990)
# Where the bottle stands to spray the sponge, from the sponge, and how it leans (world
# units, degrees). The bottle turns towards the lean over 4 s and sprays for the first
# second, so it sprays at about 20 to 50 degrees: down at the sponge.
SPRAY_STAND = (2.0, 1.3)
SPRAY_TILT = 60
# The mist's place on the bottle: its right end at the nozzle.
SPRAY_MIST = (-2.08, 0.86)

SPOT_KINDS = {
    "mud": "spot_mud.svg", "footprints": "spot_footprints.svg", "sauce": "spot_sauce.svg",
    "jam": "spot_jam.svg", "juice": "spot_juice.svg", "dust": "spot_dust.svg",
    "fluff": "spot_dust_big.svg", "toothpaste": "spot_toothpaste.svg",
    "slime": "spot_slime.svg",
}
SPOT_RADIUS = 0.68
# A spot is rubbed with the sponge: however small its own scale, it is a finger wide (132 px).
LEAST_SPOT_RADIUS = 0.66

# The rooms: build index, scene name, file, the room's own object (its background, named
# so that a script can tell which room is on screen), and the spots (kind, x, y in screen
# pixels), in the order the scripted child scrubs them.
ROOMS = [
    (11, "CleaningSceneKitchen", "cleaning_kitchen", ("Mutfak", "bg_kitchen.svg"), [
        ("sauce", 1700, 320), ("jam", 1760, 700), ("juice", 1040, 760), ("sauce", 960, 468),
        ("juice", 1390, 470), ("jam", 515, 745), ("sauce", 1300, 745), ("mud", 760, 990),
        ("footprints", 1180, 1000), ("mud", 1580, 980), ("dust", 250, 640),
        ("juice", 1040, 330)]),
    (12, "CleaningSceneLivingRoom", "cleaning_living_room", ("Salon", "bg_living_room.svg"), [
        ("juice", 650, 590), ("jam", 980, 585), ("mud", 820, 745), ("sauce", 1148, 705),
        ("dust", 1500, 400), ("jam", 1690, 520), ("fluff", 1500, 760), ("mud", 650, 960),
        ("footprints", 1080, 975), ("mud", 1480, 990), ("dust", 1790, 985),
        ("juice", 1100, 330)]),
    (13, "CleaningSceneBedRoom", "cleaning_bedroom", ("YatakOdasi", "bg_bedroom.svg"), [
        ("mud", 880, 480), ("jam", 1320, 470), ("juice", 980, 600), ("mud", 850, 785),
        ("sauce", 1100, 760), ("dust", 1330, 800), ("juice", 610, 805), ("dust", 610, 555),
        ("jam", 1590, 330), ("mud", 1770, 600), ("fluff", 1600, 775), ("footprints", 760, 1000),
        ("mud", 1400, 1000), ("sauce", 330, 630)]),
    (14, "CleaningScene", "cleaning_bathroom", ("Banyo", "bg_bathroom.svg"), [
        ("toothpaste", 900, 330), ("slime", 1060, 400), ("toothpaste", 900, 595),
        ("mud", 1060, 600), ("slime", 600, 555), ("mud", 620, 735), ("slime", 1330, 690),
        ("mud", 1520, 770), ("toothpaste", 1700, 680), ("fluff", 1810, 800),
        ("footprints", 780, 995), ("mud", 1150, 1000), ("dust", 1550, 990),
        ("toothpaste", 1500, 330), ("slime", 700, 330)]),
]


def world(px, py):
    return [round((px - 960) / 100, 3), round((540 - py) / 100, 3)]


def sprite(path, order, **fields):
    c = {"type": "SpriteRenderer", "sprite": f"{SPRITES}/{path}", "sortingOrder": order}
    c.update(fields)
    return c


# --- the pieces of a room ----------------------------------------------------------------

def spot_templates():
    t = {"spot": {"tag": "Dirty", "components": [
        sprite("spot_mud.svg", 1),
        {"type": "CircleCollider2D", "radius": SPOT_RADIUS}]}}
    for kind, file in SPOT_KINDS.items():
        t[kind] = {"template": "spot", "components": [
            {"type": "SpriteRenderer", "sprite": f"{SPRITES}/{file}"}]}
    return t


def spots(layout):
    children = []
    for i, (kind, x, y) in enumerate(layout, 1):
        # A little turn and size of its own, so that two spots of a kind differ.
        turn = ((i * 37) % 50) - 25
        size = 0.92 + ((i * 13) % 5) * 0.04
        spot = {"template": kind, "name": f"Leke{i}", "position": world(x, y),
                "rotation": turn, "scale": round(size, 2)}
        if SPOT_RADIUS * round(size, 2) < LEAST_SPOT_RADIUS:
            spot["components"] = [{"type": "CircleCollider2D",
                                   "radius": round(LEAST_SPOT_RADIUS / round(size, 2), 3)}]
        children.append(spot)
    return S.obj("Dirt", (0, 0), children=children)


def sponge():
    return S.obj("Sponge", world(*SPONGE_HOME), [
        sprite("sponge.svg", 10),
        {"type": "BoxCollider2D", "size": [2.0, 1.4]},
    ], [S.obj("SprayStand", SPRAY_STAND, rotation=SPRAY_TILT)], tag="Cleaner")


def bottle():
    return S.obj("Bottle", world(*BOTTLE_HOME), [
        sprite("bottle.svg", 11),
        {"type": "BoxCollider2D", "size": [1.4, 2.5], "offset": [0, -0.05]},
    ], [S.obj("Spray", SPRAY_MIST, [sprite("spray.svg", 12)], active=False)],
        tag="CleaningObject")


def bubbles():
    return S.obj("Bubbles", (0, 0), [{
        "type": "ParticleSystem", "sprite": f"{SPRITES}/bubble.svg", "count": 16,
        "lifetime": 0.9, "speed": 2.2, "speedSpread": 0.6, "size": 0.65, "gravity": -3, "sortingOrder": 1500}])


def speaker_button(tutorial="Tutorial", pos=(560, 70), size=130):
    """The bubble's speaker: says the hint again. Its presses stay its own, so pressing it
    neither passes the hint nor reaches the game beneath."""
    return {"name": "Speaker", "position": list(pos), "components": [
        {"type": "RectTransform", "size": [size, size]},
        {"type": "Image", "sprite": "sprites/common/speaker.svg"},
        {"type": "Button", "takesPointer": True,
         "onClick": [{"target": tutorial, "method": "SayAgain"}]}]}


# The shared hint bubble's place and size, canvas units with the origin at the centre.
SHARED_HINT_CENTRE = (0, 370)
SHARED_HINT_SIZE = (1240, 260)
# The rooms' own bubble: high up and a little smaller, so that it covers no spot in any
# room (check_layout keeps every spot clear of it).
HINT_CENTRE = (0, 409)
HINT_SIZE = (1100, 230)
HINT_FONT = 52


def hint_rect():
    """The bubble's screen rectangle (left, top, right, bottom), y down."""
    (cx, cy), (w, h) = HINT_CENTRE, HINT_SIZE
    x, y = 960 + cx, 540 - cy
    return x - w / 2, y - h / 2, x + w / 2, y + h / 2


def hint_pieces(centre=SHARED_HINT_CENTRE, size=SHARED_HINT_SIZE, font=56):
    """The shared hint bubble and pointing hand, as assets/scenes/README.md gives them
    ("HintPanel"): the bubble above the scene's canvas, at `centre` and `size` (the rooms
    pass their own), the hand a world object whose picture is moved so that the fingertip
    is where it points."""
    w, h = size
    k = w / SHARED_HINT_SIZE[0]  # the bubble's pieces, scaled with it
    canvas = {"components": [{"type": "Canvas", "sortingOrder": 15}], "children": [
        {"name": "Hint", "active": False, "position": list(centre), "components": [
            {"type": "RectTransform", "size": [w, h]},
            {"type": "Image", "sprite": "sprites/common/hint_panel.svg"}], "children": [
            {"name": "Text", "position": [0, round(20 * k)], "components": [
                {"type": "RectTransform", "size": [round(1080 * k), round(150 * k)]},
                {"type": "Text", "text": "", "fontSize": font, "color": "#4a3148",
                 "bold": True}]},
            # A finger wide however small the bubble.
            speaker_button(pos=(round(560 * k), round(70 * k)), size=max(130, round(130 * k)))]}]}
    hand = {"active": False, "children": [
        {"name": "Picture", "position": [0.44, -0.96], "components": [
            {"type": "SpriteRenderer", "sprite": "sprites/common/hand.svg",
             "sortingOrder": 2000}]}]}
    return {"HintCanvas": canvas, "HintHand": hand}


def tutorial():
    steps = [
        {"Target": "Sponge", "DragTarget": "Dirt/Leke1", "tutorialType": 1},
        {"Target": "Sponge", "tutorialType": 0},
        {"Target": "Bottle", "DragTarget": "Sponge", "tutorialType": 1},
    ]
    for step, key, message in zip(steps, HINT_KEYS, HINTS):
        step.update({"Message": message, "LocalPath": key})
    return S.obj("Tutorial", (0, 0), [{
        "type": "TutorialManager", "tutorials": steps, "tutorialIndicator": "HintHand",
        "TutorialPanel": "HintCanvas/Hint", "TutorialText": "HintCanvas/Hint/Text",
        "lerpingTime": 1.4}])


def room_canvas():
    back = S.back_button([("Manager", "BackToMenu", None)])
    return S.obj("RoomCanvas", (0, 0), [{"type": "Canvas", "sortingOrder": 10},
                                        S.rect(1920, 1080)], [back])


def manager(count):
    return S.obj("Manager", (0, 0), [{
        "type": "Hold", "loadingCanvas": "LoadingCanvas/Loading",
        "particleEffect": "Bubbles", "soundManager": "SoundRoot", "cleaner": "Sponge",
        "tm": "Tutorial", "su": "Bottle", "numberOfDirt": count,
        "tebrikler": "TebriklerCanvas/Tebrikler", "maincanvas": "TebriklerCanvas"}])


def room_scene(name, room, layout):
    templates = {"LoadingCanvas": S.loading_canvas(), "TebriklerCanvas": S.tebrikler_canvas(),
                 **hint_pieces(HINT_CENTRE, HINT_SIZE, HINT_FONT), **spot_templates()}
    # 0 spray, 1 scrub, 2 sparkle, 3 a soft "not there" (the bottle let go off the sponge,
    # a spot rubbed with a bare finger).
    sounds = S.sound_root([f"sounds/cleaning/{s}.wav" for s in ("spray", "scrub", "sparkle")] +
                          ["sounds/common/oops.wav"])
    objects = [
        S.main_camera(),
        S.obj(room[0], (0, 0), [sprite(room[1], -100)]),
        S.obj("ToolMat", world(*MAT), [sprite("tool_mat.svg", -50)]),
        spots(layout), sponge(), bottle(), bubbles(), {"template": "HintHand"}, tutorial(),
        S.grown_ups_canvas(in_game=True),
        room_canvas(), {"template": "HintCanvas"}, {"template": "TebriklerCanvas"}, {"template": "LoadingCanvas"}, sounds,
        manager(len(layout)),
        # The nudges: the sponge to a spot, and the bottle to the worn sponge.
        S.nudge([HINTS[0], HINTS[2]]),
    ]
    return {"name": name, "templates": templates, "objects": objects}


def check_layout(name, layout):
    """Spots that overlap would let one stroke land on the wrong spot; spots on the tools'
    mat would hide under the sponge at home."""
    pts = [(x, y) for _, x, y in layout]
    for i, a in enumerate(pts):
        assert 90 < a[0] < 1830 and 200 < a[1] < 1030, (name, i + 1, "off the room")
        assert not (a[0] < 600 and a[1] > 800), (name, i + 1, "on the tools' mat")
        for j, b in enumerate(pts[i + 1:], i + 2):
            assert math.dist(a, b) > 2 * SPOT_RADIUS * 108 + 4, (name, i + 1, j, "overlap")
    # The hint bubble shows while the child plays: no spot may hide under it.
    left, top, right, bottom = hint_rect()
    r = SPOT_RADIUS * 100 + 8
    for i, (x, y) in enumerate(pts):
        assert x + r < left or x - r > right or y - r > bottom, (name, i + 1, "under the hint")


# --- the scripted child -----------------------------------------------------------------

def f32(x):
    return struct.unpack("f", struct.pack("f", x))[0]


WEAR_STEP, WEAR_LIMIT, VANISH = f32(0.0012), f32(0.08), f32(0.3)
# Frames the scripts wait for a glide home at 10 units a second: the longest way across
# the room (22 units) with some to spare, so a changed layout still fits.
GLIDE_FRAMES = 150
SPRAY_FRAMES = 60


def strokes_to_vanish(wear):
    """Strokes a fully opaque spot takes from this wear, and the wear after; None when
    the sponge would wear out first."""
    alpha, n = f32(1), 0
    while True:
        if wear > WEAR_LIMIT:
            return None
        wear = f32(wear + WEAR_STEP)
        alpha = f32(alpha - wear)
        n += 1
        if alpha < VANISH:
            return n, wear


def room_script(index, name, layout, next_room):
    lines = [f"# {name} (build index {index}) played to the end by a scripted child: each",
             "# spot scrubbed with one stroke a frame (8 pixels back and forth), and the",
             "# sponge sprayed clean before it would wear out. Written by",
             "# tools/make_room_scenes.py from the room's rule of wear.", ""]
    frame, wear = 30, f32(0)

    def add(event):
        lines.append(f"{frame} {event}")

    add("down @Sponge")
    for i in range(1, len(layout) + 1):
        need = strokes_to_vanish(wear)
        if need is None:
            frame += 1
            add("up @Sponge")
            frame += GLIDE_FRAMES
            lines.append("# the sponge is grey: spray it")
            add("down @Bottle")
            frame += 1
            add("move @Sponge")
            frame += 1
            add("up @Sponge")
            frame += SPRAY_FRAMES + GLIDE_FRAMES
            wear = f32(0)
            need = strokes_to_vanish(wear)
            add("down @Sponge")
        strokes, wear = need
        lines.append(f"# Leke{i}: {strokes} strokes")
        for s in range(strokes):
            frame += 1
            add(f"move @Leke{i}" + (" +8 +0" if s % 2 else " +0 +0"))
    frame += 2
    add("up @Sponge")
    # The congratulation (2 s) and the loading bar (2 s) come before the next scene; a
    # target only that scene has tells that it is on screen (else the event is logged as
    # an error).
    lines.append("# the room is clean: the congratulation, the loading bar, then")
    frame += 260
    add(f"move @{next_room}")
    frame += 2
    add("quit")
    return "\n".join(lines) + "\n", frame


SHORT = {11: "kitchen", 12: "living_room", 13: "bedroom", 14: "bathroom"}


def scrub_lines():
    """Two spots scrubbed away, six strokes on the third, then let go; and the last frame."""
    lines, frame, wear = ["30 down @Sponge"], 30, f32(0)

    def strokes(spot, n):
        nonlocal frame
        for i in range(n):
            frame += 1
            lines.append(f"{frame} move @Leke{spot}" + (" +8 +0" if i % 2 else " +0 +0"))

    for spot in (1, 2):
        n, wear = strokes_to_vanish(wear)
        strokes(spot, n)
    strokes(3, 6)
    frame += 1
    lines.append(f"{frame} up @Leke3")
    return lines, frame


def worn_lines():
    """Spots scrubbed away one after another until the sponge wears out on one and glides
    home by itself, then let go; and the last frame."""
    lines, frame, wear, spot = ["30 down @Sponge"], 30, f32(0), 1
    while (vanished := strokes_to_vanish(wear)) is not None:
        n, wear = vanished
        for i in range(n):
            frame += 1
            lines.append(f"{frame} move @Leke{spot}" + (" +8 +0" if i % 2 else " +0 +0"))
        spot += 1
    # The strokes that take the wear past its limit, and the one that sends the sponge home.
    i = 0
    while True:
        frame += 1
        lines.append(f"{frame} move @Leke{spot}" + (" +8 +0" if i % 2 else " +0 +0"))
        i += 1
        if wear > WEAR_LIMIT:
            break
        wear = f32(wear + WEAR_STEP)
    frame += 1
    lines.append(f"{frame} up @Leke{spot}")
    return lines, frame


def room_shots():
    """Each room at its start (the hint's hand half way from the sponge to the first spot)
    and mid-scrub (two spots gone, the greyed sponge in the child's hand on a third, half
    faded);
    the kitchen also while the bottle sprays and at the congratulation."""
    scrub, released = scrub_lines()
    shots = []
    for index, *_ in ROOMS:
        name = SHORT[index]
        shots.append({"name": f"cleaning_{name}_start", "scene": index, "frames": 50})
        shots.append({"name": f"cleaning_{name}_scrub", "scene": index, "frames": released - 1,
                      "lines": scrub})
    script = "tests/scripts/cleaning_room_11.txt"
    with open(os.path.join(ROOT, script), encoding="utf-8") as f:
        kitchen = [l.split() for l in f if l.strip() and not l.startswith("#")]
    # The spray: the sponge let go on the bottle's drop, a frame after the bottle reached it.
    spray_at = next(int(e[0]) for prev, e in zip(kitchen, kitchen[1:])
                    if e[1:] == ["up", "@Sponge"] and prev[1:] == ["move", "@Sponge"])
    last_stroke = max(int(e[0]) for e in kitchen if any(w.startswith("@Leke") for w in e))
    shots.append({"name": "cleaning_kitchen_spray", "scene": 11, "frames": spray_at + 25,
                  "input": script})
    shots.append({"name": "cleaning_kitchen_done", "scene": 11, "frames": last_stroke + 40,
                  "input": script})
    # The nudges, 8 s of waiting after the child's last touch: on the bottle once the sponge
    # is worn (the hints seen before), and on the sponge for a child who took the bottle first.
    worn, let_go = worn_lines()
    shots.append({"name": "cleaning_kitchen_nudge_bottle", "scene": 11,
                  "frames": let_go + 60 * 8, "lines": worn,
                  "prefs": {key: 0 for key in HINT_KEYS}})
    shots.append({"name": "cleaning_kitchen_nudge_after_bottle_first", "scene": 11,
                  "frames": 40 + 60 * 9,
                  "lines": ["30 down @Bottle", "34 move 960 560", "38 move 960 560",
                            "40 up 960 560"]})
    return shots


def write_shots(shots):
    path = os.path.join(ROOT, "tools", "shots", "cleaning.json")
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w", encoding="utf-8") as f:
        f.write('{"shots": [\n' + ",\n".join("  " + json.dumps(s, ensure_ascii=False)
                                             for s in shots) + "\n]}\n")
    print(os.path.relpath(path))


def main():
    # After the bathroom comes the menu (on whichever panel "lastgame" opens).
    next_rooms = [r[3][0] for r in ROOMS[1:]] + ["MenuManager"]
    for (index, name, file, room, layout), next_room in zip(ROOMS, next_rooms):
        check_layout(name, layout)
        S.write(f"scenes/{file}.json", room_scene(name, room, layout))
        text, frames = room_script(index, name, layout, next_room)
        path = os.path.join(ROOT, "tests", "scripts", f"cleaning_room_{index}.txt")
        with open(path, "w", encoding="utf-8") as f:
            f.write(text)
        print(os.path.relpath(path), f"({frames} frames)")
    write_shots(room_shots())


if __name__ == "__main__":
    main()
