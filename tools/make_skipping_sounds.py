#!/usr/bin/env python3
"""Makes the skipping-rope game's sounds under assets/sounds/skipping/: a springy little
rise for a jump, a soft "oh-oh" for a jump that cleared nothing, and a bright pling for
each jump counted.

The tone makers are the shared ones of tools/make_sounds.py. The output is the same on
every run.

    python3 tools/make_skipping_sounds.py [ASSETS_DIR]
"""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import make_sounds as S  # noqa: E402  (shared tone makers)


def jump():
    """A quick upward glide, like a spring let go."""
    b = S.silence(0.3)
    S.tone(b, 0, 0.24, S.note("C5"), 0.3, S.sine, attack=0.005, release=0.1, glide=1.0)
    S.tone(b, 0, 0.18, S.note("C6"), 0.05, S.triangle, attack=0.005, release=0.08, glide=1.0)
    return b


def mistake():
    """Two soft falling notes: "oh-oh"."""
    b = S.silence(0.5)
    for i, n in enumerate(["E4", "C4"]):
        S.tone(b, i * 0.18, 0.26, S.note(n), 0.28, S.triangle, attack=0.02, release=0.12)
    return b


def count():
    """One bright bell note with a soft octave above it."""
    b = S.silence(0.4)
    S.tone(b, 0, 0.35, S.note("A5"), 0.3, S.sine, attack=0.003, release=0.2, decay=7)
    S.tone(b, 0, 0.25, S.note("A6"), 0.07, S.sine, attack=0.003, release=0.15, decay=10)
    return b


def main():
    root = sys.argv[1] if len(sys.argv) > 1 else os.path.join(
        os.path.dirname(os.path.abspath(__file__)), "..", "assets")
    for name, fn in [("jump", jump), ("mistake", mistake), ("count", count)]:
        S.write(os.path.join(root, "sounds", "skipping", name + ".wav"), fn(),
                lufs=S.SOFT_LUFS if name == "mistake" else S.EFFECT_LUFS)


if __name__ == "__main__":
    main()
