#!/usr/bin/env python3
"""Takes the screenshots of the cleaning rooms under docs/screenshots/: each room at its
start (with the first hint) and mid-scrub (two spots gone, a third half faded, the sponge
greyed on its way home); the kitchen also while the bottle sprays and at the
congratulation. The game runs headless with a short scripted child of its own.

    python3 tools/make_room_screenshots.py [GAME_BINARY]   # default: build/evcilik
"""
import os
import subprocess
import sys
import tempfile

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)
import make_room_scenes as R  # noqa: E402  (the rooms and their rule of wear)

ROOT = os.path.normpath(os.path.join(HERE, ".."))
OUT = os.path.join(ROOT, "docs", "screenshots")
SHORT = {11: "kitchen", 12: "living_room", 13: "bedroom", 14: "bathroom"}


def strokes(spot, n, frame):
    return [f"{frame + i + 1} move @Leke{spot}" + (" +8 +0" if i % 2 else " +0 +0")
            for i in range(n)], frame + n


def scrub_script():
    """Two spots scrubbed away, six strokes on the third, then let go."""
    lines, frame = ["30 down @Sponge"], 30
    wear = R.f32(0)
    for spot in (1, 2):
        n, wear = R.strokes_to_vanish(wear)
        more, frame = strokes(spot, n, frame)
        lines += more
    more, frame = strokes(3, 6, frame)
    lines += more
    lines.append(f"{frame + 1} up @Leke3")
    return lines, frame + 1


def shoot(binary, room, frames, lines, name):
    with tempfile.NamedTemporaryFile("w", suffix=".txt", delete=False) as f:
        f.write("\n".join(lines) + "\n")
        script = f.name
    prefs = script + ".prefs.json"
    path = os.path.join(OUT, f"cleaning_{name}.png")
    env = dict(os.environ, SDL_VIDEODRIVER="offscreen", SDL_AUDIODRIVER="dummy")
    subprocess.run([binary, "--headless", "--scene", str(room), "--frames", str(frames),
                    "--assets", os.path.join(ROOT, "assets"), "--prefs", prefs, "--input",
                    script, "--screenshot", path], check=True, env=env,
                   stdout=subprocess.DEVNULL)
    for p in (script, prefs):
        if os.path.exists(p):
            os.remove(p)
    print(os.path.relpath(path, ROOT))


def main():
    binary = sys.argv[1] if len(sys.argv) > 1 else os.path.join(ROOT, "build", "evcilik")
    os.makedirs(OUT, exist_ok=True)
    scrub, released = scrub_script()
    for index, _, _, _, layout in R.ROOMS:
        name = SHORT[index]
        # The hand slides from the sponge to the first spot: caught half way.
        shoot(binary, index, 50, [], f"{name}_start")
        shoot(binary, index, released + 12, scrub, f"{name}_scrub")

    # The kitchen's spray and its congratulation, from the kitchen's own script.
    with open(os.path.join(ROOT, "tests", "scripts", "cleaning_room_11.txt")) as f:
        kitchen = [l.strip() for l in f if l.strip() and not l.startswith("#")]
    spray_at = next(int(l.split()[0]) for l in kitchen if l.endswith("up @Sponge") and
                    any(k.split()[0] == str(int(l.split()[0]) - 1) and "move @Sponge" in k
                        for k in kitchen))
    shoot(binary, 11, spray_at + 25, kitchen, "kitchen_spray")
    last_stroke = max(int(l.split()[0]) for l in kitchen if "@Leke" in l)
    shoot(binary, 11, last_stroke + 40, kitchen, "kitchen_done")


if __name__ == "__main__":
    main()
