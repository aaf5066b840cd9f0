#!/usr/bin/env python3
"""Makes the dog-house game's sound under assets/sounds/doghouse/: the soft wooden
knock of a part snapping into its place (a hollow low tone and a short tap, then a
small rising chime that says "right!").

    python3 tools/make_doghouse_sounds.py [ASSETS_DIR]
"""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import make_sounds as M  # noqa: E402  (tones, noise and the writer)


def snap():
    b = M.silence(0.42)
    # the knock of wood on wood: two quick hollow taps
    for start, freq in ((0.0, 190), (0.07, 240)):
        M.tone(b, start, 0.09, freq, 0.8, M.sine, attack=0.002, release=0.05, decay=35)
        M.noise(b, start, 0.025, 0.35, smooth=0.35, attack=0.001, release=0.02)
    M.tone(b, 0.16, 0.22, M.note("G5"), 0.28, M.triangle, release=0.12, decay=9)
    M.tone(b, 0.22, 0.2, M.note("C6"), 0.22, M.triangle, release=0.12, decay=9)
    return b


def main():
    root = sys.argv[1] if len(sys.argv) > 1 else os.path.join(
        os.path.dirname(os.path.abspath(__file__)), "..", "assets")
    M.write(os.path.join(root, "sounds", "doghouse", "snap.wav"), snap(), lufs=M.EFFECT_LUFS)


if __name__ == "__main__":
    main()
