#!/usr/bin/env bash
# The group print: 100 data files x 2 sheets (diplom, page2) read and written into one
# PDF, against rendering the same pages into one PDF from records already in memory, in
# one process. Then the peak memory of the group print alone for 100 and for 400 files,
# which must not grow with the group.
# Last line: "batch: R.RRx rendering the same pages from records in memory". Argument: files (100).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${BENCH_BUILD_DIR:-$root/build-bench-batch}
# shellcheck source=bench/lib.sh
source "$root/bench/lib.sh"
bench_build "$build" bench_batch
export QT_QPA_PLATFORM=offscreen
home=$(mktemp -d "${TMPDIR:-/tmp}/batch-bench.XXXXXX")
trap 'rm -rf "$home"' EXIT
export HOME=$home XDG_CONFIG_HOME=$home/.config XDG_RUNTIME_DIR=$home
small=$("$build/bin/bench_batch" --memory 100)
large=$("$build/bin/bench_batch" --memory 400)
echo "memory: $small; $large"
"$build/bin/bench_batch" "${1:-100}"
