#!/usr/bin/env python3
"""Writes the shell's scene files, assets/scenes/splash.json and assets/scenes/menu.json,
and prints the shared pieces other scenes copy into their own "templates".

    python3 tools/make_shell_scenes.py            # (re)writes splash.json and menu.json
    python3 tools/make_shell_scenes.py --piece LoadingCanvas   # prints one shared template
    python3 tools/make_shell_scenes.py --add LoadingCanvas assets/scenes/x.json
        # adds the template to that scene's "templates" and one {"template": ...} object to
        # its "objects" when it has none yet (the file is rewritten with 2-space indents)

The scene files are the truth of each scene; this script only keeps the layout in one
place while it is being drawn. Canvas units: 1920 x 1080, origin at the centre, y up.
"""
import json
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
ASSETS = os.path.join(HERE, "..", "assets")
P = json.load(open(os.path.join(ASSETS, "palette.json")))


def hex_color(name, alpha=None):
    c = P[name]
    return c + (f"{int(alpha * 255):02x}" if alpha is not None else "")


TEXT_DARK = hex_color("outline")


# --- small builders ------------------------------------------------------------------

def obj(name, pos=None, components=None, children=None, active=None, scale=None, **extra):
    o = {"name": name}
    if active is not None:
        o["active"] = active
    if pos is not None:
        o["position"] = list(pos)
    if scale is not None:
        o["scale"] = scale
    if components:
        o["components"] = components
    if children:
        o["children"] = children
    o.update(extra)
    return o


def rect(w, h):
    return {"type": "RectTransform", "size": [w, h]}


def image(sprite=None, color=None, **fields):
    c = {"type": "Image"}
    if sprite:
        c["sprite"] = sprite
    if color:
        c["color"] = color
    c.update(fields)
    return c


def text(value, size=48, color=TEXT_DARK, bold=True):
    return {"type": "Text", "text": value, "fontSize": size, "color": color, "bold": bold}


def button(bindings, interactable=True):
    return {"type": "Button", "interactable": interactable,
            "onClick": [dict(target=t, method=m, **({"arg": a} if a is not None else {}))
                        for t, m, a in bindings]}


def ui_image(name, pos, w, h, sprite, children=None, active=None, **fields):
    return obj(name, pos, [rect(w, h), image(sprite, **fields)], children, active)


def label(name, pos, value, size=48, w=600, h=90, color=TEXT_DARK):
    return obj(name, pos, [rect(w, h), text(value, size, color)])


def say(value):
    """Says `value` aloud whenever its object is shown (assets/voice/ has the clip)."""
    return {"type": "SayOnShow", "text": value}


def heading(value, y=430):
    """A panel's title on a cream pill, easy to read over any backdrop, and said aloud when
    the panel opens, for the children who cannot read it."""
    return obj("Heading", (0, y), [rect(1000, 120), image("sprites/common/button_yellow.svg"),
                                   say(value)],
               [label("Text", (0, 6), value, 56, 960, 100)])


# --- shared pieces -------------------------------------------------------------------

def loading_canvas():
    """The loading canvas every scene with a way out carries: hidden until its
    LoadingScreen.Load(scene) is called. Paths inside start with './' (the template)."""
    return obj("LoadingCanvas", (0, 0), [{"type": "Canvas", "sortingOrder": 50},
                                        rect(1920, 1080)], [
        obj("Loading", (0, 0), [
            rect(1920, 1080),
            image("sprites/shell/bg_choice.svg"),
            # Takes every tap while the bar fills, so nothing underneath starts twice.
            button([]),
            {"type": "LoadingScreen", "filledImage": "./Loading/Bar/Fill",
             "text": "./Loading/Percent", "loadingCursor": "./Loading/Bar/Cursor"},
        ], [
            ui_image("Title", (0, 250), 784, 304, "sprites/shell/title.svg"),
            ui_image("Pira", (-640, -120), 252, 456, "sprites/shell/pira_wave.svg"),
            ui_image("Seli", (640, -120), 252, 456, "sprites/shell/seli_wave.svg"),
            ui_image("Bar", (0, -160), 960, 90, "sprites/common/bar_frame.svg", [
                ui_image("Fill", (0, 0), 900, 46, "sprites/common/bar_fill.svg",
                         fillMethod=1, fillAmount=0),
                ui_image("Cursor", (-450, 23), 120, 120, "sprites/common/loading_cursor.svg"),
            ]),
            label("Percent", (0, -290), "%0", 64, 400, 100),
        ], active=False),
    ])


def sound_root(sfx=(), music=(), cheer=False):
    """The scene's sound root: "SFX" (SoundManager), and "Music" (MusicManager) when the
    scene has music, each with its own audio source; with `cheer`, "Cheer" (OtherSounds)
    for the milestones' cheer (milestone_pieces). Scenes patch the clip lists (see
    assets/scenes/README.md)."""
    children = [obj("SFX", (0, 0), [{"type": "AudioSource", "volume": 0.8},
                                    {"type": "SoundManager", "sounds": list(sfx)}])]
    if music:
        children.append(music_player(music))
    if cheer:
        children.append(obj("Cheer", (0, 0), [
            {"type": "AudioSource", "volume": 0.8},
            {"type": "OtherSounds", "sounds": ["sounds/common/cheer.wav"]}]))
    return obj("SoundRoot", (0, 0), [{"type": "SoundAndMusic", "isPersistant": False}],
               children)


def milestone_pieces(at, every):
    """The party of a game with no end, every `every` counts ("Milestone", given to the
    manager): a burst of stars at `at` (world units) and the cheer of a sound root made
    with `cheer=True`."""
    return [
        obj("CheerBurst", at, [{"type": "ParticleSystem", "sprite": "sprites/common/star.svg",
                                "count": 70, "lifetime": 1.6, "speed": 9, "speedSpread": 0.7,
                                "size": 0.9, "gravity": 5, "sortingOrder": 1600,
                                "ownRandom": True}]),
        obj("Milestone", (0, 0), [{"type": "MilestoneCheer", "every": every,
                                   "burst": "CheerBurst", "cheerSound": "SoundRoot/Cheer"}]),
    ]


def music_player(music):
    return obj("Music", (0, 0), [{"type": "AudioSource", "loop": True, "music": True,
                                  "volume": 0.6},
                                 {"type": "MusicManager", "sounds": list(music)}])


def tebrikler_canvas():
    """The congratulation of the chore games: `TebriklerCanvas/Tebrikler`, hidden until the
    game shows it, over a canvas the game raises above the scene."""
    stars = [(-520, -170, 90), (520, -170, 90), (-260, -250, 70), (260, -250, 70),
             (0, -200, 110)]
    return obj("TebriklerCanvas", (0, 0), [{"type": "Canvas", "sortingOrder": 20},
                                          rect(1920, 1080)], [
        obj("Tebrikler", (0, 0), [rect(1920, 1080), image(None, hex_color("outline", 0.45)),
                                  say("Tebrikler!")], [
            ui_image("Banner", (0, 40), 1320, 396, "sprites/common/tebrikler_banner.svg"),
            label("Text", (0, 50), "Tebrikler!", 120, 1000, 160, "#ffffff"),
            ui_image("Pira", (-760, -250), 231, 418, "sprites/shell/pira_wave.svg"),
            ui_image("Seli", (760, -250), 231, 418, "sprites/shell/seli_wave.svg"),
        ] + [ui_image(f"Star{i}", (x, y), size, size, "sprites/common/star.svg")
             for i, (x, y, size) in enumerate(stars)], active=False),
    ])


# Confetti in four colours of the palette and white sparkles: what every celebration
# bursts with.
CONFETTI_COLOURS = ("red", "yellow", "blue", "green")


def celebration(name, words, at, big=False, canvas_order=40, unit=100):
    """A celebration (game/chore/celebration.h): bursts of confetti and sparkles at the world
    points `at`, the cheer, and `words` shown on a banner at the top and said aloud. Hidden
    until the game plays it; it takes no touch, so the game goes on under it. A big one
    throws more and longer, cheers its fanfare and stays up longer. `unit` is the scene's
    pixels to a world unit, so that the confetti looks the same size in every scene.
    Returns the world object and the canvas that holds its banner."""
    k = 100 / unit
    bursts, children = [], []
    for i, (x, y) in enumerate(at):
        for colour in CONFETTI_COLOURS:
            key = f"Konfeti{i}{colour.capitalize()}"
            children.append(obj(key, (x, y), [{
                "type": "ParticleSystem", "sprite": "sprites/common/confetti.svg",
                "color": hex_color(colour), "count": 12 if big else 7,
                "lifetime": 2.2 if big else 1.5, "speed": round((7 if big else 5.5) * k, 2),
                "speedSpread": 0.7, "size": round(0.34 * k, 3), "gravity": round(7 * k, 2),
                "sortingOrder": 1800}]))
            bursts.append(f"{name}/{key}")
        key = f"Parilti{i}"
        children.append(obj(key, (x, y), [{
            "type": "ParticleSystem", "sprite": "sprites/common/sparkle.svg",
            "color": "#ffffff", "count": 14 if big else 9, "lifetime": 1.0,
            "speed": round(3.5 * k, 2), "speedSpread": 0.5, "size": round(0.45 * k, 3),
            "gravity": 0,
            "sortingOrder": 1850}]))
        bursts.append(f"{name}/{key}")
    cheer = "sounds/common/cheer_big.wav" if big else "sounds/common/cheer.wav"
    world = obj(name, (0, 0), [
        {"type": "AudioSource", "volume": 0.8},
        {"type": "OtherSounds", "sounds": [cheer]},
        {"type": "Celebration", "panel": f"{name}Canvas/Afis", "bursts": bursts,
         "seconds": 3.5 if big else 2.5}], children)
    # The banner is as wide as its words on one line (bold DejaVu is about 0.62 of its size
    # a letter), between a short praise's width and most of the screen.
    font = 64 if big else 60
    text_w = round(len(words) * font * 0.62) + 40
    w = max(860, min(1500, text_w + 240))
    h = round(w * 0.3)
    banner = obj("Afis", (0, 330), [rect(w, h), say(words)], [
        ui_image("Banner", (0, 0), w, h, "sprites/common/tebrikler_banner.svg"),
        label("Text", (0, 10), words, font, text_w, 120, "#ffffff"),
        ui_image("Star0", (-w / 2 + 40, -h / 2 + 30), 110, 110, "sprites/common/star.svg"),
        ui_image("Star1", (w / 2 - 40, -h / 2 + 30), 110, 110, "sprites/common/star.svg"),
    ], active=False)
    canvas = obj(f"{name}Canvas", (0, 0), [{"type": "Canvas", "sortingOrder": canvas_order},
                                          rect(1920, 1080)], [banner])
    return world, canvas


def main_camera():
    return obj("Main Camera", (0, 0, -10), [
        {"type": "Camera", "orthographicSize": 5.4, "backgroundColor": hex_color("sky")}],
        tag="MainCamera")


PIECES = {"LoadingCanvas": loading_canvas, "SoundRoot": sound_root,
          "TebriklerCanvas": tebrikler_canvas}


# --- splash --------------------------------------------------------------------------

def splash_scene():
    world = [
        main_camera(),
        obj("Background", (0, 0), [{"type": "SpriteRenderer",
                                    "sprite": "sprites/shell/bg_splash.svg"}]),
        obj("Pira", (-2.35, -2.2), [{"type": "SpriteRenderer",
                                     "sprite": "sprites/shell/pira_wave.svg",
                                     "sortingOrder": 5}], scale=0.85),
        obj("Seli", (2.35, -2.2), [{"type": "SpriteRenderer",
                                    "sprite": "sprites/shell/seli_wave.svg",
                                    "sortingOrder": 5, "flipX": True}], scale=0.85),
        obj("Splash", (0, 3.0), [
            {"type": "SpriteRenderer", "sprite": "sprites/shell/title_hidden.svg",
             "sortingOrder": 10},
            {"type": "Animator", "controller": "animations/splash.json"},
            {"type": "Splash"},
        ]),
        obj("PushRegistration", (0, 0), [{"type": "FBS"}]),
    ]
    # No loading canvas: the splash opens the menu at once, and a hidden canvas would only
    # have its pictures made for nothing while the title animates.
    return {"name": "Splash", "objects": world}


# --- menu ----------------------------------------------------------------------------

MENU = "MenuManager"


def panel_holder(index, panel):
    return obj(str(index), (0, 0), [rect(1920, 1080)], [panel])


def nudge(words, manager="Manager", tutorial="Tutorial", lerping=1.4, name="Nudge"):
    """The hint that comes back after a while of nothing: the scene's hand, shown on what the
    manager says is next, and `words` (the manager's own order) said again. Reuse the hint
    texts where they fit, so that they need no new voice clip."""
    return obj(name, (0, 0), [{"type": "Nudge", "manager": manager, "hand": "HintHand",
                               "tutorialManager": tutorial, "words": list(words),
                               "lerpingTime": lerping}])


def back_button(bindings):
    return obj("Back", (-820, 420), [rect(150, 150), image("sprites/common/back.svg"),
                                     button(bindings)])


def game_card(name, pos, color, icon, title, bindings, scene=None, cleaning=False, w=420,
              h=360):
    gate = {"type": "GameButtonGate", "sceneIndex": scene if scene is not None else -1,
            "cleaning": cleaning, "lockedBadge": "./Sleep"}
    card = obj(name, pos, [rect(w, h), image(f"sprites/common/card_{color}.svg"),
                           button(bindings), gate], [
        ui_image("Icon", (0, 40), 230, 230, f"sprites/shell/icon_{icon}.svg"),
        label("Label", (0, -120), title, 44 if len(title) < 12 else 38, w - 30, 70),
        ui_image("Sleep", (w / 2 - 50, h / 2 - 50), 100, 100, "sprites/common/sleep_badge.svg",
                 active=False),
    ])
    return card


GATE = "GrownUps"


def grown_ups_canvas(in_game=False):
    """The grown-ups' way in, above every panel of the menu: a small grey button in the lower
    right corner (Esc does the same) opens a question in digits a young child cannot answer
    by chance; behind it the grown-ups' corner (switches, the hints again, the version, the
    way out). The texts are for grown-ups and are not said aloud.
    in_game: the same over a game scene, opened by Esc (the phone's back button) only; the
    game stands still under it and hears none of its touches."""
    g = GATE
    dim = hex_color("outline", 0.55)

    def press(bindings):
        # Every press on the gate and the corner is theirs: the game under them never hears it.
        return {**button(bindings), "takesPointer": True}

    answers = [obj(f"Answer{i}", (-375 + 250 * i, -110),
                   [rect(210, 210), image(f"sprites/common/round_{color}.svg"),
                    press([(g, "Answer", i)])],
                   [label("Text", (0, 4), "", 84, 200, 120, "#ffffff")])
               for i, color in enumerate(["blue", "green", "orange", "purple"])]
    gate = obj("Gate", (0, 0), [rect(1920, 1080), image(None, dim),
                                press([(g, "CloseGate", None)])], [
        obj("Card", (0, 0), [rect(1100, 760), image("sprites/shell/grownup_gate.svg"),
                             press([])], [
            label("Title", (0, 290), "Büyükler için", 60, 900, 90),
            label("Ask", (0, 210), "Toplamı seçin", 40, 900, 70),
            label("Question", (0, 90), "", 110, 900, 150),
            label("Progress", (440, 290), "", 36, 160, 60, hex_color("greyDark")),
            *answers,
            ui_image("Bar", (0, -290), 640, 60, "sprites/common/bar_frame.svg", [
                ui_image("Fill", (0, 0), 600, 30, "sprites/common/bar_fill.svg",
                         fillMethod=1, fillAmount=1),
            ]),
        ]),
    ], active=False)

    def corner_switch(name, x, sprite, method):
        # Child 0 is the "off" overlay, a button of its own that switches back on.
        return obj(name, (x, 150), [rect(170, 170), image(sprite), press([(g, method, 0)])], [
            obj("Off", (0, 0), [rect(170, 170), image("sprites/common/off_overlay.svg"),
                                press([(g, method, 1)])], active=False)])

    def wide_button(name, pos, color, value, method, w=640):
        return obj(name, pos, [rect(w, 130), image(f"sprites/common/button_{color}.svg"),
                               press([(g, method, None)])],
                   [label("Text", (0, 6), value, 46, w - 40, 100, "#ffffff")])

    corner = obj("Corner", (0, 0), [rect(1920, 1080), image(None, dim), press([])], [
        obj("Card", (0, 0), [rect(1300, 900), image("sprites/shell/grownup_corner.svg"),
                             press([])], [
            label("Title", (0, 360), "Büyüklerin köşesi", 60, 900, 90),
            corner_switch("Sfx", -380, "sprites/common/switch_sound.svg", "SetSound"),
            corner_switch("Music", 0, "sprites/common/switch_music.svg", "SetMusic"),
            corner_switch("Voice", 380, "sprites/common/switch_voice.svg", "SetVoice"),
            label("SfxLabel", (-380, 30), "Ses efektleri", 40, 360, 70),
            label("MusicLabel", (0, 30), "Müzik", 40, 360, 70),
            label("VoiceLabel", (380, 30), "Sesli ipuçları", 40, 360, 70),
            wide_button("HintsAgain", (0, -110), "teal", "İpuçlarını yeniden göster",
                        "ShowHintsAgain", 820),
            obj("HintsShown", (0, -210), [rect(760, 70)], [
                ui_image("Check", (-300, 0), 70, 70, "sprites/common/check.svg"),
                label("Text", (40, 0), "İpuçları yeniden gösterilecek", 36, 640, 70),
            ], active=False),
            wide_button("Quit", (0, -320), "pink", "Oyundan çık", "QuitGame", 520),
            label("Version", (470, -395), "", 30, 300, 50),
            obj("Close", (-560, 360), [rect(130, 130), image("sprites/common/back.svg"),
                                       press([(g, "CloseCorner", None)])]),
        ]),
    ], active=False)

    corner_path = f"{g}/Corner/Card"
    where = {"freezesGame": True} if in_game else {"menu": MENU}
    padlock = [] if in_game else [
        obj("Open", (880, -460), [rect(130, 130), image("sprites/shell/grownup_button.svg"),
                                  press([(g, "OpenGate", None)])])]
    # Above the game's own canvases and its praise, below the loading screen.
    return obj(g, (0, 0), [
        {"type": "Canvas", "sortingOrder": 45}, rect(1920, 1080),
        {"type": "GrownUpGate", **where, "gate": f"{g}/Gate",
         "question": f"{g}/Gate/Card/Question", "progress": f"{g}/Gate/Card/Progress",
         "answers": [f"{g}/Gate/Card/Answer{i}/Text" for i in range(4)],
         "timeLeft": f"{g}/Gate/Card/Bar/Fill",
         "corner": f"{g}/Corner", "sfxSwitch": f"{corner_path}/Sfx",
         "musicSwitch": f"{corner_path}/Music", "voiceSwitch": f"{corner_path}/Voice",
         "hintsShown": f"{corner_path}/HintsShown", "version": f"{corner_path}/Version"},
    ], [*padlock, gate, corner])


def menu_scene():
    templates = {"LoadingCanvas": loading_canvas()}

    # Each game card is a template of its own, so that "./Sleep" finds that card's badge.
    def card_use(key, card):
        templates[key] = card
        return {"template": key}

    # 0: main panel
    play = obj("Play", (0, -900), [rect(250, 250), image("sprites/common/round_play.svg"),
                                   button([(MENU, "SetKarakterSecmeCanvas", True),
                                           (MENU, "SetMainCanvas", False)],
                                          interactable=False)], [
        ui_image("Icon", (6, 26), 130, 130, "sprites/common/icon_play.svg"),
        label("Label", (0, -62), "Oyna", 46, 220, 70, "#ffffff"),
    ])
    def switch(name, x, sprite, method):
        # Child 0 is the "off" overlay; it is a button of its own that switches back on.
        return obj(name, (x, 700), [rect(150, 150), image(sprite),
                                    button([(MENU, method, 0)], interactable=False)], [
            obj("Off", (0, 0), [rect(150, 150), image("sprites/common/off_overlay.svg"),
                                button([(MENU, method, 1)], interactable=False)],
                active=False)])
    sfx_switch = switch("SfxButton", -820, "sprites/common/switch_sound.svg", "OnOffSFX")
    music_switch = switch("MusicButton", -640, "sprites/common/switch_music.svg", "OnOffMusic")
    main_panel = obj("AnaMenu", (0, 0), [rect(1920, 1080)], [
        ui_image("Background", (0, 0), 1920, 1080, "sprites/shell/bg_garden.svg"),
        ui_image("Bulut", (-330, 140), 240, 160, "sprites/shell/cloud.svg"),
        ui_image("Title", (0, 380), 858, 333, "sprites/shell/title.svg"),
        ui_image("Pira", (-1400, -170), 336, 608, "sprites/shell/pira_wave.svg"),
        ui_image("Seli", (1400, -170), 336, 608, "sprites/shell/seli_wave.svg"),
        play, sfx_switch, music_switch,
        obj("SfxStart", (-840, 430)), obj("SoundStart", (-660, 430)),
        obj("PlayStart", (0, -330)), obj("MS1", (-620, -170)), obj("MS2", (620, -170)),
    ])

    # 1: character choice
    def girl_card(name, x, sprite, method):
        return obj(name, (x, -60), [rect(460, 660), button([(MENU, method, None),
                                                            (MENU, "SetBolumCanvas", True),
                                                            (MENU, "SetKarakterSecmeCanvas",
                                                             False)])], [
            ui_image("Secildi", (0, 40), 440, 560, "sprites/common/select_ring.svg",
                     active=False),
            ui_image("Girl", (0, 30), 315, 570, sprite),
            obj("Name", (0, -290), [rect(300, 100), image("sprites/common/button_pink.svg"
                                                          if name == "Pira" else
                                                          "sprites/common/button_teal.svg")],
                [label("Text", (0, 6), name, 54, 280, 90, "#ffffff")]),
        ])
    choice_panel = obj("KarakterSecme", (0, 0), [rect(1920, 1080)], [
        ui_image("Background", (0, 0), 1920, 1080, "sprites/shell/bg_choice.svg"),
        heading("Kiminle oynamak istersin?"),
        girl_card("Pira", -360, "sprites/shell/pira.svg", "SelectPira"),
        girl_card("Seli", 360, "sprites/shell/seli.svg", "SelectSeli"),
        back_button([(MENU, "SetMainCanvas", True), (MENU, "SetKarakterSecmeCanvas", False)]),
    ], active=False)

    # 2: category choice
    def category(name, x, color, icon, title, show):
        return obj(name, (x, -40), [rect(480, 440),
                                    image(f"sprites/common/card_{color}.svg"),
                                    button([(MENU, show, True), (MENU, "SetBolumCanvas",
                                                                 False)])], [
            ui_image("Icon", (0, 50), 280, 280, f"sprites/shell/icon_{icon}.svg"),
            label("Label", (0, -150), title, 52, 440, 80),
        ])
    category_panel = obj("Bolum", (0, 0), [rect(1920, 1080)], [
        ui_image("Background", (0, 0), 1920, 1080, "sprites/shell/bg_category.svg"),
        heading("Kime yardım edelim?"),
        category("Anne", -560, "pink", "anne", "Anne", "SetAnneCanvas"),
        category("Baba", 0, "blue", "baba", "Baba", "SetBabaCanvas"),
        category("OyunKutusu", 560, "orange", "oyun_kutusu", "Oyun Kutusu",
                 "SetOyunKutusuCanvas"),
        back_button([(MENU, "SetKarakterSecmeCanvas", True), (MENU, "SetBolumCanvas", False)]),
    ], active=False)

    # 3 to 5: the games of each category
    def games_panel(name, title, background, games, w=420, gap=520):
        children = [ui_image("Background", (0, 0), 1920, 1080, background), heading(title)]
        first = -gap * (len(games) - 1) / 2
        for i, (key, color, icon, label_text, scene, cleaning) in enumerate(games):
            bindings = [(MENU, "OpenCleaningGame", None)] if cleaning else \
                [(MENU, "OpenGame", scene)]
            card = game_card(key, (0, 0), color, icon, label_text, bindings, scene, cleaning,
                             w=w)
            use = card_use(key, card)
            use["position"] = [first + i * gap, -40]
            children.append(use)
        children.append(back_button([(MENU, "SetBolumCanvas", True),
                                     (MENU, f"Set{name}Canvas", False)]))
        return obj(name, (0, 0), [rect(1920, 1080)], children, active=False)

    anne = games_panel("Anne", "Anneye yardım et!", "sprites/shell/bg_choice.svg", [
        ("Temizlik", "blue", "temizlik", "Temizlik", None, True),
        ("Yemek", "orange", "yemek", "Yemek", 3, False),
        ("KediBakimi", "pink", "kedi_bakimi", "Kedi Bakımı", 2, False),
    ])
    baba = games_panel("Baba", "Babaya yardım et!", "sprites/shell/bg_category.svg", [
        ("Bahce", "green", "bahce", "Bahçe", 4, False),
        ("KopekKulubesi", "yellow", "kopek_kulubesi", "Köpek Kulübesi", 5, False),
        ("Aletler", "teal", "aletler", "Aletler", 6, False),
    ])
    oyun = games_panel("OyunKutusu", "Haydi oynayalım!", "sprites/shell/bg_choice.svg", [
        ("BalonPatlat", "pink", "balon_patlat", "Balon Patlat", 7, False),
        ("BalonVur", "purple", "balon_vur", "Balon Vur", 8, False),
        ("Dans", "teal", "dans", "Dans", 9, False),
        ("IpAtlama", "yellow", "ip_atlama", "İp Atlama", 10, False),
    ], w=380, gap=430)

    canvas = obj("MenuCanvas", (0, 0), [{"type": "Canvas", "sortingOrder": 0},
                                       rect(1920, 1080)], [
        panel_holder(0, main_panel), panel_holder(1, choice_panel),
        panel_holder(2, category_panel), panel_holder(3, anne), panel_holder(4, baba),
        panel_holder(5, oyun),
    ])
    main = "MenuCanvas/0/AnaMenu"
    manager = obj(MENU, (0, 0), [{
        "type": "MainMenuCanvasManager",
        "loadingCanvas": "LoadingCanvas/Loading",
        "piraImage": "MenuCanvas/1/KarakterSecme/Pira/Secildi",
        "seliImage": "MenuCanvas/1/KarakterSecme/Seli/Secildi",
        "sfxButton": f"{main}/SfxButton", "musicButton": f"{main}/MusicButton",
        "mm": "SoundRoot/Music",
        "sfx": f"{main}/SfxButton", "sound": f"{main}/MusicButton", "play": f"{main}/Play",
        "m1": f"{main}/Pira", "m2": f"{main}/Seli", "bulut": f"{main}/Bulut",
        "sfxStart": f"{main}/SfxStart", "soundStart": f"{main}/SoundStart",
        "playStart": f"{main}/PlayStart", "MS1": f"{main}/MS1", "MS2": f"{main}/MS2",
    }])
    objects = [main_camera(), sound_root(music=["music/menu.wav"]), canvas,
               grown_ups_canvas(), {"template": "LoadingCanvas"}, manager]
    return {"name": "MainMenu", "templates": templates, "objects": objects}


def write(rel, data):
    path = os.path.join(ASSETS, rel)
    with open(path, "w", encoding="utf-8") as f:
        json.dump(data, f, indent=1, ensure_ascii=False)
        f.write("\n")
    print(os.path.relpath(path))


def add_piece(name, scene_path):
    with open(scene_path, encoding="utf-8") as f:
        data = json.load(f)
    data.setdefault("templates", {})[name] = PIECES[name]()
    objects = data.setdefault("objects", [])
    if not any(o.get("template") == name or o.get("name") == name for o in objects):
        objects.append({"template": name})
    with open(scene_path, "w", encoding="utf-8") as f:
        json.dump(data, f, indent=2, ensure_ascii=False)
        f.write("\n")


def main():
    args = sys.argv[1:]
    if args[:1] == ["--piece"] and len(args) == 2 and args[1] in PIECES:
        print(json.dumps(PIECES[args[1]](), indent=2, ensure_ascii=False))
        return
    if args[:1] == ["--add"] and len(args) == 3 and args[1] in PIECES:
        add_piece(args[1], args[2])
        return
    if args:
        sys.exit(__doc__)
    write("scenes/splash.json", splash_scene())
    write("scenes/menu.json", menu_scene())


if __name__ == "__main__":
    main()
