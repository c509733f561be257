#!/usr/bin/env bash
# Builds the Debian source and binary packages of Suplent and SupConv with
# dpkg-buildpackage (debian/: debhelper with CMake, Debian's hardening flags):
#
#   bash scripts/package.sh     → build/deb/suplent_VERSION_ARCH.deb (its path is printed last)
#
# The source tree (the files git knows, committed or not, as the working tree has them) is
# copied to build/deb/suplent-VERSION/ and built there, so dpkg-buildpackage's output
# (.dsc, .tar.xz, .deb, .changes, .buildinfo) lands in build/deb/ and never beside the
# checkout. Every copied file gets the changelog's date as its time and the usual
# permissions (whatever the checkout's umask was): the build then depends on the content
# alone (two builds give the same .deb, scripts/test-reproducible.sh).
# The compiler runs through ccache when it is installed; the package builds the programs
# only, not the tests.
#
# PACKAGE_DIR names another output folder (the reproducibility check builds a second time
# there).
set -euo pipefail
umask 022
root=$(cd "$(dirname "$0")/.." && pwd)
build=${BUILD_DIR:-$root/build}
out=${PACKAGE_DIR:-$build/deb}
"$root/scripts/deps.sh"

package=$(dpkg-parsechangelog -l "$root/debian/changelog" -S Source)
version=$(dpkg-parsechangelog -l "$root/debian/changelog" -S Version)
epoch=$(dpkg-parsechangelog -l "$root/debian/changelog" -S Timestamp)
arch=$(dpkg --print-architecture)
src=$out/$package-$version

rm -rf "$out"
mkdir -p "$src"
if git -C "$root" rev-parse --is-inside-work-tree >/dev/null 2>&1; then
  # Files deleted in the working tree but not yet in git are left out.
  (cd "$root" && git ls-files -z --cached --others --exclude-standard \
    | while IFS= read -r -d '' f; do [ -e "$f" ] && printf '%s\0' "$f"; done \
    | tar --null -T - -cf -) | tar -xf - -C "$src"
else
  tar -C "$root" --exclude='./build*' --exclude=./fuzz-out -cf - . | tar -xf - -C "$src"
fi
chmod -R u+rwX,go+rX,go-w "$src"
find "$src" -exec touch -h -d "@$epoch" {} +

# debhelper gives the build a HOME of its own, where ccache would start an empty cache
# each time: it is told where the caller's cache and configuration are.
ccache_path=
if [ -d /usr/lib/ccache ] && command -v ccache >/dev/null 2>&1; then
  ccache_path=/usr/lib/ccache:
  CCACHE_DIR=$(ccache -k cache_dir)
  export CCACHE_DIR
  conf=$(ccache -p | sed -n 's/^(\(\/[^)]*\)) .*/\1/p' | head -n 1)
  if [ -n "$conf" ]; then export CCACHE_CONFIGPATH=$conf; fi
  # The locale changes no object file, but ccache counts it in unless told: the
  # reproducibility check builds again under another locale and would compile it all anew.
  sloppiness=$(ccache -k sloppiness)
  CCACHE_SLOPPINESS=${sloppiness:+$sloppiness,}locale
  export CCACHE_SLOPPINESS
fi
(cd "$src" && PATH=$ccache_path$PATH dpkg-buildpackage -us -uc -j"$(nproc)" >"$out/build.log" 2>&1) || {
  tail -n 40 "$out/build.log" >&2
  echo "package: dpkg-buildpackage failed (whole log: $out/build.log)" >&2
  exit 1
}
rm -rf "$src"
echo "$out/${package}_${version}_${arch}.deb"
