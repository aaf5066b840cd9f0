#!/usr/bin/env python3
"""Makes the spoken hints: one short Turkish voice clip for every text a child is told,
under assets/voice/, with assets/voice/index.json mapping each text to its clip.

The texts are read from the scene files: every hint step's "Message" (TutorialManager) and
every "text" of a SayOnShow (the menu's questions, the panels' titles, "Tebrikler!") and
every "words" of a Nudge (the hints that come back). The
clips are spoken by espeak-ng's Turkish voice, trimmed of silence with sox and encoded as
Ogg Vorbis with oggenc (Debian packages espeak-ng, sox, vorbis-tools). The game needs no
speech engine: the clips are committed. Run this again whenever a text changes; only new
or changed texts are spoken again, and clips no text uses any more are removed.

    python3 tools/make_voice.py            # brings assets/voice/ up to date
    python3 tools/make_voice.py --check    # exit 1 (naming them) when texts lack clips
"""
import hashlib
import json
import os
import re
import shutil
import subprocess
import sys
import tempfile

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.normpath(os.path.join(HERE, ".."))
ASSETS = os.path.join(ROOT, "assets")
VOICE = os.path.join(ASSETS, "voice")
INDEX = os.path.join(VOICE, "index.json")

# A young woman's voice without rasp (espeak-ng's "f5" variant has no roughness), a little
# higher than the default, told to speak slowly with clear gaps between the words, as a
# parent reads aloud to a small child.
SETTINGS = {"voice": "tr+f5", "speed": 130, "pitch": 62, "wordGap": 3, "rate": 22050,
            "quality": 1}
PACKAGES = {"espeak-ng": "espeak-ng", "sox": "sox", "oggenc": "vorbis-tools"}


def strip_comments(text):
    """Scene files may carry // and /* */ comments outside strings."""
    out, i, n = [], 0, len(text)
    while i < n:
        c = text[i]
        if c == '"':
            j = i + 1
            while j < n and text[j] != '"':
                j += 2 if text[j] == "\\" else 1
            out.append(text[i:j + 1])
            i = j + 1
        elif text.startswith("//", i):
            i = text.find("\n", i)
            i = n if i < 0 else i
        elif text.startswith("/*", i):
            i = text.find("*/", i + 2)
            i = n if i < 0 else i + 2
        else:
            out.append(c)
            i += 1
    return "".join(out)


def spoken_texts(node, found):
    """Every text the game says, from one scene file's JSON (templates included)."""
    if isinstance(node, dict):
        kind = node.get("type")
        if kind == "TutorialManager":
            for step in node.get("tutorials") or []:
                if isinstance(step, dict) and (step.get("Message") or "").strip():
                    found.add(step["Message"])
        elif kind == "SayOnShow" and (node.get("text") or "").strip():
            found.add(node["text"])
        elif kind == "Nudge":
            found.update(w for w in node.get("words") or [] if isinstance(w, str) and w.strip())
        for v in node.values():
            spoken_texts(v, found)
    elif isinstance(node, list):
        for v in node:
            spoken_texts(v, found)
    return found


def scene_texts():
    texts = set()
    folder = os.path.join(ASSETS, "scenes")
    for name in sorted(os.listdir(folder)):
        if name.endswith(".json") and name != "build.json":
            with open(os.path.join(folder, name), encoding="utf-8") as f:
                spoken_texts(json.loads(strip_comments(f.read())), texts)
    return texts


FOLD = str.maketrans("çğıİöşüÇĞÖŞÜâîû", "cgiiosucgosuaiu")


def clip_name(text):
    slug = re.sub(r"[^a-z0-9]+", "_", text.translate(FOLD).lower()).strip("_")[:40].strip("_")
    digest = hashlib.sha1(text.encode("utf-8")).hexdigest()[:6]
    return f"voice/{slug}_{digest}.ogg"


def speak(text, out_path):
    with tempfile.TemporaryDirectory() as tmp:
        raw, trimmed = os.path.join(tmp, "raw.wav"), os.path.join(tmp, "trimmed.wav")
        s = SETTINGS
        subprocess.run(["espeak-ng", "-v", s["voice"], "-s", str(s["speed"]), "-p",
                        str(s["pitch"]), "-g", str(s["wordGap"]), "-w", raw, text], check=True)
        # Silence off both ends, a breath of it put back, a soft fade so nothing clicks.
        subprocess.run(["sox", raw, "-r", str(s["rate"]), "-c", "1", trimmed,
                        "silence", "1", "0.02", "0.5%", "reverse", "silence", "1", "0.02", "0.5%",
                        "fade", "0.05", "reverse", "fade", "0.02", "pad", "0.05", "0.1",
                        "norm", "-3"], check=True)
        subprocess.run(["oggenc", "-Q", "-q", str(s["quality"]), "--serial", "1",
                        "-o", out_path, trimmed], check=True)


def load_index():
    try:
        with open(INDEX, encoding="utf-8") as f:
            return json.load(f)
    except (OSError, ValueError):
        return {}


def main():
    texts = scene_texts()
    index = load_index()
    clips = index.get("clips", {})
    if "--check" in sys.argv[1:]:
        missing = sorted(t for t in texts if t not in clips or
                         not os.path.isfile(os.path.join(ASSETS, clips[t])))
        for t in missing:
            print(f"no clip for: {t}")
        sys.exit(1 if missing else 0)

    absent = [tool for tool in PACKAGES if not shutil.which(tool)]
    if absent:
        sys.exit("missing: " + ", ".join(absent) + "; install with: apt-get install " +
                 " ".join(sorted({PACKAGES[t] for t in absent})))
    fresh = index.get("settings") != SETTINGS
    os.makedirs(VOICE, exist_ok=True)
    kept = {}
    for text in sorted(texts):
        rel = clip_name(text)
        path = os.path.join(ASSETS, rel)
        if fresh or clips.get(text) != rel or not os.path.isfile(path):
            speak(text, path)
            print(f"{rel}: {text}")
        kept[text] = rel
    used = {os.path.basename(r) for r in kept.values()}
    for name in os.listdir(VOICE):
        if name.endswith(".ogg") and name not in used:
            os.remove(os.path.join(VOICE, name))
            print(f"removed voice/{name}")
    with open(INDEX, "w", encoding="utf-8") as f:
        json.dump({"about": "Each text the game says aloud and its clip; made by "
                            "tools/make_voice.py from the scene files.",
                   "settings": SETTINGS, "clips": kept}, f, indent=1, ensure_ascii=False,
                  sort_keys=True)
        f.write("\n")


if __name__ == "__main__":
    main()
