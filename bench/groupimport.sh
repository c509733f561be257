#!/usr/bin/env bash
# A group's grade sheet into data files: a 100-student x 40-discipline XLSX (made by
# openpyxl) read, planned and written as 100 data files, against writing the same 100
# records from memory, in one process. Then the peak memory of the import alone for 100
# and for 400 students, which must not grow with the group.
# Both sides write through the one write helper, which syncs every new file: where the
# temporary folder is on a disk, the syncs dominate both and the ratio nears 1. Run with
# TMPDIR=/dev/shm to see the import's own work against the writing alone.
# Last line: "groupimport: R.RRx writing the same records from memory".
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${BENCH_BUILD_DIR:-$root/build-bench-groupimport}
# shellcheck source=bench/lib.sh
source "$root/bench/lib.sh"
bench_build "$build" bench_groupimport
home=$(mktemp -d "${TMPDIR:-/tmp}/groupimport-bench.XXXXXX")
trap 'rm -rf "$home"' EXIT
export HOME=$home XDG_CONFIG_HOME=$home/.config XDG_RUNTIME_DIR=$home
for n in 100 400; do
  /usr/bin/python3 - "$home/group$n.xlsx" "$n" <<'PY'
import datetime, sys, openpyxl
path, count = sys.argv[1], int(sys.argv[2])
grades = ["5", "4", "3", "отл", "хор", "удовл.", "зачёт", "Отлично"]
wb = openpyxl.Workbook()
ws = wb.active
ws.title = "Ведомость"
ws.append(["Сводная ведомость группы"])
ws.append(["№", "Фамилия", "Имя", "Отчество", "Дата рождения", "Рег. номер"] + ["Дисциплина %d" % d for d in range(1, 41)])
ws.append(["Количество часов", None, None, None, None, None] + [30 + d for d in range(1, 41)])
for s in range(count):
    ws.append([s + 1, "Студентов%04d" % s, "Иван", "Петрович", datetime.date(2004, 1, 1) + datetime.timedelta(days=s),
               str(1000 + s)] + [grades[(s + d) % len(grades)] for d in range(1, 41)])
wb.save(path)
PY
done
small=$("$build/bin/bench_groupimport" --memory "$home/group100.xlsx")
large=$("$build/bin/bench_groupimport" --memory "$home/group400.xlsx")
echo "memory: $small; $large"
"$build/bin/bench_groupimport" "$home/group100.xlsx"
