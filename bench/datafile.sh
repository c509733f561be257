#!/usr/bin/env bash
# Data file: the program's writer and reader against writing and reading the
# same bytes as they are. Last line: "datafile: R.RRx raw read+write of the same bytes".
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${BUILD_DIR:-$root/build-bench}
if [ ! -f "$build/build.ninja" ]; then
  launcher=()
  if command -v ccache >/dev/null 2>&1; then launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache); fi
  cmake -S "$root" -B "$build" -G Ninja "${launcher[@]}" -DSUPLENT_BENCH=ON -DSUPLENT_TESTS=OFF >/dev/null
else
  cmake "$build" -DSUPLENT_BENCH=ON >/dev/null
fi
cmake --build "$build" --target bench_datafile >/dev/null
"$build/bin/bench_datafile" "${1:-300}"
