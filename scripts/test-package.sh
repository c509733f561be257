#!/usr/bin/env bash
# Checks the Debian packages as a distribution and an administrator would meet them:
# builds the source and binary packages (scripts/package.sh, dpkg-buildpackage), lints
# both at lintian's pedantic level (no error, no warning), checks the programs' hardening,
# the dependencies and the manual pages, validates the desktop entries and AppStream
# metadata, unpacks the package into a temporary root and runs both programs from there
# headless, each with a HOME of its own:
#   - Suplent --pdf writes a one-page sheet and reads the installed default Sup.ini
#     until the user has one (the sheet moves with the settings it reads);
#   - SupConv --in reads the same user's Sup.ini (the grid size decides the output);
#   - the window starts and, its desktop entry being installed, writes no per-user
#     desktop registration.
# The package's path is printed last (scripts/test-reproducible.sh builds it again).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)

fail() { echo "test-package: $*" >&2; exit 1; }

deb=$(bash "$root/scripts/package.sh" | tail -n 1)
[ -f "$deb" ] || fail "no package was built"
echo "test-package: $deb"

tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT

# Source and binary packages, at the pedantic level: an error or a warning fails the test
# (pedantic and informational notes are shown). Its note that it runs as root is not ours.
changes=${deb%.deb}.changes
[ -f "$changes" ] || fail "no $changes"
lintian --pedantic --info --fail-on error,warning --tag-display-limit 0 "$changes" \
  2> >(grep -v "root privileges" >&2) || fail "lintian reports errors or warnings"

# What a school's machine needs beside the linked libraries: the layouts' font, the icon
# theme, and the libraries opened only when a command first needs them (libcups,
# libxlsxwriter), which dpkg-shlibdeps cannot see.
depends=$(dpkg-deb -f "$deb" Depends)
for p in fonts-liberation2 hicolor-icon-theme libqt6widgets6 libcups2 libxlsxwriter4; do
  grep -q "\b$p\b" <<<"$depends" || fail "the package does not depend on $p ($depends)"
done

dpkg-deb -x "$deb" "$tmp/root"
usr=$tmp/root/usr
# Debian's hardening: stack protector, fortify, relro, bind-now and PIE in every program and
# module (hardening-check, from devscripts, answers for each). Control-flow protection is not
# among Debian 12's build flags (dpkg-buildflags adds it from Debian 13 on).
for f in "$usr/bin/Suplent" "$usr/bin/SupConv" "$usr"/lib/*/suplent/supconv-window.so; do
  [ -f "$f" ] || fail "$f is missing"
  hardening-check --quiet --nocfprotection "$f" || fail "$(basename "$f") lacks hardening"
done
desktop-file-validate "$usr"/share/applications/*.desktop || fail "desktop entries are not valid"
appstreamcli validate --no-net "$usr"/share/metainfo/*.metainfo.xml || fail "AppStream metadata is not valid"
for f in eval.dat DateFormats.dat disciplines.csv Sup.ini; do
  [ -f "$usr/share/suplent/$f" ] || fail "share/suplent/$f is missing"
done
for size in 16 22 24 32 48 64 128 256; do
  file "$usr/share/icons/hicolor/${size}x${size}/apps/suplent.png" | grep -q " $size x $size," \
    || fail "the ${size}x${size} icon has another size"
done
# English pages in man1/, Russian ones in ru/man1/; formatted for a UTF-8 terminal whatever
# the caller's locale is, since without one man formats for ASCII and warns about every
# Cyrillic letter.
for page in man1/Suplent man1/SupConv ru/man1/Suplent ru/man1/SupConv; do
  [ -f "$usr/share/man/$page.1.gz" ] || fail "man page $page.1 is missing"
  LC_ALL=C.UTF-8 MANWIDTH=80 man --warnings -l "$usr/share/man/$page.1.gz" 2>&1 >/dev/null | (! grep .) \
    || fail "man page $page.1 has warnings"
done
[ -f "$usr/share/doc/suplent/copyright" ] || fail "the copyright file is missing"

export HOME=$tmp/home XDG_CONFIG_HOME=$tmp/home/.config XDG_DATA_HOME=$tmp/home/.local/share
export XDG_RUNTIME_DIR=$tmp/runtime QT_QPA_PLATFORM=offscreen LC_ALL=C.UTF-8
mkdir -p "$HOME"
mkdir -m 700 "$XDG_RUNTIME_DIR"
fixture=$root/tests/fixtures/datafile/current_cols54_ed2.sup

# The x position of the town line on the diploma sheet, in points.
town_x() { pdftotext -bbox "$1" - | grep -m1 '>edTownDiplom<' | sed 's/.*xMin="\([0-9.]*\)".*/\1/'; }

"$usr/bin/Suplent" --pdf "$tmp/shipped.pdf" --sheet diplom "$fixture" || fail "Suplent --pdf failed"
[ "$(pdfinfo "$tmp/shipped.pdf" | sed -n 's/^Pages: *//p')" = 1 ] || fail "the sheet is not one page"
[ -n "$(town_x "$tmp/shipped.pdf")" ] || fail "the sheet lacks the data file's town line"
# The installed default Sup.ini is read: moving the diploma there moves the sheet.
sed -i 's/^DiplomDeltaX=0/DiplomDeltaX=100/' "$usr/share/suplent/Sup.ini"
"$usr/bin/Suplent" --pdf "$tmp/moved.pdf" --sheet diplom "$fixture" || fail "Suplent --pdf failed"
[ "$(town_x "$tmp/shipped.pdf")" != "$(town_x "$tmp/moved.pdf")" ] \
  || fail "Suplent did not read the installed share/suplent/Sup.ini"
# The user's own Sup.ini comes first.
mkdir -p "$XDG_CONFIG_HOME/Suplent"
cp "$root/packaging/defaults/Sup.ini" "$XDG_CONFIG_HOME/Suplent/Sup.ini"
"$usr/bin/Suplent" --pdf "$tmp/user.pdf" --sheet diplom "$fixture" || fail "Suplent --pdf failed"
[ "$(town_x "$tmp/shipped.pdf")" = "$(town_x "$tmp/user.pdf")" ] \
  || fail "Suplent did not read the user's Sup.ini"

# SupConv reads the grid size from the user's Sup.ini: 94 rows copy a 4.1.2 file to
# its line 654, the shipped 54 rows only to line 534.
sed -i 's/^mode_N_Discipl=3/mode_N_Discipl=4/' "$XDG_CONFIG_HOME/Suplent/Sup.ini"
mkdir -p "$tmp/old"
for i in $(seq 1 700); do printf 'line %d\r\n' "$i"; done >"$tmp/old/a.sup"
"$usr/bin/SupConv" --in "$tmp/old" --from 1 || fail "SupConv --in failed"
[ "$(tail -n 1 "$tmp/old.New/a.sup")" = $'line 654\r' ] || fail "SupConv did not read the user's Sup.ini"

# The window starts from the installed root and leaves the desktop registration to the package.
"$usr/bin/Suplent" --quit-after-show || fail "the window did not start"
# SupConv loads its window module from the installed library folder: still running
# after two seconds means the window is up.
status=0; timeout 2 "$usr/bin/SupConv" || status=$?
[ "$status" = 124 ] || fail "the SupConv window did not start (exit code $status)"
[ ! -e "$XDG_DATA_HOME/applications/suplent.desktop" ] || fail "Suplent wrote a per-user desktop entry"
[ ! -e "$XDG_DATA_HOME/mime/packages/suplent.xml" ] || fail "Suplent wrote a per-user MIME package"

echo "test-package: the package is sound"
echo "$deb"
