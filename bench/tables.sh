#!/usr/bin/env bash
# Table reading: a 100-student × 40-discipline grade sheet written by openpyxl, read
# by ReadTableFile, against inflating and walking the same parts without building
# cells. Last line: "tables: R.RRx QuaZip inflate and QXmlStreamReader walk of the same parts".
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
. "$root/bench/lib.sh"
build=${BUILD_DIR:-$root/build-bench}
bench_build "$build" bench_tables
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
/usr/bin/python3 - "$work/grades.xlsx" <<'PY'
import datetime, random, sys
import openpyxl
random.seed(1)
wb = openpyxl.Workbook()
ws = wb.active
ws.title = 'Ведомость'
ws.append(['Фамилия', 'Имя', 'Отчество', 'Дата рождения'] + [f'Дисциплина {i}' for i in range(1, 37)])
ws.append(['Количество часов', None, None, None] + [random.choice([36, 72, 108, 144]) for _ in range(36)])
for n in range(100):
    ws.append([f'Фамилия{n}', f'Имя{n}', f'Отчество{n}', datetime.date(2005, 1, 1) + datetime.timedelta(days=n)]
              + [random.choice([3, 4, 5, 'зачтено', 'отл']) for _ in range(36)])
wb.save(sys.argv[1])
PY
"$build/bin/bench_tables" "$work/grades.xlsx" "${1:-200}"
