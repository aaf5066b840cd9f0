#!/usr/bin/env python3
"""Puts the page beside a browser build and stamps its version.

    python3 platform/web/page/stamp.py BUILD_DIR

Run as the last step of a build, once BUILD_DIR holds the game's script, WebAssembly and
packed assets. It copies the page (index.html, manifest.webmanifest) and the game's icons
(platform/linux/icons, as icons/) into BUILD_DIR with the theme colour from
assets/palette.json, then writes BUILD_DIR/sw.js with the version: a hash of every file the
version is made of, and each file's SHA-256, which the service worker checks as it keeps
them. Last, it writes FILE.gz beside each compressible file, which serve.py sends as it is.
Prints the version.
"""
import gzip
import hashlib
import json
import os
import shutil
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.normpath(os.path.join(HERE, "..", "..", ".."))
ICONS = os.path.join(ROOT, "platform", "linux", "icons")
PALETTE = os.path.join(ROOT, "assets", "palette.json")
ICON_FILES = ["evcilik.svg"] + ["evcilik_%d.png" % s for s in (48, 64, 128, 256, 512)]
THEME_KEY = "sky"  # the splash's sky
# Not part of a version: the worker itself, compressed copies, hidden files, source maps.
SKIPPED_SUFFIXES = (".gz", ".br", ".map")
COMPRESSIBLE = (".html", ".js", ".wasm", ".data", ".json", ".webmanifest", ".svg", ".css", ".txt")


def theme_colour():
    with open(PALETTE, encoding="utf-8") as f:
        colour = json.load(f)[THEME_KEY]
    if not (isinstance(colour, str) and len(colour) == 7 and colour[0] == "#"):
        raise ValueError("palette.json: %s is not a #rrggbb colour" % THEME_KEY)
    return colour


def copy_stamped(src, dst, replacements):
    with open(src, encoding="utf-8") as f:
        text = f.read()
    for key, value in replacements.items():
        text = text.replace(key, value)
    with open(dst, "w", encoding="utf-8") as f:
        f.write(text)


def version_files(build):
    """Every file of the version, as paths relative to BUILD_DIR with '/'."""
    found = []
    for top, dirs, files in os.walk(build):
        dirs[:] = sorted(d for d in dirs if not d.startswith("."))
        for name in sorted(files):
            rel = os.path.relpath(os.path.join(top, name), build).replace(os.sep, "/")
            if name.startswith(".") or name.endswith(SKIPPED_SUFFIXES) or rel == "sw.js":
                continue
            found.append(rel)
    return found


def sha256(path):
    h = hashlib.sha256()
    with open(path, "rb") as f:
        for block in iter(lambda: f.read(1 << 20), b""):
            h.update(block)
    return h.hexdigest()


def precompress(path):
    gz = path + ".gz"
    st = os.stat(path)
    if os.path.exists(gz) and os.stat(gz).st_mtime_ns >= st.st_mtime_ns:
        return
    with open(path, "rb") as f:
        data = gzip.compress(f.read(), compresslevel=9, mtime=0)
    with open(gz + ".tmp", "wb") as f:
        f.write(data)
    os.replace(gz + ".tmp", gz)


def stamp(build):
    colour = theme_colour()
    for name in ("index.html", "manifest.webmanifest"):
        copy_stamped(os.path.join(HERE, name), os.path.join(build, name),
                     {"__EVC_THEME_COLOUR__": colour})
    os.makedirs(os.path.join(build, "icons"), exist_ok=True)
    for name in ICON_FILES:
        shutil.copyfile(os.path.join(ICONS, name), os.path.join(build, "icons", name))
    for stale in ("sw.js", "sw.js.gz"):
        if os.path.exists(os.path.join(build, stale)):
            os.remove(os.path.join(build, stale))

    files = {rel: sha256(os.path.join(build, rel)) for rel in version_files(build)}
    digest = hashlib.sha256("".join("%s %s\n" % (files[r], r) for r in sorted(files)).encode())
    version = digest.hexdigest()[:16]
    named = os.path.join(build, "version.txt")  # the game's own version, when the build wrote one
    if os.path.isfile(named):
        with open(named, encoding="utf-8") as f:
            game_version = "".join(c for c in f.read().strip() if c.isalnum() or c in ".-_+")
        if game_version:
            version = "%s-%s" % (game_version[:40], version[:12])
    copy_stamped(os.path.join(HERE, "sw.js"), os.path.join(build, "sw.js"), {
        '"__EVC_VERSION__"': json.dumps(version),
        "__EVC_FILES__": json.dumps(files, indent=1, sort_keys=True),
    })
    for rel in list(files) + ["sw.js"]:
        if rel.endswith(COMPRESSIBLE) or rel == "sw.js":
            precompress(os.path.join(build, rel))
    return version, files


def main(argv):
    if len(argv) != 2 or not os.path.isdir(argv[1]):
        print("usage: stamp.py BUILD_DIR (an existing folder)", file=sys.stderr)
        return 2
    version, files = stamp(argv[1])
    print("version %s: %d files" % (version, len(files)))
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
