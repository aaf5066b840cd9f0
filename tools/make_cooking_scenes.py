#!/usr/bin/env python3
"""Writes the kitchen, assets/scenes/cooking.json (build index 3), and the scripted child
who cooks all eight dishes one after another, tests/scripts/cooking_all_dishes.txt.

    python3 tools/make_cooking_scenes.py

The scene file is the truth of the kitchen; this script keeps its layout in one place. The
camera is 20 world units high (orthographic size 10): the bowl's spot on the counter
(2.29, -5.34), the dishes' waiting place (0, -14) below the view and the cookers' (-30, 0)
left of it are the ones the cooking rules name. Pictures come from
tools/make_cooking_art.py, drawn at 54 px to a world unit; the shared pieces (loading
canvas, sound root, hint bubble and hand) from tools/make_shell_scenes.py and
tools/make_room_scenes.py.

The script is written for frames of 0.05 s (run it with --frame-time 0.05): every wait
in it is a wait of the game's own clock (a pour and its second of animation, the cooker's
two seconds of sliding in, the twenty seconds of cooking).
"""
import json
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)
import make_cooking_art as ART  # noqa: E402
import make_room_scenes as RS  # noqa: E402
import make_shell_scenes as S  # noqa: E402

ROOT = os.path.join(HERE, "..")
SPR = "sprites/cooking"
UNIT = 54  # px per world unit

# id: (object name, picture)
INGREDIENTS = {110: "Sut", 111: "Yumurta", 112: "Un", 113: "SiviYag", 114: "Seker",
               115: "Tereyag", 116: "Vanilya", 117: "Elma", 118: "DamlaCikolata",
               119: "Pirinc", 120: "Tuz", 121: "Kereviz", 122: "Kabak", 123: "Mercimek",
               124: "Bulgur", 125: "Sucuk", 126: "Karabiber", 127: "Sehriye", 128: "Salca",
               129: "DomatesPuresi"}
DISH_LABELS = ["Waffle", "Elmalı Kek", "Çikolatalı Kek", "Sütlaç", "Krep", "Çorba",
               "Sucuklu Yumurta", "Pilav"]
DISH_PICTURES = ["waffle", "elmali_kek", "ciko_kek", "sutlac", "krep", "corba", "yumurta",
                 "pilav"]
TILTED = {110, 113, 114, 116, 118, 120, 126, 128}

BOWL_HOME = (2.29, -5.34)
SLOTS = [(-1.6, 1.75), (1.6, 1.75), (4.8, 1.75), (8.0, 1.75), (11.2, 1.75),
         (-1.6, -2.3), (7.8, -2.3), (-1.8, -6.4)]
MIXER_HOME = (6.9, -5.3)
COOKER_POS = (13.4, -3.2)
POUR_MAIN, POUR_BOTTLE, POUR_BOTTLE2 = (2.29, -2.3), (3.3, -2.4), (3.4, -2.2)
ING_SIZE = ART.ING / UNIT

HINT_KEYS = [f"CookingHint{k}" for k in range(6)]


def sprite(rel, order=0, size=None, **fields):
    c = {"type": "SpriteRenderer", "sprite": f"{SPR}/{rel}.svg", "sortingOrder": order}
    if size:
        c["size"] = [round(size[0], 3), round(size[1], 3)]
    c.update(fields)
    return c


def px(w, h):
    return (w / UNIT, h / UNIT)


def marker(t):
    # "type" is the component's kind; the marker's own field takes a trailing underscore.
    return {"type": "TypeScript", "type_": t}


def box(w, h, offset=None):
    c = {"type": "BoxCollider2D", "size": [w, h]}
    if offset:
        c["offset"] = list(offset)
    return c


def ingredient(i):
    name, _ = ART.INGREDIENTS[i]
    # The colliders are a finger wide (135 px) whatever the picture.
    comps = [sprite(name, 0, (ING_SIZE, ING_SIZE)), box(2.5, 2.5), marker(i)]
    children = []
    if i in ART.OWN_ANIMATED:
        comps.append({"type": "Animator", "controller": f"animations/cooking/pour_{i}.json",
                      "enabled": False})
    if i in ART.STREAMS:
        # The stream hangs straight down from the mouth of the tilted bottle: turned back
        # by the tilt, and set off along the falling line from the mouth.
        children.append(S.obj("Akis", (-1.5, 0.61), [
            sprite(f"stream_{i}_1", 1001, px(60, 170)),
            {"type": "Animator", "controller": f"animations/cooking/stream_{i}.json",
             "enabled": False}], active=False, rotation=-72))
    return S.obj(INGREDIENTS[i], (0, 0), comps, children, active=False)


def cooker(name, picture, size, controller, spot, receiver, extra_children=()):
    return S.obj(name, (-30, 0), [sprite(picture, -10, size),
                                  {"type": "Animator", "controller": controller,
                                   "enabled": False}],
                 [S.obj("Yer", spot)] + list(extra_children) + [
                     S.obj(receiver, (0, 0), [box(size[0] - 0.6, size[1] - 0.6),
                                              marker(180)])])


def pan(name, controller=None):
    comps = [sprite("pan", 5, px(300, 120))]
    if controller:
        comps.append({"type": "Animator", "controller": controller, "enabled": False})
    return S.obj(name, (0, -14), comps, [S.obj("Yer", (1.2, 2.6))])


def dish(name, picture, order=0, active=True):
    return S.obj(name, (0, -14), [sprite(f"dish_{picture}", order, px(280, 190))],
                 active=active)


def world_objects():
    objects = [
        {"name": "Main Camera", "tag": "MainCamera", "position": [0, 0, -10], "components": [
            {"type": "Camera", "orthographicSize": 10,
             "backgroundColor": S.hex_color("cream")}]},
        S.obj("Mutfak", (0, 0), [sprite("bg_kitchen", -100, (1920 / UNIT, 1080 / UNIT))]),
        S.obj("Malzemeler", (0, 0), None, [ingredient(i) for i in range(110, 130)]),
        S.obj("Yerler", (0, 0), None, [S.obj(f"Yer{k}", p) for k, p in enumerate(SLOTS)]),
        S.obj("AlinanYer", (0, 0)),
        S.obj("DokmeYeri", POUR_MAIN), S.obj("SiseYeri", POUR_BOTTLE),
        S.obj("SiseYeri2", POUR_BOTTLE2), S.obj("OcakYeri", COOKER_POS),
        S.obj("Kase", BOWL_HOME, [sprite("Waffle/0", 0, px(260, 180)), box(4.4, 2.9),
                                  marker(150), {"type": "Animator", "enabled": False}]),
        S.obj("Mikser", MIXER_HOME, [sprite("mixer", 0, px(130, 200)), box(2.5, 3.5),
                                     marker(105)]),
        cooker("Firin", "mikro/1", px(380, 360), "animations/cooking/oven.json", (0, -0.9),
               "FirinKapak", [S.obj("Cam", (0, 0), [sprite("oven_glass", 50, px(380, 360))])]),
        cooker("Ocak", "stove", px(400, 330), "animations/cooking/stove.json", (0, 2.6),
               "OcakUst"),
        pan("KrepTava", "animations/cooking/krep_pan.json"), pan("YumurtaTava"),
        dish("Waffle", "waffle", 100), dish("ElmaliKek", "elmali_kek", active=False),
        dish("CikoKek", "ciko_kek", active=False), dish("Sutlac", "sutlac", 100),
        dish("KrepTabak", "krep"), dish("Corba", "corba"), dish("Pilav", "pilav"),
    ]
    return objects


# --- the canvas ------------------------------------------------------------------------------

CHOOSER_AT = (-560, -80)
CHOOSER_OFF = (-560, -1300)
LIST_REST = (-1500, -80)
GRID = [(-175, 110), (175, 110), (-175, -215), (175, -215)]


def dish_entry(i, at):
    done = S.obj(f"Bitti{i}", (0, 0), [S.rect(340, 300), S.image(f"{SPR}/done_frame.svg")],
                 [S.ui_image("Tik", (150, 150), 100, 100, "sprites/common/check.svg")],
                 active=False)
    button = S.obj(f"Tarif{i}", (0, 0), [S.rect(320, 280),
                                         S.image("sprites/common/card_yellow.svg"),
                                         S.button([("Manager", "CookFood", i)])], [
        S.ui_image("Resim", (0, 30), 260, 176, f"{SPR}/dish_{DISH_PICTURES[i]}.svg"),
        S.label("Ad", (0, -100), DISH_LABELS[i], 36 if len(DISH_LABELS[i]) < 12 else 30,
                300, 60)])
    return S.obj(f"Yemek{i}", at, [S.rect(340, 300)], [done, button])


def tab(name, at, selected, icon, label, method):
    return S.obj(name, at, [S.rect(330, 140),
                            S.image(f"{SPR}/tab_{'selected' if selected else 'default'}.svg"),
                            S.button([("Manager", method, None)])], [
        S.ui_image("Simge", (-105, 4), 80, 80, f"{SPR}/icon_{icon}.svg"),
        S.label("Yazi", (45, 4), label, 36, 240, 70)])


def chooser():
    desserts = S.obj("Tatlilar", (0, 0), [S.rect(700, 640)],
                     [dish_entry(i, GRID[i]) for i in range(4)])
    mains = S.obj("Yemekler", (0, 0), [S.rect(700, 640)],
                  [dish_entry(i, GRID[i - 4]) for i in range(4, 8)], active=False)
    return S.obj("Tarifler", CHOOSER_AT, [S.rect(760, 860), S.image(f"{SPR}/book_page.svg")], [
        tab("TatlilarTab", (-180, 335), True, "cake", "Tatlılar", "ShowDesserts"),
        tab("YemeklerTab", (180, 335), False, "pot", "Yemekler", "ShowMain"),
        desserts, mains])


def ingredient_list():
    lines = []
    for k in range(8):
        # Child 0 the tick; child 1 the ingredient's picture (IngredientPictures).
        lines.append(S.obj(f"Satir{k}", (70, 240 - 78 * k), [
            S.rect(500, 70), {"type": "Text", "text": "", "fontSize": 44,
                              "color": S.TEXT_DARK, "bold": True, "alignment": 0}], [
            S.ui_image("Tik", (-362, 0), 64, 64, "sprites/common/check.svg", active=False),
            S.ui_image("Resim", (-290, 0), 70, 70, None, active=False)]))
    return S.obj("MalzemeListesi", LIST_REST, [
        S.rect(760, 860), S.image(f"{SPR}/book_page.svg"),
        {"type": "IngredientPictures", "manager": "Manager",
         "pictures": [f"MutfakCanvas/MalzemeListesi/Satir{k}/Resim" for k in range(8)]}],
                 [S.label("Baslik", (0, 340), "Malzemeler", 56, 600, 90)] + lines)


def clock():
    return S.obj("Saat", (800, 300), [S.rect(200, 200), S.image(f"{SPR}/clock.svg")], [
        S.label("SaatText", (0, -4), "", 84, 180, 110),
        S.ui_image("SaatBar", (0, -140), 220, 36, f"{SPR}/clock_bar.svg", [
            S.ui_image("Dolgu", (0, 0), 212, 28, f"{SPR}/clock_fill.svg", fillMethod=1,
                       fillAmount=0)])])


def canvas():
    return S.obj("MutfakCanvas", (0, 0), [{"type": "Canvas", "sortingOrder": 10},
                                          S.rect(1920, 1080)], [
        S.obj("TarifYeri", CHOOSER_AT), S.obj("TarifDisari", CHOOSER_OFF),
        S.obj("ListeYeri", LIST_REST),
        chooser(), ingredient_list(), clock(),
        S.ui_image("SeciliSekme", (0, 0), 10, 10, f"{SPR}/tab_selected.svg", active=False),
        S.ui_image("SecilmemisSekme", (0, 0), 10, 10, f"{SPR}/tab_default.svg", active=False),
        S.back_button([("Manager", "BackToMenu", None)]),
    ])


def hint_steps():
    return [
        {"Target": "Kase", "DragTarget": "Kase", "tutorialType": 1,
         "Message": "Malzemeleri sırayla kaseye dök!"},
        {"Target": "Kase", "tutorialType": 3, "Message": "Aferin, çok güzel!"},
        {"Target": "Kase", "Radius": 1.6, "tutorialType": 2,
         "Message": "Mikseri al, kasede çevir!"},
        {"Target": "Kase", "DragTarget": "Firin/FirinKapak", "tutorialType": 1,
         "Message": "Kaseyi fırına koy!"},
        {"Target": "Kase", "DragTarget": "Ocak/OcakUst", "tutorialType": 1,
         "Message": "Kaseyi ocağa koy!"},
        {"Target": "Kase", "DragTarget": "Ocak/OcakUst", "tutorialType": 1,
         "Message": "Şimdi tavaya koy!"},
    ]


def tutorial():
    steps = hint_steps()
    for step, key in zip(steps, HINT_KEYS):
        step["LocalPath"] = key
    return S.obj("Tutorial", (0, 0), [{
        "type": "TutorialManager", "tutorials": steps, "tutorialIndicator": "HintHand",
        "TutorialPanel": "HintCanvas/Hint", "TutorialText": "HintCanvas/Hint/Text",
        "lerpingTime": 1.4}])


SFX = ["sounds/cooking/shaker.wav", "sounds/cooking/egg.wav", "sounds/cooking/grains.wav",
       "sounds/cooking/liquid.wav", "sounds/cooking/cooking.wav", "sounds/cooking/ding.wav",
       "sounds/cooking/whisk.wav", "sounds/cooking/mixer.wav", "sounds/common/pick.wav",
       "sounds/cooking/wrong.wav"]
OTHER = ["sounds/cooking/pan_set.wav", "sounds/cooking/sizzle.wav"]


def manager():
    ing = lambda i: f"Malzemeler/{INGREDIENTS[i]}"  # noqa: E731
    fields = {
        "type": "CookingManager",
        "mainPanel": "MutfakCanvas/Tarifler", "ingredientsPanel": "MutfakCanvas/MalzemeListesi",
        "mainPanelStartPos": "MutfakCanvas/TarifYeri",
        "mainPanelOffPos": "MutfakCanvas/TarifDisari",
        "malzemelerPanelStartPos": "MutfakCanvas/ListeYeri",
        "tatlılar": "MutfakCanvas/Tarifler/Tatlilar",
        "yemekler": "MutfakCanvas/Tarifler/Yemekler",
        "tatlılarButton": "MutfakCanvas/Tarifler/TatlilarTab",
        "yemeklerButton": "MutfakCanvas/Tarifler/YemeklerTab",
        "selectedImage": "MutfakCanvas/SeciliSekme",
        "defImage": "MutfakCanvas/SecilmemisSekme",
        "recepiButtonList": [f"MutfakCanvas/Tarifler/{'Tatlilar' if i < 4 else 'Yemekler'}/"
                             f"Yemek{i}" for i in range(8)],
        "ingredientTexts": [f"MutfakCanvas/MalzemeListesi/Satir{k}" for k in range(8)],
        "recepis": [{"ingredientsList": r} for r in ART.RECIPES],
        "ingredientsGameObjects": "Malzemeler",
        "ingredientsPositions": [f"Yerler/Yer{k}" for k in range(len(SLOTS))],
        "objectStartPosition": "AlinanYer", "mainLerpPosition": "DokmeYeri",
        "bottleLerpPosition": "SiseYeri", "bottleLerpPosition2": "SiseYeri2",
        "dessertPlate": "Kase", "bowlAnimator": "Kase", "mixer": "Mikser",
        "owen": "Firin", "stove": "Ocak", "cookerPos": "OcakYeri",
        "cikoKek": "CikoKek", "waffle": "Waffle", "elmaliKek": "ElmaliKek",
        "krep": "KrepTabak", "krepTava": "KrepTava", "yumurtaTava": "YumurtaTava",
        "sutlac": "Sutlac", "corba": "Corba", "pilav": "Pilav",
        "tereyag": ing(115), "yumurta": ing(111), "mercimek": ing(123), "bulgur": ing(124),
        "pure": ing(129), "sehriye": ing(127), "pirinc": ing(119), "un": ing(112),
        "saatText": "MutfakCanvas/Saat/SaatText", "saatArka": "MutfakCanvas/Saat/SaatBar/Dolgu",
        "soundManager": "SoundRoot", "otherSounds": "SoundRoot/Other",
        "loadingCanvas": "LoadingCanvas/Loading",
        "servedCelebration": "Kutlama", "allDoneCelebration": "BuyukKutlama",
    }
    return S.obj("Manager", (0, 0), [fields, {"type": "CookingHints", "manager": "Manager",
                                              "tutorialManager": "Tutorial"}])


# The praise of a served dish bursts over it on the counter; when all eight are done, a
# bigger one over the whole kitchen.
SERVED_WORDS = "Aferin, çok güzel!"
ALL_DONE_WORDS = "Harika! Bütün yemekleri pişirdin!"
OVER_THE_DISH = [(-1.2, -1.0), (5.8, -1.0)]
OVER_THE_KITCHEN = OVER_THE_DISH + [(11.0, 5.0), (2.3, 6.5)]


def scene():
    hints = RS.hint_pieces()
    sounds = S.sound_root(SFX)
    sounds["children"].append(S.obj("Other", (0, 0), [
        {"type": "AudioSource", "volume": 0.7}, {"type": "OtherSounds", "sounds": OTHER}]))
    served, served_canvas = S.celebration("Kutlama", SERVED_WORDS, OVER_THE_DISH, unit=UNIT)
    all_done, all_done_canvas = S.celebration("BuyukKutlama", ALL_DONE_WORDS,
                                              OVER_THE_KITCHEN, big=True, unit=UNIT)
    objects = world_objects() + [
        {"template": "HintHand"}, tutorial(), canvas(), {"template": "HintCanvas"},
        served, served_canvas, all_done, all_done_canvas,
        S.grown_ups_canvas(in_game=True),
        {"template": "LoadingCanvas"}, sounds, manager(),
        # The kitchen's nudges say the hints' words again, by the hints' own index.
        S.nudge([s["Message"] for s in hint_steps()])]
    data = {"name": "CookingScene", "templates": {"LoadingCanvas": S.loading_canvas(), **hints},
            "objects": objects}
    return data


# --- the scripted child -------------------------------------------------------------------------

def dish_events(d, per=1):
    """The events that cook dish d from the chooser to its done mark, as (frames to wait
    first, event) pairs for frames of 0.05 s; `per` frames stand for each of them (3 for
    the default 1/60 s frames of the screenshots)."""
    ev = []

    def at(delay, event, fine=False):
        # Moves a frame apart stay a frame apart: a stir is counted once a frame.
        ev.append((delay if fine else delay * per, event))

    def drag(what, to):
        at(0, f"down @{what}")
        at(1, f"move @{to}", True)
        at(1, f"move @{to}", True)
        at(1, f"up @{to}", True)

    recipe = ART.RECIPES[d]
    if d == 4:
        at(0, "down @YemeklerTab")
        at(1, "up @YemeklerTab")
        at(5, "move @Tarif4")
    at(0, f"down @Tarif{d}")
    at(1, f"up @Tarif{d}")
    at(12, "move @Kase")
    for i in (recipe[:1] if d == 6 else recipe):
        drag(INGREDIENTS[i], "Kase")
        at(40, "move @Kase")
    # the mixer over the bowl, a stir a frame
    at(0, "down @Mikser")
    for k in range(18):
        at(1, "move @Kase" + (" +6 +0" if k % 2 else " +0 +0"), True)
    at(1, "up @Kase", True)
    at(50, "move @Kase")
    target = "FirinKapak" if d <= 3 else "OcakUst"
    if d == 6:
        for i in recipe[1:]:
            drag(INGREDIENTS[i], target)
            at(30, f"move @{target}")
    drag("Kase", target)
    # twenty seconds on the clock, then the chooser slides back
    at(460, f"move @Bitti{d}")
    at(2, f"move @Bitti{d}")
    return ev


def frames_of(events, start=20):
    lines, f = [], start
    for delay, event in events:
        f += delay
        lines.append(f"{f} {event}")
    return lines, f


def script():
    head = ["# CookingScene (build index 3): a scripted child cooks the eight dishes one",
            "# after another, each to its serving; the move to the dish's done mark on the",
            "# chooser (shown only once the dish is served) ends each dish. Written by",
            "# tools/make_cooking_scenes.py for frames of 0.05 s (--frame-time 0.05).", ""]
    events = []
    for d in range(len(ART.RECIPES)):
        events += [(0, f"# {ART.DISHES[d]}")] + dish_events(d)
    lines, last = [], 20
    f = 20
    for delay, event in events:
        if event.startswith("#"):
            lines.append(event)
            continue
        f += delay
        lines.append(f"{f} {event}")
    lines.append(f"{f + 2} quit")
    return "\n".join(head + lines) + "\n", f + 2


def first_frame(lines, what):
    return next(int(l.split()[0]) for l in lines if what in l)


def shots():
    """The telling moments, for tools/screenshots.py (default 1/60 s frames)."""
    waffle, _ = frames_of(dish_events(0, 3))
    cake, _ = frames_of(dish_events(1, 3))
    egg, _ = frames_of([(0, "down @YemeklerTab"), (3, "up @YemeklerTab"), (15, "move @Tarif6")]
                       + dish_events(6, 3))
    # the sugar streams into the bowl, the list settled in the chooser's place
    pour = first_frame(waffle, "down @Seker") + 59
    mix = first_frame(waffle, "down @Mikser") + 8         # half the stirs counted
    oven = first_frame(cake, "up @FirinKapak") + 6 * 60   # baking, 14 s to go
    served = first_frame(waffle, "move @Bitti0") + 60     # on the counter, chooser back
    # the praise, half a second after the clock's twenty seconds, confetti in the air
    praise = first_frame(waffle, "up @FirinKapak") + 20 * 60 + 30
    egg_served = first_frame(egg, "move @Bitti6") + 60
    return {"shots": [
        {"name": "cooking_chooser_desserts", "scene": 3, "frames": 60, "seed": 1, "lines": []},
        {"name": "cooking_chooser_mains", "scene": 3, "frames": 60, "seed": 1,
         "lines": ["20 down @YemeklerTab", "22 up @YemeklerTab"]},
        {"name": "cooking_pour", "scene": 3, "frames": pour, "seed": 1,
         "lines": [l for l in waffle if int(l.split()[0]) < pour]},
        {"name": "cooking_mixing", "scene": 3, "frames": mix, "seed": 1,
         "lines": [l for l in waffle if int(l.split()[0]) < mix]},
        {"name": "cooking_oven_clock", "scene": 3, "frames": oven, "seed": 1,
         "lines": [l for l in cake if int(l.split()[0]) < oven]},
        {"name": "cooking_served_waffle", "scene": 3, "frames": served, "seed": 1,
         "lines": [l for l in waffle if int(l.split()[0]) < served]},
        {"name": "cooking_served_egg", "scene": 3, "frames": egg_served, "seed": 1,
         "lines": [l for l in egg if int(l.split()[0]) < egg_served]},
        {"name": "cooking_served_praise", "scene": 3, "frames": praise, "seed": 1,
         "lines": [l for l in waffle if int(l.split()[0]) < praise]},
    ]}


def main():
    S.write("scenes/cooking.json", scene())
    text, frames = script()
    path = os.path.join(ROOT, "tests", "scripts", "cooking_all_dishes.txt")
    with open(path, "w", encoding="utf-8") as fh:
        fh.write(text)
    print(os.path.relpath(path), f"({frames} frames)")
    shots_path = os.path.join(ROOT, "tools", "shots", "cooking.json")
    os.makedirs(os.path.dirname(shots_path), exist_ok=True)
    with open(shots_path, "w", encoding="utf-8") as fh:
        json.dump(shots(), fh, indent=1, ensure_ascii=False)
        fh.write("\n")
    print(os.path.relpath(shots_path))


if __name__ == "__main__":
    main()
