#!/usr/bin/env bash
# Installs what is missing, builds, and runs every test; the printing tests print
# through a private CUPS server with a PDF-writing queue (scripts/test-printer.sh).
# Then the Debian packages are built with dpkg-buildpackage and checked (lintian,
# hardening, the programs run from the package unpacked into a temporary root:
# scripts/test-package.sh), and built once more to show that the build is reproducible
# (scripts/test-reproducible.sh; its compiling is a ccache hit). Prints how long each
# stage took at the end.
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
package_log=$(mktemp)
stage "package and its check" bash -c 'set -o pipefail; "$1" | tee "$2"' _ "$root/scripts/test-package.sh" "$package_log"
stage "package built again, compared" "$root/scripts/test-reproducible.sh" "$(tail -n 1 "$package_log")"
rm -f "$package_log"
if [ -n "$own_times" ]; then print_stage_times; fi
