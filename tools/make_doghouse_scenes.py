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
import math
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


# Anything a finger aims at is at least this wide (world units: 130 px and a little).
LEAST = 1.34

# The blueprint's answer areas (size, offset from the piece's place, in the piece's own
# turned frame). A part is carried with its middle under the finger, so each area reaches
# well past its place on every side (at least 35 px, mostly 65 px or more), forgiving a
# fingertip's offset alike for every part; they never overlap (checked below), so the
# piece under the finger is always one piece. The roof halves' areas lean outwards, away
# from the gable, which leaves the gable room above its place.
PLAN_AREAS = {
    "Alinlik": ((1.4, 1.48), (0, -0.34)),
    "SolDuvar": ((LEAST, 2.8), (0, -0.1)),
    "SagDuvar": ((LEAST, 2.8), (0, -0.1)),
    "Kapi": ((3.6, 2.13), (0, 0.065)),
    "Tabela": ((3.6, LEAST), None),
    "Zemin": ((7.0, 1.4), None),
    "SolCati": ((4.6, LEAST), (-0.4, 0.15)),
    "SagCati": ((4.6, LEAST), (0.4, 0.15)),
}


def area_corners(place, angle, size, offset):
    """The four corners of an answer area in world units."""
    a = math.radians(angle)
    ox, oy = offset or (0, 0)
    corners = []
    for sx, sy in ((-1, -1), (1, -1), (1, 1), (-1, 1)):
        x, y = ox + sx * size[0] / 2, oy + sy * size[1] / 2
        corners.append((place[0] + x * math.cos(a) - y * math.sin(a),
                        place[1] + x * math.sin(a) + y * math.cos(a)))
    return corners


def overlap(p, q):
    """Two convex outlines overlap (separating axes; touching edges do not count)."""
    for poly in (p, q):
        for i in range(len(poly)):
            (x0, y0), (x1, y1) = poly[i], poly[(i + 1) % len(poly)]
            nx, ny = y0 - y1, x1 - x0
            a = [nx * x + ny * y for x, y in p]
            b = [nx * x + ny * y for x, y in q]
            if max(a) <= min(b) + 1e-6 or max(b) <= min(a) + 1e-6:
                return False
    return True


def check_plan_areas():
    areas = {name: area_corners(place, angle, *PLAN_AREAS[name])
             for name, _, _, _, place, angle, _, _ in ART.PARTS}
    names = list(areas)
    for i, a in enumerate(names):
        for b in names[i + 1:]:
            if overlap(areas[a], areas[b]):
                sys.exit(f"the blueprint areas of {a} and {b} overlap")


def flipped(name):
    return name.startswith("Sag")


def parts():
    children = []
    for name, kind, (w, h), (x, y, turn), place, angle, tint, _ in ART.PARTS:
        wu, hu = w / 100, h / 100
        # The collider may be larger than the picture: a thin board is still a finger wide.
        collider = (triangle(wu * 0.96, hu * 0.96) if kind == "gable"
                    else box(max(wu * 0.96, LEAST), max(hu * 0.96, LEAST)))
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
    for (name, code, _, _), at in zip(ART.POTS, POT_PLACES):
        pots.append(S.obj(name, at, [
            sprite(f"pot_{name.lower()}", 8), box(1.4, 1.6),
            {"type": "ColorObject", "color": code},
            {"type": "toolTargetScript", "targetPosition": "BoyaTakimi/Palet/DokmeYeri"}]))
    palette = S.obj("Palet", (0, 0), [
        sprite("palette_paint", 6), box(3.8, 2.4), {"type": "PaletteObject"}], [
        S.obj("Tahta", (0, -0.05), [sprite("palette", 5)]),
        S.obj("DokmeYeri", POUR_SPOT)])
    brush = S.obj("Firca", BRUSH_PLACE, [
        sprite("brush_tip", 9), box(1.4, 3.0, (0, 1.0)), {"type": "BrushObject"}], [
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
        "soundManager": "SoundRoot/SFX", "builtCelebration": "Kutlama",
        "paintedCelebration": "BoyaKutlama"}])


# The praise: once when the house stands, once when every part has taken paint. Both burst
# over the house on the plan.
BUILT_WORDS = "Harika! Kulübe hazır!"
PAINTED_WORDS = "Çok güzel boyadın!"
OVER_THE_HOUSE = [(-5.6, 1.6), (-1.2, 1.6)]


def scene():
    templates = {"LoadingCanvas": S.loading_canvas(), **RS.hint_pieces()}
    # 0 pick, 1 the knock of a part in place, 2 the soft glide home of a wrong drop.
    sounds = S.sound_root(["sounds/common/pick.wav", "sounds/doghouse/snap.wav",
                           "sounds/common/oops.wav"])
    built, built_canvas = S.celebration("Kutlama", BUILT_WORDS, OVER_THE_HOUSE)
    painted, painted_canvas = S.celebration("BoyaKutlama", PAINTED_WORDS,
                                            OVER_THE_HOUSE + [(-3.4, -1.5)], big=True)
    objects = [
        S.main_camera(),
        S.obj("Bahce", (0, 0), [sprite("bg_garden", -100)]),
        parts(), plan(), equipment(),
        {"template": "HintHand"}, tutorial(), canvas(), {"template": "HintCanvas"},
        built, built_canvas, painted, painted_canvas,
        S.grown_ups_canvas(in_game=True),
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

    def mark_at(self, name, frames_on):
        self.moments[name] = self.frame + frames_on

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
    # Every part is let go on its place marker.
    order = ["Zemin", "SolDuvar", "SagDuvar", "Kapi", "Tabela", "Alinlik", "SolCati",
             "SagCati"]
    for i, name in enumerate(order):
        s.drag(name, f"{name}Yeri")
        if i == len(order) - 1:
            s.mark_at("doghouse_built_praise", 60 + 20)  # the praise a second after
        s.wait(140)  # the part slides into place (2 s)
        if i == 3:
            s.mark("doghouse_half_built")
    # Four seconds after the eighth part the paints slide in (about a second).
    s.wait(180)
    s.mark("doghouse_built")
    s.pour("KirmiziBoya")
    s.mark("doghouse_palette_marked_pots")
    s.mark("doghouse_poured")
    s.paint(["SolCati", "SagCati"])
    s.clean()
    s.pour("SariBoya")
    s.pour("MaviBoya")
    s.paint(["SolDuvar", "SagDuvar", "Kapi", "Alinlik"])
    s.clean()
    s.pour("SariBoya")
    s.paint(["Tabela", "Zemin"])
    # The last stroke's fade (a second) brings the praise of the painted house; the brush
    # went home meanwhile.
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
    for name in ("doghouse_half_built", "doghouse_built_praise", "doghouse_built",
                 "doghouse_palette_marked_pots", "doghouse_painted"):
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
    check_plan_areas()
    write("assets/scenes/doghouse.json",
          json.dumps(scene(), indent=1, ensure_ascii=False) + "\n")
    s = build_and_paint()
    write("tests/scripts/doghouse_build_paint.txt", script_text(s))
    write("tools/shots/doghouse.json", json.dumps(shots(s), indent=1) + "\n")


if __name__ == "__main__":
    main()
