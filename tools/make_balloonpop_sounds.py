#!/usr/bin/env python3
"""Makes the balloon-pop game's two sounds under assets/sounds/balloonpop/: the happy pop
of a good balloon (a soft pop and a little rising chime: one more!) and the pop of a bad
balloon (a soft pop sinking into a low, gentle "bwomp": the count starts over). Both are
short and soft, built from the tones of tools/make_sounds.py.

    python3 tools/make_balloonpop_sounds.py [ASSETS_DIR]
"""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import make_sounds as S  # noqa: E402  (shared tones and the WAV writer)


def pop_good():
    b = S.silence(0.42)
    S.tone(b, 0.0, 0.1, 560, 0.8, S.sine, attack=0.002, release=0.05, glide=-1.1)
    S.noise(b, 0.0, 0.03, 0.25, smooth=0.5, attack=0.002, release=0.02)
    for i, n in enumerate(["G5", "C6", "E6"]):
        S.tone(b, 0.08 + i * 0.07, 0.22, S.note(n), 0.28, S.triangle, release=0.12, decay=6)
    return b


def pop_bad():
    b = S.silence(0.5)
    S.tone(b, 0.0, 0.1, 420, 0.7, S.sine, attack=0.002, release=0.05, glide=-1.2)
    S.noise(b, 0.0, 0.04, 0.2, smooth=0.3, attack=0.002, release=0.03)
    S.tone(b, 0.1, 0.36, S.note("D3"), 0.6, S.sine, attack=0.02, release=0.18, glide=-0.35)
    return b


def main():
    root = sys.argv[1] if len(sys.argv) > 1 else os.path.join(
        os.path.dirname(os.path.abspath(__file__)), "..", "assets")
    out = os.path.join(root, "sounds", "balloonpop")
    S.write(os.path.join(out, "pop_good.wav"), pop_good(), lufs=S.EFFECT_LUFS)
    S.write(os.path.join(out, "pop_bad.wav"), pop_bad(), lufs=S.SOFT_LUFS)


if __name__ == "__main__":
    main()
