#!/usr/bin/env python3
"""Makes the kitchen's sounds under assets/sounds/cooking/: the pour of a shaker (0), an
egg cracking (1), grains pouring (2), a liquid glugging (3), the cooking hum that loops
while the clock runs (4), the ding of a served dish (5), the whisk (6) and the mixer (7)
that loop while stirring, the soft "not that one" of a wrong touch (9), and for the pan
on the stove the clink of setting it down and its sizzle. Soft tones and filtered noise
from tools/make_sounds.py, nothing sharp.

    python3 tools/make_cooking_sounds.py [ASSETS_DIR]
"""
import math
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import make_sounds as M  # noqa: E402

ROOT = sys.argv[1] if len(sys.argv) > 1 else os.path.join(
    os.path.dirname(os.path.abspath(__file__)), "..", "assets")
silence, tone, noise, note = M.silence, M.tone, M.noise, M.note
sine, triangle = M.sine, M.triangle


def shaker():
    b = silence(0.9)
    for i in range(6):
        noise(b, i * 0.14, 0.09, 0.6, smooth=0.6, attack=0.01, release=0.05)
    return b


def egg():
    b = silence(0.6)
    noise(b, 0.0, 0.05, 0.8, smooth=0.7, attack=0.002, release=0.03)
    tone(b, 0.02, 0.08, 700, 0.3, sine, attack=0.002, release=0.05, glide=-0.6)
    tone(b, 0.25, 0.25, 300, 0.35, sine, release=0.15, glide=-0.8)  # the plop
    return b


def grains():
    b = silence(0.95)
    noise(b, 0.0, 0.9, 0.55, smooth=0.45, attack=0.08, release=0.3)
    for i in range(10):
        tone(b, 0.05 + i * 0.08, 0.03, 1800 + 150 * (i % 3), 0.08, sine, attack=0.002,
             release=0.02)
    return b


def liquid():
    b = silence(0.95)
    for i in range(5):
        tone(b, i * 0.17, 0.14, 320 + 40 * (i % 2), 0.5, sine, attack=0.01, release=0.08,
             glide=0.7)
    noise(b, 0.0, 0.9, 0.12, smooth=0.1, attack=0.1, release=0.3)
    return b


def cooking():
    """A warm hum with soft bubbles: loops while the dish cooks."""
    b = silence(1.6)
    for i in range(int(1.6 * M.RATE)):
        t = i / M.RATE
        b[i] += 0.18 * sine(110 * t) + 0.08 * sine(165 * t)
    for i in range(7):
        tone(b, 0.1 + i * 0.21, 0.09, 420 + 60 * (i % 3), 0.25, sine, attack=0.005,
             release=0.06, glide=0.5)
    return b


def ding():
    b = silence(1.4)
    tone(b, 0.0, 1.3, note("A5"), 0.5, sine, attack=0.003, release=0.5, decay=2.2)
    tone(b, 0.0, 1.3, note("A6"), 0.15, sine, attack=0.003, release=0.5, decay=3)
    tone(b, 0.18, 1.0, note("E6"), 0.3, sine, attack=0.003, release=0.5, decay=2.8)
    return b


def whisk():
    b = silence(0.8)
    for i in range(8):
        noise(b, i * 0.1, 0.07, 0.4, smooth=0.3, attack=0.01, release=0.04)
    return b


def mixer():
    """A soft whirr that loops."""
    b = silence(1.0)
    for i in range(int(1.0 * M.RATE)):
        t = i / M.RATE
        wob = 1 + 0.05 * math.sin(2 * math.pi * 6 * t)
        b[i] += 0.22 * triangle(180 * wob * t) + 0.08 * sine(360 * t)
    return b


def wrong():
    b = silence(0.5)
    tone(b, 0.0, 0.16, note("E4"), 0.6, sine, release=0.08, glide=-0.1)
    tone(b, 0.2, 0.22, note("C4"), 0.6, sine, release=0.12, glide=-0.15)
    return b


def pan_set():
    b = silence(0.35)
    tone(b, 0.0, 0.3, 620, 0.4, sine, attack=0.002, release=0.15, decay=9)
    tone(b, 0.0, 0.3, 930, 0.2, sine, attack=0.002, release=0.15, decay=12)
    return b


def sizzle():
    b = silence(1.5)
    noise(b, 0.0, 1.45, 0.5, smooth=0.8, attack=0.15, release=0.4)
    return b


def main():
    out = os.path.join(ROOT, "sounds", "cooking")
    for name, make in [("shaker", shaker), ("egg", egg), ("grains", grains),
                       ("liquid", liquid), ("cooking", cooking), ("ding", ding),
                       ("whisk", whisk), ("mixer", mixer), ("wrong", wrong),
                       ("pan_set", pan_set), ("sizzle", sizzle)]:
        M.write(os.path.join(out, f"{name}.wav"), make(),
                lufs=M.SOFT_LUFS if name == "wrong" else M.EFFECT_LUFS)


if __name__ == "__main__":
    main()
