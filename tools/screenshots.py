#!/usr/bin/env python3
"""Renders every screenshot listed under tools/shots/*.json to docs/screenshots/<name>.png,
each by one headless run of the game with its own scripted input.

    python3 tools/screenshots.py [GAME_BINARY] [--only PATTERN] [--list] [-j N]

GAME_BINARY defaults to build/evcilik. --only keeps the shots whose name matches PATTERN
(shell wildcards, as in "cleaning_*"; a plain word matches any name containing it).

A shots file is {"shots": [SHOT, ...]}, a shot an object of:
  "name"    the picture's name: docs/screenshots/<name>.png (letters, digits, _ and -)
  "scene"   the build index the run starts at
  "frames"  the frame after which the screen is taken
  "seed"    optional: the seed of the game's random numbers (default 1)
  "input"   optional: a scripted-input file, relative to the repository
  "lines"   optional: the scripted input itself, a list of lines (not with "input")
  "prefs"   optional: preference values to start from, {"karakter": 1}; every run starts
            from a fresh preference file of these values only
  "size"    optional: the screen size "WxH" (default 1920x1080)

A run that logs an error line fails its shot: a picture of a script gone astray is not
what the README should show.
"""
import argparse
import concurrent.futures
import fnmatch
import glob
import json
import os
import re
import subprocess
import sys
import tempfile

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.normpath(os.path.join(HERE, ".."))
SHOTS = os.path.join(HERE, "shots")
OUT = os.path.join(ROOT, "docs", "screenshots")
KEYS = {"name", "scene", "frames", "seed", "input", "lines", "prefs", "size"}
NAME = re.compile(r"^[A-Za-z0-9_-]+$")
SIZE = re.compile(r"^[0-9]+x[0-9]+$")


class ShotError(Exception):
    pass


def whole(value, least):
    return isinstance(value, int) and not isinstance(value, bool) and value >= least


def check_shot(shot, where):
    """Refuses a malformed shot with the reason (where: file and position)."""
    if not isinstance(shot, dict):
        raise ShotError(f"{where}: a shot is an object")
    unknown = sorted(set(shot) - KEYS)
    if unknown:
        raise ShotError(f"{where}: unknown key(s) {', '.join(unknown)}")
    name = shot.get("name")
    if not isinstance(name, str) or not NAME.match(name):
        raise ShotError(f"{where}: \"name\" must be letters, digits, _ or -, got {name!r}")
    where = f"{where} ({name})"
    if not whole(shot.get("scene"), 0):
        raise ShotError(f"{where}: \"scene\" must be a build index")
    if not whole(shot.get("frames"), 1):
        raise ShotError(f"{where}: \"frames\" must be a number of frames (1 or more)")
    if "seed" in shot and not whole(shot["seed"], 0):
        raise ShotError(f"{where}: \"seed\" must be a whole number")
    if "input" in shot and "lines" in shot:
        raise ShotError(f"{where}: give \"input\" or \"lines\", not both")
    if "input" in shot:
        path = shot["input"]
        if not isinstance(path, str) or os.path.isabs(path) or ".." in path.split("/"):
            raise ShotError(f"{where}: \"input\" must be a path inside the repository")
        if not os.path.isfile(os.path.join(ROOT, path)):
            raise ShotError(f"{where}: no input script {path}")
    if "lines" in shot:
        lines = shot["lines"]
        if not isinstance(lines, list) or not all(isinstance(l, str) and "\n" not in l
                                                  for l in lines):
            raise ShotError(f"{where}: \"lines\" must be a list of one-line texts")
    if "prefs" in shot:
        prefs = shot["prefs"]
        if not isinstance(prefs, dict) or not all(
                isinstance(v, int) and not isinstance(v, bool) for v in prefs.values()):
            raise ShotError(f"{where}: \"prefs\" must be an object of whole numbers")
    if "size" in shot and not (isinstance(shot["size"], str) and SIZE.match(shot["size"])):
        raise ShotError(f"{where}: \"size\" must be \"WxH\"")


def read_shots(folder=SHOTS):
    """Every shot of every shots file, in file order, names unique across them."""
    shots, seen = [], {}
    files = sorted(glob.glob(os.path.join(folder, "*.json")))
    if not files:
        raise ShotError(f"no shots files under {os.path.relpath(folder, ROOT)}")
    for path in files:
        rel = os.path.relpath(path, ROOT)
        try:
            with open(path, encoding="utf-8") as f:
                doc = json.load(f)
        except (OSError, ValueError) as e:
            raise ShotError(f"{rel}: {e}")
        if not isinstance(doc, dict) or not isinstance(doc.get("shots"), list):
            raise ShotError(f"{rel}: expected {{\"shots\": [...]}}")
        for i, shot in enumerate(doc["shots"]):
            check_shot(shot, f"{rel} shot {i + 1}")
            if shot["name"] in seen:
                raise ShotError(f"{rel}: the name {shot['name']} is also in {seen[shot['name']]}")
            seen[shot["name"]] = rel
            shots.append(shot)
    return shots


def matches(name, pattern):
    if any(c in pattern for c in "*?["):
        return fnmatch.fnmatchcase(name, pattern)
    return pattern in name


def render(binary, shot, out_dir):
    """One headless run; returns (the picture's path, the error lines it logged)."""
    path = os.path.join(out_dir, shot["name"] + ".png")
    with tempfile.TemporaryDirectory(prefix="evc_shot_") as tmp:
        prefs = os.path.join(tmp, "prefs.json")
        with open(prefs, "w", encoding="utf-8") as f:
            json.dump(shot.get("prefs", {}), f)
        log = os.path.join(tmp, "debug.log")
        args = [binary, "--headless", "--scene", str(shot["scene"]), "--frames",
                str(shot["frames"]), "--seed", str(shot.get("seed", 1)), "--assets",
                os.path.join(ROOT, "assets"), "--prefs", prefs, "--log", log,
                "--screenshot", path]
        if "size" in shot:
            args += ["--size", shot["size"]]
        if "input" in shot:
            args += ["--input", os.path.join(ROOT, shot["input"])]
        elif "lines" in shot:
            script = os.path.join(tmp, "input.txt")
            with open(script, "w", encoding="utf-8") as f:
                f.write("\n".join(shot["lines"]) + "\n")
            args += ["--input", script]
        env = dict(os.environ, SDL_VIDEODRIVER="offscreen", SDL_AUDIODRIVER="dummy")
        run = subprocess.run(args, env=env, stdout=subprocess.DEVNULL, stderr=subprocess.PIPE,
                             text=True)
        errors = []
        if os.path.exists(log):
            with open(log, encoding="utf-8", errors="replace") as f:
                errors = [l.rstrip("\n") for l in f if l.startswith("error: ")]
        if run.returncode != 0:
            errors.append(f"exit {run.returncode}: {run.stderr.strip()}")
    return path, errors


def main(argv=None):
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("binary", nargs="?", default=os.path.join(ROOT, "build", "evcilik"))
    parser.add_argument("--only", metavar="PATTERN", help="only the shots whose name matches")
    parser.add_argument("--list", action="store_true", help="name the shots, render nothing")
    parser.add_argument("--out", default=OUT, help=argparse.SUPPRESS)
    parser.add_argument("--shots", default=SHOTS, help=argparse.SUPPRESS)
    parser.add_argument("-j", "--jobs", type=int, default=min(4, os.cpu_count() or 1))
    args = parser.parse_args(argv)

    try:
        shots = read_shots(args.shots)
    except ShotError as e:
        print(f"screenshots: {e}", file=sys.stderr)
        return 2
    if args.only:
        shots = [s for s in shots if matches(s["name"], args.only)]
        if not shots:
            print(f"screenshots: no shot name matches {args.only}", file=sys.stderr)
            return 2
    if args.list:
        for s in shots:
            print(s["name"])
        return 0
    if not os.access(args.binary, os.X_OK):
        print(f"screenshots: no game binary at {args.binary} (build it first, or name it)",
              file=sys.stderr)
        return 2

    os.makedirs(args.out, exist_ok=True)
    failed = 0
    with concurrent.futures.ThreadPoolExecutor(max_workers=max(1, args.jobs)) as pool:
        runs = [pool.submit(render, args.binary, s, args.out) for s in shots]
        for shot, run in zip(shots, runs):
            path, errors = run.result()
            shown = os.path.relpath(path, ROOT) if path.startswith(ROOT) else path
            if errors:
                failed += 1
                print(f"FAILED {shown}", file=sys.stderr)
                for e in errors:
                    print(f"  {e}", file=sys.stderr)
            else:
                print(shown)
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
