#!/usr/bin/env bash
# Start-up time of Suplent: from the start of the program to the first painted
# main window and an immediate quit (hidden option --quit-after-show), against a
# bare Qt Widgets window that does the same, both on the "offscreen" platform.
# The time until every page has been built in the background after the window
# is shown (--quit-after-build) is printed too, and so is a second comparison:
# against the same window made by plain Qt code (bench/window_replay.cpp, from
# what bench_window_dump writes of the window Suplent shows: the same widgets,
# texts, fonts and places), which tells what the widgets themselves cost from what
# Suplent does to make them.
# Builds Suplent in Release mode into build-bench/, and the bare window and the
# replay beside it.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${BENCH_BUILD_DIR:-$root/build-bench}
runs=${RUNS:-30}
# shellcheck source=bench/lib.sh
source "$root/bench/lib.sh"

bench_build "$build" Suplent
bench_build "$build" bench_window_dump
suplent=$build/bin/Suplent

work=$(mktemp -d "${TMPDIR:-/tmp}/startup-bench.XXXXXX")
trap 'rm -rf "$work"' EXIT

# The bare window: a QMainWindow with a menu bar and a tab widget, shown, quit
# after its first paint.
cat > "$work/bare.cpp" <<'CPP'
#include <QApplication>
#include <QMainWindow>
#include <QMenuBar>
#include <QTabWidget>
#include <QTimer>
class Quit : public QObject {
public:
    bool eventFilter(QObject *o, QEvent *e) override {
        if (e->type() == QEvent::Paint && !done) { done = true; QTimer::singleShot(0, qApp, &QCoreApplication::quit); }
        return QObject::eventFilter(o, e);
    }
    bool done = false;
};
int main(int argc, char **argv) {
    QApplication app(argc, argv);
    QMainWindow w;
    w.setWindowTitle(QStringLiteral("bare"));
    w.menuBar()->addMenu(QStringLiteral("&File"))->addAction(QStringLiteral("Open"));
    w.setCentralWidget(new QTabWidget);
    w.resize(600, 480);
    Quit q;
    w.installEventFilter(&q);
    w.show();
    return app.exec();
}
CPP
if [ ! -x "$build/bare-window" ] || [ "$work/bare.cpp" -nt "$build/bare-window" ]; then
  # shellcheck disable=SC2046
  c++ -O2 -std=c++20 -fPIC "$work/bare.cpp" -o "$build/bare-window" $(pkg-config --cflags --libs Qt6Widgets)
fi
if [ ! -x "$build/window-replay" ] || [ "$root/bench/window_replay.cpp" -nt "$build/window-replay" ]; then
  # shellcheck disable=SC2046
  c++ -O2 -std=c++20 -fPIC "$root/bench/window_replay.cpp" -o "$build/window-replay" \
    $(pkg-config --cflags --libs Qt6Widgets)
fi

# The program registers the data-file type in the user's data folder on its first
# start; keep that in the scratch folder.
export XDG_DATA_HOME=$work/share XDG_CONFIG_HOME=$work/config QT_QPA_PLATFORM=offscreen
"$suplent" --quit-after-show
"$build/bare-window"
# What the window shows, with the same settings file the timed runs read.
"$build/bin/bench_window_dump" "$(dirname "$suplent")" "$work/window.json"
"$build/window-replay" "$work/window.json"

# Timed in rounds: each round starts Suplent, the bare window and the replay one
# after the other (in a turning order), so that a change in the machine's load
# falls on all three; the figures are the medians of the rounds' ratios. Each
# round also times a run that waits for the pages not in front, built in the
# background once the window is shown.
python3 - "$suplent" "$build/bare-window" "$runs" "$build/window-replay" "$work/window.json" <<'PY'
import os, resource, statistics, subprocess, sys, time
suplent, bare, runs, replay, window = sys.argv[1], sys.argv[2], int(sys.argv[3]), sys.argv[4], sys.argv[5]
first, built, plain, same = [suplent, "--quit-after-show"], [suplent, "--quit-after-build"], [bare], [replay, window]

def run(command):
    start = time.perf_counter()
    subprocess.run(command, check=True, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    return time.perf_counter() - start

def cpu():
    r = resource.getrusage(resource.RUSAGE_CHILDREN)
    return r.ru_utime + r.ru_stime

for _ in range(3):
    run(first), run(plain), run(same), run(built)
load = os.getloadavg()[0]
shown, bare_times, same_times, built_times, built_cpu = [], [], [], [], 0.0
# Each round runs the three in a turning order, so that none always comes first.
orders = [(first, plain, same), (plain, same, first), (same, first, plain)]
for i in range(runs):
    times = {}
    for command in orders[i % 3]:
        times[id(command)] = run(command)
    shown.append(times[id(first)])
    bare_times.append(times[id(plain)])
    same_times.append(times[id(same)])
    before = cpu()
    built_times.append(run(built))
    built_cpu += cpu() - before
median = statistics.median
print("Suplent to its first window: %.1f ms; bare window: %.1f ms; the same window in plain Qt: %.1f ms;"
      " Suplent with every page built: %.1f ms (CPU time %.1f ms on average); medians of %d rounds; the"
      " background building starts 150 ms after the first paint; load average %.1f before, %.1f after, %d cores"
      % (median(shown) * 1000, median(bare_times) * 1000, median(same_times) * 1000, median(built_times) * 1000,
         built_cpu / runs * 1000, runs, load, os.getloadavg()[0], os.cpu_count()))
print("The same window in plain Qt against the bare window: %.2fx; Suplent against the bare window: %.2fx"
      % (median([r / b for r, b in zip(same_times, bare_times)]), median([s / b for s, b in zip(shown, bare_times)])))
# The floor: what the widgets Suplent shows cost when plain Qt code makes them.
print("startup: %.2fx the same window made by plain Qt code" % median([s / r for s, r in zip(shown, same_times)]))
PY
