#!/usr/bin/env bash
# The register: N data files (10,000) read, checked and written into one workbook,
# against only reading the same files as the open command does, in one process. The
# files are a school's graduates as they are kept (full pages, own numbers, real dates)
# and pass every check; the run stops if any finding is made. Then
# the peak memory of the register alone for N/10 and N files: the workbook is written
# in constant memory, so only the rows' own text grows with the files.
# Last line: "register: R.RRx reading the same N files only". Argument: files (10000).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${BENCH_BUILD_DIR:-$root/build-bench-register}
# shellcheck source=bench/lib.sh
source "$root/bench/lib.sh"
bench_build "$build" bench_register
home=$(mktemp -d "${TMPDIR:-/tmp}/register-bench.XXXXXX")
trap 'rm -rf "$home"' EXIT
export HOME=$home XDG_CONFIG_HOME=$home/.config TMPDIR=$home
n=${1:-10000}
small=$("$build/bin/bench_register" --memory $((n / 10)))
large=$("$build/bin/bench_register" --memory "$n")
echo "memory: $small; $large"
"$build/bin/bench_register" "$n"
