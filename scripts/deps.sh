#!/usr/bin/env bash
# Installs the Debian 12 packages Suplent needs to build, run and test.
# Runs apt-get only when something is missing, so a second run is quick.
set -euo pipefail

# libminizip-dev: the zip inside XLSX and ODS workbooks; libexpat1-dev: the XML of XLSX
# sheets; python3-openpyxl: the tests write workbooks with it and check what Suplent
# reads against it.
# debhelper builds the Debian packages (debian/, scripts/package.sh); devscripts brings
# hardening-check and lintian checks them (scripts/test-package.sh).
# poppler-utils: the tests read PDFs back with it, and the preview draws a blank's scan
# given as a PDF page with its pdftoppm (the Debian package recommends it).
PACKAGES=(
  build-essential cmake ninja-build pkg-config ccache
  qt6-base-dev qt6-base-dev-tools qt6-qpa-plugins libqt6printsupport6 libgl-dev qt6-translations-l10n
  libcups2-dev
  fonts-liberation2 fonts-dejavu-core fontconfig
  poppler-utils xvfb xauth hyperfine
  clang libclang-rt-14-dev
  dpkg-dev debhelper lintian desktop-file-utils appstream hicolor-icon-theme
  libminizip-dev libexpat1-dev libxlsxwriter-dev python3-openpyxl
)
# Installed without recommends: the printing tests' private CUPS with a PDF queue, and
# devscripts for its hardening-check alone (its recommends are hundreds of megabytes).
LEAN_PACKAGES=(cups printer-driver-cups-pdf devscripts)

missing() {
  local out=() p
  for p in "$@"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || out+=("$p")
  done
  echo "${out[@]:-}"
}

SUDO=""
if [ "$(id -u)" -ne 0 ]; then SUDO="sudo"; fi

need=$(missing "${PACKAGES[@]}")
need_lean=$(missing "${LEAN_PACKAGES[@]}")
if [ -n "$need" ] || [ -n "$need_lean" ]; then
  echo "Installing: $need $need_lean"
  $SUDO apt-get update -qq
  export DEBIAN_FRONTEND=noninteractive
  if [ -n "$need" ]; then $SUDO apt-get install -y -qq $need; fi
  if [ -n "$need_lean" ]; then $SUDO apt-get install -y -qq --no-install-recommends $need_lean; fi
fi
