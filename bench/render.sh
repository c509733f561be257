#!/usr/bin/env bash
# Renders every sheet to PDF and compares the time with the floor of drawing the same
# strings at the same places with plain QPainter::drawText into a QPdfWriter.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${BENCH_BUILD_DIR:-$root/build-bench}
BUILD_DIR=$build bash "$root/scripts/build.sh" -DCMAKE_BUILD_TYPE=Release -DSUPLENT_TESTS=OFF -DSUPLENT_BENCH=ON >/dev/null
QT_QPA_PLATFORM=offscreen "$build/bin/bench_render" "$@"
