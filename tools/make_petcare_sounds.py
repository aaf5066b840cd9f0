#!/usr/bin/env python3
"""Makes the pet care game's sounds under assets/sounds/petcare/: the lather's soft
bubbles, the shower's water, the comb's and the soap's rub, and the happy cat at the
end (a little meow and a rising jingle). The "wrong" sound is the shared one
(sounds/common/wrong.wav). Built from the tones of tools/make_sounds.py.

    python3 tools/make_petcare_sounds.py
"""
import math
import os
import random
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)
import make_sounds as M  # noqa: E402  (tones, noise, envelopes, the WAV writer)

OUT = os.path.join(HERE, "..", "assets", "sounds", "petcare")
rng = random.Random(11)


def lather():
    """Small bubbles popping softly, one after another."""
    b = M.silence(0.9)
    for i in range(9):
        start = i * 0.09 + rng.uniform(0, 0.03)
        f = rng.uniform(700, 1100)
        M.tone(b, start, 0.09, f, 0.5, M.sine, attack=0.004, release=0.05, glide=-0.8)
    return b


def shower():
    """Water falling: soft noise that swells and settles."""
    b = M.silence(1.3)
    M.noise(b, 0.0, 1.25, 0.9, smooth=0.55, attack=0.15, release=0.45)
    M.noise(b, 0.0, 1.25, 0.5, smooth=0.12, attack=0.2, release=0.5)
    return b


def rub():
    """A gentle brush stroke through fur, back and forth."""
    b = M.silence(0.6)
    M.noise(b, 0.0, 0.26, 0.7, smooth=0.25, attack=0.06, release=0.15)
    M.noise(b, 0.3, 0.26, 0.6, smooth=0.2, attack=0.06, release=0.15)
    return b


def meow(buf, start, length=0.55, base=620):
    """A small kitten's meow: a bright vowel that rises and falls."""
    first = int(start * M.RATE)
    phase = 0.0
    for i in range(int(length * M.RATE)):
        t = i / M.RATE
        x = t / length
        f = base * (1 + 0.45 * math.sin(math.pi * min(1, x * 1.3)) - 0.25 * x)
        phase += f / M.RATE
        v = 0.6 * M.sine(phase) + 0.25 * M.sine(2 * phase) + 0.12 * M.triangle(3 * phase)
        buf[first + i] += 0.5 * M.envelope(t, length, 0.05, 0.2) * v


def done():
    b = M.silence(1.6)
    meow(b, 0.0)
    for i, n in enumerate(["C5", "E5", "G5", "C6"]):
        M.tone(b, 0.6 + i * 0.11, 0.6 - i * 0.05, M.note(n), 0.4, M.triangle, release=0.3,
               decay=2.5)
    M.tone(b, 1.04, 0.5, M.note("E6"), 0.18, M.sine, release=0.3, decay=4)
    return b


def main():
    for name, fn in [("lather", lather), ("shower", shower), ("rub", rub), ("done", done)]:
        M.write(os.path.join(OUT, name + ".wav"), fn(), lufs=M.EFFECT_LUFS)


if __name__ == "__main__":
    main()
