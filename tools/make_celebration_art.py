#!/usr/bin/env python3
"""Draws the pieces of a celebration under assets/sprites/common/: a scrap of confetti and
a sparkle, both white with the house outline, so that each burst tints them in a colour of
the palette (tools/make_shell_scenes.py, celebration()).

    python3 tools/make_celebration_art.py [ASSETS_DIR]
"""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import make_shell_art as A  # noqa: E402  (shared primitives and palette)


def confetti(w=60, h=40):
    return A.svg(w, h, A.rect(4, 4, w - 8, h - 8, 8, "#ffffff", A.W_S))


def sparkle(size=64):
    r = size / 2
    d = (f"M{r},{4} Q{r + 5},{r - 5} {size - 4},{r} Q{r + 5},{r + 5} {r},{size - 4} "
         f"Q{r - 5},{r + 5} 4,{r} Q{r - 5},{r - 5} {r},4 Z")
    return A.svg(size, size, A.path(d, "#ffffff", A.W_S))


def main():
    A.save("common/confetti.svg", confetti())
    A.save("common/sparkle.svg", sparkle())


if __name__ == "__main__":
    main()
