#!/usr/bin/env python3
"""Writes the dog-house scene, assets/scenes/doghouse.json, and the scripted child who
builds the whole house and paints it in three colours,
tests/scripts/doghouse_build_paint.txt, and the list of its screenshots,
tools/shots/doghouse.json.

    python3 tools/make_doghouse_scenes.py

The scene file is the truth of the scene; this script keeps the layout in one place
(world units, 100 px to a unit, the camera showing 19.2 x 10.8 around the origin). The
house itself, part by part, is the PARTS table of tools/make_doghouse_art.py. The shared
pieces (loading canvas, sound root, hint bubble and hand) come from
tools/make_shell_scenes.py and tools/make_room_scenes.py.

The blueprint pieces carry the names of their parts (the drop matches them by name), so
the script drops on the piece's place marker "<part>Yeri" and strokes the parts by
their own names (the parts come first in the scene, so "@Kapi" is the part).
"""
import json
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)
import make_doghouse_art as ART  # noqa: E402  (the house, part by part)
import make_room_scenes as RS  # noqa: E402  (the hint bubble and hand)
import make_shell_scenes as S  # noqa: E402  (shared pieces and builders)

ROOT = os.path.join(HERE, "..")
SPRITES = "sprites/doghouse"
BUILD_INDEX = 5

HINT_KEYS = ["DogHouseHint0", "DogHouseHint1"]
HINTS = ["Parçaları plana yerleştir!", "Boyayı dök, fırçayla boya!"]

# Where the painting things wait out of sight, and where they come to rest (the manager
# brings them there), with the palette in the middle.
EQUIPMENT_AWAY = (14, -2.5)
POT_PLACES = [(-2.0, 3.4), (0.0, 3.4), (2.0, 3.4)]
BRUSH_PLACE = (4.4, 0.2)
# The paint on the palette is where the pots pour.
POUR_SPOT = (0.0, 0.2)
# The plan sheet under the house.
SHEET = (-3.4, -1.0)


def sprite(name, order, **fields):
    c = {"type": "SpriteRenderer", "sprite": f"{SPRITES}/{name}.svg", "sortingOrder": order}
    c.update(fields)
    return c


def box(w, h, offset=None):
    c = {"type": "BoxCollider2D", "size": [round(w, 3), round(h, 3)]}
    if offset:
        c["offset"] = list(offset)
    return c


def triangle(w, h):
    return {"type": "PolygonCollider2D",
            "points": [[-w / 2, -h / 2], [w / 2, -h / 2], [0, h / 2]]}


# The blueprint's answer areas are smaller than the outlines and never overlap, so the
# piece under the finger is always one piece.
PLAN_AREAS = {
    "Alinlik": ((2.4, 1.2), (0, -0.5)),
    "SolDuvar": ((1.2, 3.2), (0, -0.1)),
    "SagDuvar": ((1.2, 3.2), (0, -0.1)),
    "Kapi": ((3.6, 2.4), None),
    "Tabela": ((3.6, 0.9), None),
    "Zemin": ((7.0, 0.7), None),
    "SolCati": ((4.6, 0.7), None),
    "SagCati": ((4.6, 0.7), None),
}


def flipped(name):
    return name.startswith("Sag")


def parts():
    children = []
    for name, kind, (w, h), (x, y, turn), place, angle, tint, _ in ART.PARTS:
        wu, hu = w / 100, h / 100
        collider = triangle(wu * 0.96, hu * 0.96) if kind == "gable" else box(wu * 0.96,
                                                                              hu * 0.96)
        turned = {"rotation": turn} if turn else {}
        children.append(S.obj(name, (x, y), **turned, components=[
            sprite(f"part_{kind}", 0, color=tint, flipX=flipped(name)), collider,
            {"type": "ConstructionItem"},
            {"type": "toolTargetScript", "targetPosition": f"Plan/{name}/{name}Yeri",
             "targetRotation": [0, 0, round(angle, 3)]}]))
    return S.obj("Parcalar", (0, 0), children=children)


def plan():
    pieces = []
    for name, kind, (w, h), _, place, angle, _, flag in ART.PARTS:
        size, offset = PLAN_AREAS[name]
        components = [sprite(f"plan_{kind}", -40, flipX=flipped(name)), box(*size, offset)]
        if flag:
            components.append({"type": "ToolFlag"})
        pieces.append(S.obj(name, place, components, [S.obj(f"{name}Yeri", (0, 0))],
                            tag="blueprint", rotation=round(angle, 3)))
    sheet = S.obj("Kagit", SHEET, [sprite("blueprint", -60)])
    return S.obj("Plan", (0, 0), children=[sheet] + pieces)


def equipment():
    pots = []
    for (name, code, _), at in zip(ART.POTS, POT_PLACES):
        pots.append(S.obj(name, at, [
            sprite(f"pot_{name.lower()}", 8), box(1.3, 1.5),
            {"type": "ColorObject", "color": code},
            {"type": "toolTargetScript", "targetPosition": "BoyaTakimi/Palet/DokmeYeri"}]))
    palette = S.obj("Palet", (0, 0), [
        sprite("palette_paint", 6), box(3.8, 2.4), {"type": "PaletteObject"}], [
        S.obj("Tahta", (0, -0.05), [sprite("palette", 5)]),
        S.obj("DokmeYeri", POUR_SPOT)])
    brush = S.obj("Firca", BRUSH_PLACE, [
        sprite("brush_tip", 9), box(1.0, 3.0, (0, 1.0)), {"type": "BrushObject"}], [
        S.obj("Sap", (0, 1.6), [sprite("brush_handle", 7)])])
    return S.obj("BoyaTakimi", EQUIPMENT_AWAY, children=[palette] + pots + [brush])


def canvas():
    back = S.back_button([("Manager", "BackToMenu", None)])
    restart = S.obj("Restart", (860, 440), [
        S.rect(150, 150), S.image(f"{SPRITES}/restart.svg"),
        S.button([("LoadingCanvas/Loading", "Load", BUILD_INDEX)])])
    clean = S.obj("Temizle", (230, -460), [
        S.rect(130, 130), S.image(f"{SPRITES}/clean.svg"),
        S.button([("BoyaTakimi/Palet", "ResetColor", None)])])
    # Shown by the manager once the house stands: starting again, and the palette's wash.
    painting = S.obj("Boyama", (0, 0), [S.rect(1920, 1080)], [restart, clean], active=False)
    return S.obj("DogHouseCanvas", (0, 0), [{"type": "Canvas", "sortingOrder": 10},
                                            S.rect(1920, 1080)], [back, painting])


def tutorial():
    steps = [
        {"Target": "Parcalar/SolDuvar", "DragTarget": "Plan/SolDuvar/SolDuvarYeri",
         "tutorialType": 1},
        {"Target": "BoyaTakimi/KirmiziBoya", "DragTarget": "BoyaTakimi/Palet/DokmeYeri",
         "tutorialType": 1},
    ]
    for step, key, message in zip(steps, HINT_KEYS, HINTS):
        step.update({"Message": message, "LocalPath": key})
    return S.obj("Tutorial", (0, 0), [{
        "type": "TutorialManager", "tutorials": steps, "tutorialIndicator": "HintHand",
        "TutorialPanel": "HintCanvas/Hint", "TutorialText": "HintCanvas/Hint/Text",
        "lerpingTime": 1.4}])


def manager():
    names = [p[0] for p in ART.PARTS]
    return S.obj("Manager", (0, 0), [{
        "type": "DogHouseManager", "loadingCanvas": "LoadingCanvas/Loading",
        "restartbutton": "DogHouseCanvas/Boyama", "tutorialManager": "Tutorial",
        "parts": [f"Parcalar/{n}" for n in names], "bluePrints": [f"Plan/{n}" for n in names],
        "numberOfConstructionItem": len(names), "colorPalet": "BoyaTakimi/Palet",
        "brush": "BoyaTakimi/Firca", "colorEqu": "BoyaTakimi",
        "soundManager": "SoundRoot/SFX"}])


def scene():
    templates = {"LoadingCanvas": S.loading_canvas(), **RS.hint_pieces()}
    sounds = S.sound_root(["sounds/common/pick.wav", "sounds/doghouse/snap.wav"])
    objects = [
        S.main_camera(),
        S.obj("Bahce", (0, 0), [sprite("bg_garden", -100)]),
        parts(), plan(), equipment(),
        {"template": "HintHand"}, tutorial(), canvas(), {"template": "HintCanvas"},
        {"template": "LoadingCanvas"}, sounds, manager(), S.nudge(HINTS),
    ]
    return {"name": "DogHouse", "templates": templates, "objects": objects}


# --- the scripted child --------------------------------------------------------------

class Script:
    def __init__(self):
        self.lines = []
        self.frame = 30
        self.moments = {}

    def add(self, event, wait=1):
        self.lines.append(f"{self.frame} {event}")
        self.frame += wait

    def wait(self, frames):
        self.frame += frames

    def mark(self, name):
        self.moments[name] = self.frame

    def drag(self, what, to, offset=""):
        self.add(f"down @{what}")
        self.add(f"move @{to}{offset}")
        self.add(f"up @{to}{offset}")

    def pour(self, pot):
        self.drag(pot, "DokmeYeri")
        self.wait(90)  # the pot back on the shelf and the palette settled

    def clean(self):
        self.add("down @Temizle")
        self.add("up @Temizle", 10)

    def paint(self, names):
        """Dips the brush for 1.2 s, strokes each part for a few frames, lets go."""
        self.add("down @Firca")
        self.add("move @Palet", 72)
        for n in names:
            self.add(f"move @{n} -20 +0", 3)
            self.add(f"move @{n} +20 +0", 3)
        self.add(f"up @{names[-1]}")
        self.wait(100)  # the brush home again and the last part's fade over


def build_and_paint():
    s = Script()
    # Drop points: the place marker, except for the gable, whose answer area sits low.
    offsets = {"Alinlik": " +0 -50"}
    order = ["Zemin", "SolDuvar", "SagDuvar", "Kapi", "Tabela", "Alinlik", "SolCati",
             "SagCati"]
    for i, name in enumerate(order):
        s.drag(name, f"{name}Yeri", offsets.get(name, ""))
        s.wait(140)  # the part slides into place (2 s)
        if i == 3:
            s.mark("doghouse_half_built")
    # Four seconds after the eighth part the paints slide in (about a second).
    s.wait(180)
    s.mark("doghouse_built")
    s.pour("KirmiziBoya")
    s.mark("doghouse_poured")
    s.paint(["SolCati", "SagCati"])
    s.clean()
    s.pour("SariBoya")
    s.pour("MaviBoya")
    s.paint(["SolDuvar", "SagDuvar", "Kapi", "Alinlik"])
    s.clean()
    s.pour("SariBoya")
    s.paint(["Tabela", "Zemin"])
    s.mark("doghouse_painted")
    s.add("down @Back")
    # The loading screen fills for 2 s; the last event names what only the menu has.
    s.add("up @Back", 150)
    s.add("move @MenuManager")
    return s


def script_text(s):
    head = [f"# DogHouse (build index {BUILD_INDEX}) built and painted by a scripted child:",
            "# every part dropped on its place marker, then the roof painted red, the walls,",
            "# the door and the gable green (yellow and blue mixed on the palette), the sign",
            "# and the floor yellow; then the back button. Written by",
            "# tools/make_doghouse_scenes.py.", ""]
    return "\n".join(head + s.lines) + "\n"


def shots(s):
    path = "tests/scripts/doghouse_build_paint.txt"
    out = [{"name": "doghouse_start", "scene": BUILD_INDEX, "frames": 20, "seed": 1}]
    for name in ("doghouse_half_built", "doghouse_built", "doghouse_painted"):
        out.append({"name": name, "scene": BUILD_INDEX, "frames": s.moments[name], "seed": 1,
                    "input": path})
    # The nudges of the paints, mid-slide, the hints seen before: a pot onto the empty
    # palette once the house stands, then the brush into the red paint (its wait began
    # with the pour, a second and a half before the moment).
    for name, moment, after in (("doghouse_nudge_pot", "doghouse_built", 450),
                                ("doghouse_nudge_brush", "doghouse_poured", 360)):
        lines = [l for l in s.lines if int(l.split()[0]) < s.moments[moment]]
        out.append({"name": name, "scene": BUILD_INDEX, "frames": s.moments[moment] + after,
                    "seed": 1, "lines": lines,
                    "prefs": {key: 0 for key in HINT_KEYS}})
    return {"shots": out}


def write(rel, text):
    p = os.path.join(ROOT, rel)
    os.makedirs(os.path.dirname(p), exist_ok=True)
    with open(p, "w", encoding="utf-8") as f:
        f.write(text)
    print(rel)


def main():
    write("assets/scenes/doghouse.json",
          json.dumps(scene(), indent=1, ensure_ascii=False) + "\n")
    s = build_and_paint()
    write("tests/scripts/doghouse_build_paint.txt", script_text(s))
    write("tools/shots/doghouse.json", json.dumps(shots(s), indent=1) + "\n")


if __name__ == "__main__":
    main()
