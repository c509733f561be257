#!/usr/bin/env bash
# Converts a tree of 10,000 current-layout data files (731 lines each) with
# `SupConv --from 7` and compares the time with `cp -r` of the same tree on the
# same disk. Builds SupConv in Release mode into build-bench/.
# Usage: bench/supconv.sh [files]   (default 10000)
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${BENCH_BUILD_DIR:-$root/build-bench}
files=${1:-10000}
runs=${RUNS:-5}

if [ ! -f "$build/build.ninja" ]; then
  cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DSUPLENT_TESTS=OFF >/dev/null
fi
cmake --build "$build" --target SupConv >/dev/null
supconv=$build/bin/SupConv

work=$(mktemp -d "${TMPDIR:-/tmp}/supconv-bench.XXXXXX")
trap 'rm -rf "$work"' EXIT

# 100 files per folder, two levels deep; every file 731 lines of Windows-1251
# text ended by CR LF, each file a little different.
python3 - "$work/in" "$files" <<'PY'
import os, sys
root, count = sys.argv[1], int(sys.argv[2])
words = ["\xc8\xe2\xe0\xed\xee\xe2", "\xcf\xe5\xf2\xf0", "\xd1\xe8\xe4\xee\xf0\xee\xe2\xe8\xf7",
         "\xec\xe0\xf2\xe5\xec\xe0\xf2\xe8\xea\xe0", "72", "5 (\xee\xf2\xeb\xe8\xf7\xed\xee)", ""]
for i in range(count):
    folder = os.path.join(root, "g%02d" % (i // 1000), "d%02d" % (i // 100 % 10))
    os.makedirs(folder, exist_ok=True)
    lines = []
    for n in range(731):
        w = words[(n * 7 + i) % len(words)]
        lines.append((w + " " + str(n) if w else "").encode("latin-1"))
    with open(os.path.join(folder, "student%05d.sup" % i), "wb") as f:
        f.write(b"\r\n".join(lines) + b"\r\n")
PY
sync

out=$work/out
convert="$supconv --in $work/in --out $out --from 7 --yes"
copy="cp -r $work/in $out"

if command -v hyperfine >/dev/null 2>&1; then
  hyperfine --style basic --warmup 1 --runs "$runs" --prepare "rm -rf $out; sync" \
    --export-json "$work/times.json" -n "cp -r" "$copy" -n supconv "$convert" >&2
  ratio=$(python3 -c 'import json,sys; r=json.load(open(sys.argv[1]))["results"]; print("%.2f" % (r[1]["mean"]/r[0]["mean"]))' "$work/times.json")
else
  best() { # best of $runs wall times, in nanoseconds
    local b=0 t0 t1
    for _ in $(seq "$runs"); do
      rm -rf "$out"; sync
      t0=$(date +%s%N); eval "$1" >/dev/null; t1=$(date +%s%N)
      if [ "$b" = 0 ] || [ $((t1 - t0)) -lt "$b" ]; then b=$((t1 - t0)); fi
    done
    echo "$b"
  }
  tp=$(best "$copy"); tc=$(best "$convert")
  echo "supconv $((tc / 1000000)) ms, cp -r $((tp / 1000000)) ms" >&2
  ratio=$(awk -v a="$tc" -v b="$tp" 'BEGIN { printf "%.2f", a / b }')
fi
# Start-up: converting one file against copying it, so that the cost of starting the
# program shows rather than that of the files.
mkdir -p "$work/one"
cp "$work/in/g00/d00/student00000.sup" "$work/one/"
one="$supconv --in $work/one --out $work/one.New --from 7 --yes"
onecopy="cp $work/one/student00000.sup $work/one.copy"
if command -v hyperfine >/dev/null 2>&1; then
  hyperfine --style basic --warmup 3 --runs 40 -N --prepare "rm -rf $work/one.New $work/one.copy" \
    --export-json "$work/one.json" -n "cp" "$onecopy" -n supconv "$one" >&2
  startup=$(python3 -c 'import json,sys; r=json.load(open(sys.argv[1]))["results"]; print("%.2f" % (r[1]["median"]/r[0]["median"]))' "$work/one.json")
  echo "supconv start-up: ${startup}x cp of one file"
fi

# The last conversion left its output: check it is whole.
converted=$(find "$out" -name '*.sup' | wc -l)
lines=$(wc -l <"$out/g00/d00/student00000.sup")
if [ "$converted" -ne "$files" ] || [ "$lines" -ne 732 ]; then
  echo "unexpected output: $converted files, $lines lines in the first" >&2
  exit 1
fi
echo "supconv: ${ratio}x cp -r of the same tree"
