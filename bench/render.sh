#!/usr/bin/env bash
# Every sheet built and written as PDF, against the floor of drawing the same strings
# at the same places with plain QPainter::drawText into a QPdfWriter.
# Last line: "render: R.RRx plain QPainter::drawText into QPdfWriter". Argument: rounds (200).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${BENCH_BUILD_DIR:-$root/build-bench-render}
# shellcheck source=bench/lib.sh
source "$root/bench/lib.sh"
bench_build "$build" bench_render
QT_QPA_PLATFORM=offscreen "$build/bin/bench_render" "${1:-200}"
