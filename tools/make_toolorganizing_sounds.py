#!/usr/bin/env python3
"""Makes the tool board's sound under assets/sounds/toolorganizing/: the click of a tool
hung on its place, a soft wooden knock and a small bright ding, short and gentle.

The tones and the writer are tools/make_sounds.py's, so the game's sounds share one voice.

    python3 tools/make_toolorganizing_sounds.py [ASSETS_DIR]
"""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import make_sounds as M  # noqa: E402  (tones, noise and the WAV writer)


def click():
    """A tool meets its hook: a low wooden "tok", a tiny rattle, then a two-note ding."""
    b = M.silence(0.5)
    M.tone(b, 0.0, 0.09, 210, 0.8, M.triangle, attack=0.002, release=0.05, glide=-0.4,
           decay=30)
    M.noise(b, 0.0, 0.04, 0.3, smooth=0.45, attack=0.002, release=0.03)
    M.tone(b, 0.05, 0.06, M.note("D6"), 0.18, M.sine, attack=0.002, release=0.04, decay=40)
    M.tone(b, 0.08, 0.35, M.note("G5"), 0.32, M.sine, attack=0.004, release=0.2, decay=7)
    M.tone(b, 0.16, 0.32, M.note("D6"), 0.26, M.sine, attack=0.004, release=0.2, decay=8)
    return b


def main():
    root = sys.argv[1] if len(sys.argv) > 1 else os.path.join(
        os.path.dirname(os.path.abspath(__file__)), "..", "assets")
    M.write(os.path.join(root, "sounds", "toolorganizing", "click.wav"), click(), lufs=M.EFFECT_LUFS)


if __name__ == "__main__":
    main()
