#!/usr/bin/env python3
"""Makes the gardening game's sounds under assets/sounds/gardening/: the shovel's soft
crunch into the soil, the water pouring from the can, the scissors' snip with a little
chime for the picked flower, and the garden's finishing tune. The "wrong" sound is the
shared one (sounds/common/wrong.wav). Built from the tones of tools/make_sounds.py.

    python3 tools/make_gardening_sounds.py
"""
import os
import random
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)
import make_sounds as M  # noqa: E402  (tones, noise, envelopes, the WAV writer)

OUT = os.path.join(HERE, "..", "assets", "sounds", "gardening")
rng = random.Random(6)


def dig():
    """Two soft scoops of earth: a dull thud under a short, rough rustle."""
    b = M.silence(0.7)
    for start in (0.0, 0.3):
        M.noise(b, start, 0.22, 0.8, smooth=0.7, attack=0.01, release=0.15)
        M.tone(b, start, 0.18, 110, 0.5, M.sine, attack=0.005, release=0.12, glide=-0.4)
    return b


def water():
    """Water trickling out of the can, with a few drops at the end."""
    b = M.silence(1.2)
    M.noise(b, 0.0, 1.0, 0.7, smooth=0.35, attack=0.12, release=0.4)
    for i in range(6):
        start = 0.1 + i * 0.16 + rng.uniform(0, 0.05)
        M.tone(b, start, 0.07, rng.uniform(900, 1400), 0.25, M.sine, attack=0.004,
               release=0.05, glide=0.6)
    return b


def snip(b, start):
    M.noise(b, start, 0.05, 0.9, smooth=0.05, attack=0.002, release=0.03)
    M.tone(b, start, 0.05, 2400, 0.2, M.triangle, attack=0.002, release=0.03)


def cut():
    """Snip-snip, and a bright little chime: a flower for the basket."""
    b = M.silence(0.9)
    snip(b, 0.0)
    snip(b, 0.12)
    for i, n in enumerate(["E5", "G5", "C6"]):
        M.tone(b, 0.25 + i * 0.08, 0.4, M.note(n), 0.35, M.triangle, release=0.25, decay=3)
    return b


def finished():
    """The whole garden picked: a snip and a rising tune that rings out."""
    b = M.silence(1.8)
    snip(b, 0.0)
    for i, n in enumerate(["C5", "E5", "G5", "C6", "E6"]):
        M.tone(b, 0.15 + i * 0.12, 0.7 - i * 0.05, M.note(n), 0.4, M.triangle, release=0.35,
               decay=2.5)
    M.tone(b, 0.8, 0.9, M.note("G6"), 0.15, M.sine, release=0.5, decay=3)
    return b


def main():
    for name, fn in [("dig", dig), ("water", water), ("cut", cut), ("finished", finished)]:
        M.write(os.path.join(OUT, name + ".wav"), fn(), lufs=M.EFFECT_LUFS)


if __name__ == "__main__":
    main()
