#!/usr/bin/env bash
# The installed game: `cmake --install` into a temporary prefix, the game run from another
# folder finds its own assets and exits 0 with no error line, and the desktop entry and the
# AppStream metadata pass their validators; then the Debian package made from the same build
# holds the copyright, the changelog and the manual page, and lintian finds no error in it.
#     tests/install/install_test.sh BUILD_DIR
set -euo pipefail
build=$(cd "$1" && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
prefix="$work/prefix"

cmake --install "$build" --prefix "$prefix" >/dev/null

fail() { echo "FAIL: $*" >&2; exit 1; }
for f in games/evcilik share/evcilik/scenes/build.json share/applications/tr.evcilik.Evcilik.desktop \
  share/icons/hicolor/scalable/apps/tr.evcilik.Evcilik.svg \
  share/icons/hicolor/48x48/apps/tr.evcilik.Evcilik.png \
  share/icons/hicolor/256x256/apps/tr.evcilik.Evcilik.png \
  share/metainfo/tr.evcilik.Evcilik.metainfo.xml share/doc/evcilik/copyright \
  share/doc/evcilik/changelog.gz share/man/man6/evcilik.6.gz; do
  [ -e "$prefix/$f" ] || fail "not installed: $f"
done

# From an empty folder, with no assets beside it: only the prefix can give them.
mkdir "$work/elsewhere"
cd "$work/elsewhere"
"$prefix/games/evcilik" --headless --frames 200 --log "$work/log.txt" || fail "exit code $?"
if grep -q "error: " "$work/log.txt"; then
  grep "error: " "$work/log.txt" >&2
  fail "error lines in the log"
fi

# Not even a hint: one more main category would list the game twice in the desktop's menu.
validation=$(desktop-file-validate "$prefix/share/applications/tr.evcilik.Evcilik.desktop") ||
  fail "desktop-file-validate: $validation"
[ -z "$validation" ] || fail "desktop-file-validate: $validation"
appstreamcli validate --no-net "$prefix/share/metainfo/tr.evcilik.Evcilik.metainfo.xml" ||
  fail "appstreamcli validate"
# The manual page is the --help text: its options are the program's own.
zcat "$prefix/share/man/man6/evcilik.6.gz" | grep -q '^\.B \\-\\-window$' ||
  fail "the manual page has no --window"
zcat "$prefix/share/doc/evcilik/changelog.gz" | head -1 | grep -q "^evcilik (" ||
  fail "the changelog is no Debian changelog"

# The package, as scripts/package makes it, and what lintian says of it.
(cd "$build" && cpack -G DEB -B "$work/dist" >/dev/null) || fail "cpack"
deb=$(ls "$work"/dist/*.deb)
contents=$(dpkg-deb -c "$deb")
for f in ./usr/share/doc/evcilik/copyright ./usr/share/doc/evcilik/changelog.gz \
  ./usr/share/man/man6/evcilik.6.gz ./usr/games/evcilik; do
  grep -q " $f\$" <<<"$contents" || fail "not in the package: $f"
done
dpkg-deb -f "$deb" Maintainer | grep -q '<.*@.*>' || fail "the Maintainer has no address"
lint=$(lintian --tag-display-limit 0 "$deb" 2>&1 || true)
if grep -q "^E: " <<<"$lint"; then
  grep "^E: " <<<"$lint" >&2
  fail "lintian finds errors"
fi
echo "installed game runs from $prefix; its package passes lintian"
