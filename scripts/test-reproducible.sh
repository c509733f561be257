#!/usr/bin/env bash
# Checks that the Debian packages are reproducible: builds them a second time with
# scripts/package.sh, in the same folder but another time zone, locale and umask and
# at a later time, and compares every output byte for byte (the .deb, the debugging
# symbols' -dbgsym .deb, the source .dsc and .tar.xz).
#
#   bash scripts/test-reproducible.sh [--no-ccache] [FIRST.deb]
#
# FIRST.deb: a package scripts/package.sh has just built (its folder's outputs are the
# first build, as scripts/test.sh passes it); without it the first build is made here.
# The compiler runs through ccache as in package.sh, so the second build's objects are
# cache hits and what is compared is everything that makes a package around them (the
# configure step, moc and rcc, linking, stripping, packing). --no-ccache compiles the
# second build for real, which also proves the compiler's output: a whole compile of the
# programs.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${BUILD_DIR:-$root/build}

fail() { echo "test-reproducible: $*" >&2; exit 1; }

cold=
if [ "${1:-}" = --no-ccache ]; then cold=1; shift; fi
out=$build/deb
if [ $# -gt 0 ]; then
  first=$1
  [ -f "$first" ] || fail "no package $first"
  out=$(cd "$(dirname "$first")" && pwd)
else
  PACKAGE_DIR=$out bash "$root/scripts/package.sh" >/dev/null
fi

saved=$build/deb-first
rm -rf "$saved"
mkdir -p "$saved"
shopt -s nullglob
outputs=("$out"/*.deb "$out"/*.dsc "$out"/*.tar.xz)
[ ${#outputs[@]} -ge 3 ] || fail "the first build left no packages in $out"
cp -p "${outputs[@]}" "$saved/"

# Another time zone, locale, umask and clock second than the first build.
sleep 1
env=(TZ=Asia/Vladivostok LANG=C.UTF-8 LC_ALL=C.UTF-8)
if [ -n "$cold" ]; then env+=(CCACHE_DISABLE=1); fi
(umask 002 && env "${env[@]}" PACKAGE_DIR="$out" bash "$root/scripts/package.sh" >/dev/null)

differ=0
for f in "$saved"/*; do
  name=$(basename "$f")
  if ! cmp -s "$f" "$out/$name"; then
    echo "test-reproducible: $name differs between two builds" >&2
    differ=1
  fi
done
[ "$differ" = 0 ] || fail "the packages are not reproducible (first build kept in $saved)"
rm -rf "$saved"
echo "test-reproducible: two builds gave the same $(cd "$out" && echo *.deb *.dsc *.tar.xz)"
