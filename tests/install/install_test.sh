#!/usr/bin/env bash
# The installed game: `cmake --install` into a temporary prefix, the game run from another
# folder finds its own assets and exits 0 with no error line, and the desktop entry and the
# AppStream metadata pass their validators.
#     tests/install/install_test.sh BUILD_DIR
set -euo pipefail
build=$(cd "$1" && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
prefix="$work/prefix"

cmake --install "$build" --prefix "$prefix" >/dev/null

fail() { echo "FAIL: $*" >&2; exit 1; }
for f in bin/evcilik share/evcilik/scenes/build.json share/applications/tr.evcilik.Evcilik.desktop \
  share/icons/hicolor/scalable/apps/tr.evcilik.Evcilik.svg \
  share/icons/hicolor/48x48/apps/tr.evcilik.Evcilik.png \
  share/icons/hicolor/256x256/apps/tr.evcilik.Evcilik.png \
  share/metainfo/tr.evcilik.Evcilik.metainfo.xml; do
  [ -e "$prefix/$f" ] || fail "not installed: $f"
done

# From an empty folder, with no assets beside it: only the prefix can give them.
mkdir "$work/elsewhere"
cd "$work/elsewhere"
"$prefix/bin/evcilik" --headless --frames 200 --log "$work/log.txt" || fail "exit code $?"
if grep -q "error: " "$work/log.txt"; then
  grep "error: " "$work/log.txt" >&2
  fail "error lines in the log"
fi

desktop-file-validate "$prefix/share/applications/tr.evcilik.Evcilik.desktop" ||
  fail "desktop-file-validate"
appstreamcli validate --no-net "$prefix/share/metainfo/tr.evcilik.Evcilik.metainfo.xml" ||
  fail "appstreamcli validate"
echo "installed game runs from $prefix"
