#!/usr/bin/env python3
"""Takes the screenshots of the toy-box games listed in tools/shots/balloon_pop.json and
tools/shots/balloon_shooter.json, each to docs/screenshots/<name>.png by one headless run of
the game. A shot is {"name", "scene" (build index), "frames", and optionally "seed",
"prefs" (values the run starts from), "input" (a script under the repository) or "lines"
(the script itself)}. A run that logs an error line fails: a picture of a script gone
astray is not what the README should show.

    python3 tools/make_toybox_screenshots.py [GAME_BINARY]   # default: build/evcilik
"""
import json
import os
import subprocess
import sys
import tempfile

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.normpath(os.path.join(HERE, ".."))
OUT = os.path.join(ROOT, "docs", "screenshots")
SHOTS = [os.path.join(HERE, "shots", n + ".json") for n in ("balloon_pop", "balloon_shooter")]


def render(binary, shot):
    path = os.path.join(OUT, shot["name"] + ".png")
    with tempfile.TemporaryDirectory(prefix="evc_toybox_shot_") as tmp:
        prefs, log = os.path.join(tmp, "prefs.json"), os.path.join(tmp, "log.txt")
        with open(prefs, "w", encoding="utf-8") as f:
            json.dump(shot.get("prefs", {}), f)
        args = [binary, "--headless", "--scene", str(shot["scene"]), "--frames",
                str(shot["frames"]), "--seed", str(shot.get("seed", 1)), "--assets",
                os.path.join(ROOT, "assets"), "--prefs", prefs, "--log", log,
                "--screenshot", path]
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
                errors = [l.rstrip("\n") for l in f if l.startswith("error")]
        if run.returncode != 0:
            errors.append(f"exit {run.returncode}: {run.stderr.strip()}")
    return path, errors


def main():
    binary = sys.argv[1] if len(sys.argv) > 1 else os.path.join(ROOT, "build", "evcilik")
    os.makedirs(OUT, exist_ok=True)
    failed = False
    for shots in SHOTS:
        with open(shots, encoding="utf-8") as f:
            for shot in json.load(f)["shots"]:
                path, errors = render(binary, shot)
                for e in errors:
                    print(f"{shot['name']}: {e}", file=sys.stderr)
                failed = failed or bool(errors)
                print(os.path.relpath(path, ROOT))
    sys.exit(1 if failed else 0)


if __name__ == "__main__":
    main()
