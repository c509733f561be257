#!/usr/bin/env bash
# Builds the Debian package of Suplent and SupConv from the normal build folder:
#
#   bash scripts/package.sh        → build/suplent_VERSION_ARCH.deb (its path is printed last)
#
# `cmake --install` (standard directories, prefix /usr; the programs stripped) fills a
# staging root; the documentation Debian asks for is added, the dependencies are
# computed from the programs by dpkg-shlibdeps, and dpkg-deb packs it. No maintainer
# scripts: Debian's triggers refresh the menu, MIME and icon caches.
set -euo pipefail
umask 022
root=$(cd "$(dirname "$0")/.." && pwd)
build=${BUILD_DIR:-$root/build}
"$root/scripts/deps.sh"
"$root/scripts/build.sh"

package=suplent
version=$(sed -n 's/^project(Suplent VERSION \([0-9.]*\).*/\1/p' "$root/CMakeLists.txt")
arch=$(dpkg --print-architecture)
deb=$build/${package}_${version}_${arch}.deb

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
stage=$work/debian/$package
DESTDIR=$stage cmake --install "$build" --prefix /usr >/dev/null
# As Debian's own packages strip theirs: no debugging data, no compiler notes.
modules=$(find "$stage/usr/lib" -name '*.so' -type f)
strip --strip-unneeded --remove-section=.comment --remove-section=.note "$stage"/usr/bin/* $modules
chmod 644 $modules

doc=$stage/usr/share/doc/$package
install -d "$doc"
install -m 644 "$root/packaging/debian/copyright" "$doc/copyright"
gzip -9n -c "$root/packaging/debian/changelog" >"$doc/changelog.gz"
gzip -9n "$stage"/usr/share/man/man1/*.1

# Libraries the programs link to, as Debian names their packages (dpkg-shlibdeps
# knows the package's root by its DEBIAN folder).
install -d "$stage/DEBIAN"
printf 'Source: %s\n\nPackage: %s\nArchitecture: any\n' "$package" "$package" >"$work/debian/control"
shlibs=$(cd "$work" && dpkg-shlibdeps -O -e"debian/$package/usr/bin/Suplent" -e"debian/$package/usr/bin/SupConv" \
  $(for m in $modules; do echo "-e${m#"$work"/}"; done))
shlibs=${shlibs#shlibs:Depends=}
# Libraries the program opens only when a command first needs them (src/text/sharedlibrary.h:
# libcups in src/printing/printjob.cpp, libxlsxwriter in src/tables/xlsxfile.cpp) are not
# linked, so dpkg-shlibdeps does not see them: the packages that hold them are added.
multiarch=$(dpkg-architecture -qDEB_HOST_MULTIARCH)
for soname in libcups.so.2 libxlsxwriter.so.4; do
  shlibs="$shlibs, $(dpkg -S "/usr/lib/$multiarch/$soname" | cut -d: -f1)"
done

(cd "$stage" && find usr -type f | LC_ALL=C sort | xargs md5sum) \
  >"$stage/DEBIAN/md5sums"
chmod 644 "$stage/DEBIAN/md5sums"
cat >"$stage/DEBIAN/control" <<CONTROL
Package: $package
Version: $version
Architecture: $arch
Maintainer: Suplent developers <suplent@example.org>
Installed-Size: $(du -sk --exclude=DEBIAN "$stage" | cut -f1)
Depends: $shlibs, fonts-liberation2
Recommends: qt6-translations-l10n, poppler-utils
Suggests: cups
Section: misc
Priority: optional
Homepage: https://suplent.example.org/
Description: graduation documents of a vocational school, printed on blanks
 Suplent helps a vocational school's secretary fill in one student's
 graduation documents (diploma, diploma supplement, academic certificate,
 qualification certificate and its supplement), keep them in .sup data
 files and print only the variable text onto pre-printed state blanks at
 calibrated positions. Its windows and documents are in Russian.
 .
 SupConv, included, converts folder trees of data files written by older
 versions into the current layout.
CONTROL

dpkg-deb --root-owner-group -Zxz --build "$stage" "$deb" >/dev/null
echo "$deb"
