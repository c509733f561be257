#!/usr/bin/env bash
# Every sheet written as PDF from a data file holding one enormous line (no line ends:
# 200 KB, then 8 MB), against the same sheets from an ordinary data file. Prints the
# time and peak memory of each; the layout of a box must cost what can show in it plus
# one pass over its text, so the 200 KB file must cost about what the ordinary one does.
# Last line: "longline: R.RRx every sheet from an ordinary data file". Argument: rounds (5).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${BENCH_BUILD_DIR:-$root/build-bench-longline}
# shellcheck source=bench/lib.sh
source "$root/bench/lib.sh"
bench_build "$build" bench_longline
rounds=${1:-5}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export HOME=$work XDG_CONFIG_HOME=$work/config XDG_RUNTIME_DIR=$work/runtime
mkdir -m 700 "$work/runtime"

printf '[Settings]\r\nSuplentVersion=2\r\n' >"$work/Sup.ini"
python3 - "$work" <<'PY'
import sys
work = sys.argv[1]
words = ["Государственное", "бюджетное", "образовательное", "учреждение", "колледж", "Иванов", "техник"]
# Data files of the current layout (731 lines, line 43 the "прошел / прошла" number), so
# that they are printed; the long ones hold their line in line 3 (the diploma's school).
def datafile(line3):
    lines = [f"{words[k % len(words)]} {k}".encode("cp1251") for k in range(1, 732)]
    lines[42] = b"0"
    if line3 is not None:
        lines[2] = line3
    return b"".join(l + b"\r\n" for l in lines)
open(f"{work}/ordinary.sup", "wb").write(datafile(None))
line = " ".join(words[k % len(words)] for k in range(200_000))
open(f"{work}/line200k.sup", "wb").write(datafile(line.encode("cp1251")[:200_000]))
open(f"{work}/line8m.sup", "wb").write(datafile(("ж" * 8_000_000).encode("cp1251")))
PY

# Median of `rounds` runs: milliseconds and peak memory (KB).
measure() {
  local file=$1 times=() mem=0
  for _ in $(seq "$rounds"); do
    /usr/bin/time -o "$work/mem" -f '%M' "$build/bin/bench_longline" "$work/Sup.ini" "$work/$file" >"$work/ms"
    times+=("$(cat "$work/ms")")
    mem=$(cat "$work/mem")
  done
  printf '%s %s\n' "$(printf '%s\n' "${times[@]}" | sort -g | sed -n "$(( (rounds + 1) / 2 ))p")" "$mem"
}
read -r ordinary_ms ordinary_kb < <(measure ordinary.sup)
read -r line_ms line_kb < <(measure line200k.sup)
read -r huge_ms huge_kb < <(measure line8m.sup)
printf 'every sheet, ordinary data file:    %8.1f ms  %7d KB\n' "$ordinary_ms" "$ordinary_kb"
printf 'every sheet, one 200 KB line:       %8.1f ms  %7d KB\n' "$line_ms" "$line_kb"
printf 'every sheet, one 8 MB line:         %8.1f ms  %7d KB\n' "$huge_ms" "$huge_kb"
awk -v a="$line_ms" -v b="$ordinary_ms" 'BEGIN { printf "longline: %.2fx every sheet from an ordinary data file\n", a / b }'
