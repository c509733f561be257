#!/usr/bin/env bash
# Every sheet built and written as PDF, against the floor of drawing the same strings
# at the same places with plain QPainter::drawText into a QPdfWriter.
# Last line: "render: R.RRx plain QPainter::drawText into QPdfWriter". Argument: rounds (200).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${BENCH_BUILD_DIR:-$root/build-bench-render}
if [ ! -f "$build/build.ninja" ]; then
  launcher=()
  if command -v ccache >/dev/null 2>&1; then launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache); fi
  cmake -S "$root" -B "$build" -G Ninja "${launcher[@]}" -DCMAKE_BUILD_TYPE=Release -DSUPLENT_BENCH=ON \
    -DSUPLENT_TESTS=OFF >/dev/null
else
  cmake "$build" -DCMAKE_BUILD_TYPE=Release -DSUPLENT_BENCH=ON >/dev/null
fi
cmake --build "$build" --target bench_render >/dev/null
QT_QPA_PLATFORM=offscreen "$build/bin/bench_render" "${1:-200}"
