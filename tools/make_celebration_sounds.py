#!/usr/bin/env python3
"""Makes the sounds the chore games share for praise and for a gentle "not there" under
assets/sounds/common/ (a dish served or a house built cheers with the shared cheer.wav of
tools/make_sounds.py):

- cheer_big.wav: everything done: a little fanfare, the arpeggio twice and a held chord;
- oops.wav: not there: something let go in the wrong place glides home, or a bare finger
  rubs a spot; a soft, low "whoop" falling a little, quieter than any game's "right"
  sound, so a mistake is never the loudest thing.

The tones and the writer are tools/make_sounds.py's, so the game's sounds share one voice.

    python3 tools/make_celebration_sounds.py [ASSETS_DIR]
"""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import make_sounds as M  # noqa: E402  (tones, noise and the WAV writer)


def arpeggio(b, start, notes, gap=0.08, length=0.5, volume=0.4):
    for i, n in enumerate(notes):
        M.tone(b, start + i * gap, length, M.note(n), volume, M.triangle, attack=0.006,
               release=0.25, decay=3)


def shimmer(b, start, notes, gap=0.05, volume=0.14):
    for i, n in enumerate(notes):
        M.tone(b, start + i * gap, 0.35, M.note(n), volume, M.sine, attack=0.003,
               release=0.2, decay=8)


def puffs(b, times, volume=0.12):
    for t in times:
        M.noise(b, t, 0.06, volume, smooth=0.5, attack=0.004, release=0.05)


def cheer_big():
    b = M.silence(1.9)
    arpeggio(b, 0.0, ["G4", "C5", "E5"], gap=0.12, length=0.3)
    arpeggio(b, 0.4, ["C5", "E5", "G5", "C6"], gap=0.09)
    for n in ("C5", "E5", "G5", "C6"):  # the held chord
        M.tone(b, 0.8, 1.0, M.note(n), 0.22, M.triangle, attack=0.02, release=0.5, decay=1.5)
    shimmer(b, 0.85, ["E6", "G6", "C7", "E7", "C7", "G6"], gap=0.07)
    puffs(b, [0.78, 0.88, 0.97, 1.1, 1.2])
    return b


def oops():
    b = M.silence(0.36)
    M.tone(b, 0.0, 0.32, M.note("A4"), 0.5, M.sine, attack=0.03, release=0.18, glide=-0.35)
    M.tone(b, 0.0, 0.32, M.note("A5"), 0.06, M.sine, attack=0.03, release=0.18, glide=-0.35)
    return b


def main():
    root = sys.argv[1] if len(sys.argv) > 1 else os.path.join(
        os.path.dirname(os.path.abspath(__file__)), "..", "assets")
    common = os.path.join(root, "sounds", "common")
    # At the game's loudness for effects; the "not there" one as soft as the wrong sounds.
    M.write(os.path.join(common, "cheer_big.wav"), cheer_big(), lufs=M.EFFECT_LUFS)
    M.write(os.path.join(common, "oops.wav"), oops(), lufs=M.SOFT_LUFS)


if __name__ == "__main__":
    main()
