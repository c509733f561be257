#!/usr/bin/env bash
# `Suplent --pdf` of one sheet with a Sup.ini of 10,000 [Printer …] and 10,000 [Blank …]
# sections against the same with 10 of each: reading the sections must cost about the
# same whatever their number. (A save of the settings goes through the same section
# look-ups of the INI layer.)
# Builds Suplent in Release mode into build-bench/.
# Usage: bench/settingsections.sh [sections]   (default 10000)
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${BENCH_BUILD_DIR:-$root/build-bench}
sections=${1:-10000}
runs=${RUNS:-5}

if [ ! -f "$build/build.ninja" ]; then
  cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DSUPLENT_TESTS=OFF >/dev/null
fi
cmake --build "$build" --target Suplent >/dev/null
suplent=$build/bin/Suplent

work=$(mktemp -d "${TMPDIR:-/tmp}/settingsections-bench.XXXXXX")
trap 'rm -rf "$work"' EXIT
export HOME=$work XDG_CONFIG_HOME=$work/config QT_QPA_PLATFORM=offscreen

make_ini() {  # make_ini FILE COUNT
  /usr/bin/python3 - "$1" "$2" <<'PY'
import sys
path, count = sys.argv[1], int(sys.argv[2])
out = ["[Settings]", "SuplentVersion=2"]
for i in range(count):
    out += ["[Printer queue%05d]" % i, "PrinterDeltaX=%d" % (i % 40), "PrinterDeltaY=-3"]
    out += ["[Blank kind%05d]" % i, "Image=/scans/%d.png" % i, "Scale=%d" % (900 + i % 200)]
open(path, "wb").write(("\r\n".join(out) + "\r\n").encode("ascii"))
PY
}
make_ini "$work/few.ini" 10
make_ini "$work/many.ini" "$sections"

# The median of `runs` runs of one --pdf, in seconds.
median() {
  local ini=$1 times=()
  for _ in $(seq "$runs"); do
    local start end
    start=$(date +%s.%N)
    "$suplent" --pdf "$work/out.pdf" --sheet diplom --settings "$ini" --printer-offset queue00005 >/dev/null 2>&1
    end=$(date +%s.%N)
    times+=("$(echo "$end - $start" | bc -l)")
  done
  printf '%s\n' "${times[@]}" | sort -g | sed -n "$(( (runs + 1) / 2 ))p"
}

few=$(median "$work/few.ini")
many=$(median "$work/many.ini")
printf 'sections: %d, --pdf: %.3f s with 10, %.3f s with %d\n' "$sections" "$few" "$many" "$sections"
printf 'settingsections: %.2fx --pdf with 10 sections\n' "$(echo "$many / $few" | bc -l)"
