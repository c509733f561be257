#!/usr/bin/env bash
# Installs what is missing, builds, and runs every test; the printing tests print
# through a private CUPS server with a PDF-writing queue (scripts/test-printer.sh).
# Then the Debian package is built from the same build folder and checked by
# installing it into a temporary root (scripts/test-package.sh). Prints how long
# each stage took at the end.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
# shellcheck source=stagetimes.sh
. "$root/scripts/stagetimes.sh"
own_times=
if [ -z "${STAGE_TIMES_OWNER:-}" ]; then own_times=1; export STAGE_TIMES_OWNER=$$; fi
build=${BUILD_DIR:-$root/build}
stage "install packages" "$root/scripts/deps.sh"
stage "configure and build ($(basename "$build"))" "$root/scripts/build.sh"
stage "tests ($(basename "$build"))" \
  bash -c 'cd "$1" && QT_QPA_PLATFORM=offscreen "$2/scripts/test-printer.sh" ctest --output-on-failure -j "$(nproc)"' \
  _ "$build" "$root"
stage "package and its check" "$root/scripts/test-package.sh"
if [ -n "$own_times" ]; then print_stage_times; fi
