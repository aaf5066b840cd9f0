#!/usr/bin/env python3
"""Draws the game's desktop icon from its own art: the little house of the splash with Pira
and Seli beside it, on a rounded sky tile. Writes platform/linux/icons/evcilik.svg and the
PNGs the desktops ask for (16 to 512 pixels), rendered with rsvg-convert (Debian package
librsvg2-bin). The files are committed; run this again when the art changes.

    python3 tools/make_icon.py
"""
import os
import re
import subprocess
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.normpath(os.path.join(HERE, ".."))
sys.argv = [sys.argv[0], os.path.join(ROOT, "assets")]  # make_shell_art reads its assets here
sys.path.insert(0, HERE)
import make_shell_art as A  # noqa: E402

OUT = os.path.join(ROOT, "platform", "linux", "icons")
SIZES = (16, 24, 32, 48, 64, 128, 256, 512)


def inner(svg_text, prefix):
    """The drawing of a whole-file SVG, its gradient ids made unique for nesting."""
    ids = re.findall(r'id="([^"]+)"', svg_text)
    for i in ids:
        svg_text = svg_text.replace(f'id="{i}"', f'id="{prefix}{i}"')
        svg_text = svg_text.replace(f"url(#{i})", f"url(#{prefix}{i})")
    return svg_text.split("\n", 1)[1].rsplit("</svg>", 1)[0]


def icon():
    size = 512
    P = A.P
    defs = (A.lin("tileG", P["skyLight"], P["sky"]) +
            A.lin("groundG", P["grassLight"], P["grass"]) +
            '<clipPath id="tileClip"><rect x="16" y="16" width="480" height="480" rx="96"/>'
            '</clipPath>')
    b = A.rect(16, 16, 480, 480, 96, "url(#tileG)", A.W_L)
    b += '<g clip-path="url(#tileClip)">'
    b += A.sun(392, 112, 36)
    b += A.path("M0,380 Q140,330 256,370 T512,350 L512,512 L0,512 Z", "url(#groundG)", A.W_M)
    b += A.house(256, 392, 0.72)
    b += "</g>"
    # The girls stand in front of the house, a little overlapping the tile's edge.
    for kind, x in (("pira", 12), ("seli", 318)):
        girl = inner(A.girl(kind, wave=kind == "pira"), kind)
        b += f'<svg x="{x}" y="196" width="182" height="330" viewBox="0 0 420 760">{girl}</svg>'
    return A.svg(size, size, b, defs)


def main():
    os.makedirs(OUT, exist_ok=True)
    svg_path = os.path.join(OUT, "evcilik.svg")
    with open(svg_path, "w") as f:
        f.write(icon())
    print(os.path.relpath(svg_path, ROOT))
    for s in SIZES:
        png = os.path.join(OUT, f"evcilik_{s}.png")
        subprocess.run(["rsvg-convert", "-w", str(s), "-h", str(s), "-o", png, svg_path],
                       check=True)
        print(os.path.relpath(png, ROOT))


if __name__ == "__main__":
    main()
