#!/usr/bin/env python3
"""Makes the balloon shooter's sounds under assets/sounds/shooter/: the soft "puff" of a
shot and the happy run of little pops when a group of balloons goes (the round ends on
the shared cheer of tools/make_sounds.py, whose tones these are built from).

    python3 tools/make_shooter_sounds.py [ASSETS_DIR]
"""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import make_sounds as S  # noqa: E402  (shared tones and the WAV writer)


def shoot():
    b = S.silence(0.3)
    S.noise(b, 0.0, 0.18, 0.5, smooth=0.25, attack=0.005, release=0.12)
    S.tone(b, 0.0, 0.2, 300, 0.5, S.sine, attack=0.005, release=0.1, glide=0.8)
    return b


def clear():
    b = S.silence(0.75)
    for i, n in enumerate(["E5", "G5", "C6", "E6"]):
        S.tone(b, i * 0.08, 0.09, 600 + i * 90, 0.5, S.sine, attack=0.002, release=0.05,
               glide=-1.0)
        S.tone(b, i * 0.08 + 0.03, 0.35, S.note(n), 0.3, S.triangle, release=0.2, decay=5)
    return b


def main():
    root = sys.argv[1] if len(sys.argv) > 1 else os.path.join(
        os.path.dirname(os.path.abspath(__file__)), "..", "assets")
    out = os.path.join(root, "sounds", "shooter")
    for name, fn in [("shoot", shoot), ("clear", clear)]:
        S.write(os.path.join(out, name + ".wav"), fn(), lufs=S.EFFECT_LUFS)


if __name__ == "__main__":
    main()
