#!/usr/bin/env bash
# Installs what is missing, builds, and runs every test; the printing tests print
# through a private CUPS server with a PDF-writing queue (scripts/test-printer.sh).
# Then the Debian package is built from the same build folder and checked by
# installing it into a temporary root (scripts/test-package.sh).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/deps.sh"
"$root/scripts/build.sh"
build=${BUILD_DIR:-$root/build}
(cd "$build" && QT_QPA_PLATFORM=offscreen "$root/scripts/test-printer.sh" ctest --output-on-failure -j "$(nproc)")
"$root/scripts/test-package.sh"
