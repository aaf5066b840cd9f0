#!/usr/bin/env python3
"""Takes the screenshots of the pet care and gardening games under docs/screenshots/, as
listed in tools/shots/petcare.json and tools/shots/gardening.json: each shot is a headless
run of the game binary from a build index on a fixed seed, for a number of frames, with
the input of a scripted child (a file under tests/scripts/, or lines of its own), and the
screen saved after its last frame.

    python3 tools/make_gardening_screenshots.py [GAME_BINARY] [SHOTS.json ...]
        # default: build/evcilik, both games' lists
"""
import json
import os
import subprocess
import sys
import tempfile

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.normpath(os.path.join(HERE, ".."))
OUT = os.path.join(ROOT, "docs", "screenshots")
LISTS = [os.path.join(HERE, "shots", n) for n in ("petcare.json", "gardening.json")]


def shoot(binary, shot, tmp):
    if "input" in shot:
        script = os.path.join(ROOT, shot["input"])
    else:
        script = os.path.join(tmp, shot["name"] + ".txt")
        with open(script, "w") as f:
            f.write("\n".join(shot["lines"]) + "\n")
    prefs = os.path.join(tmp, shot["name"] + ".prefs.json")
    with open(prefs, "w") as f:
        f.write("{}")
    path = os.path.join(OUT, shot["name"] + ".png")
    env = dict(os.environ, SDL_VIDEODRIVER="offscreen", SDL_AUDIODRIVER="dummy")
    subprocess.run([binary, "--headless", "--scene", str(shot["scene"]), "--frames",
                    str(shot["frames"]), "--seed", str(shot["seed"]), "--assets",
                    os.path.join(ROOT, "assets"), "--prefs", prefs, "--input", script,
                    "--screenshot", path], check=True, env=env, stdout=subprocess.DEVNULL)
    print(os.path.relpath(path, ROOT))


def main():
    args = sys.argv[1:]
    binary = args.pop(0) if args and not args[0].endswith(".json") else os.path.join(
        ROOT, "build", "evcilik")
    os.makedirs(OUT, exist_ok=True)
    with tempfile.TemporaryDirectory() as tmp:
        for listing in args or LISTS:
            with open(listing) as f:
                for shot in json.load(f)["shots"]:
                    shoot(binary, shot, tmp)


if __name__ == "__main__":
    main()
