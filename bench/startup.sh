#!/usr/bin/env bash
# Start-up time of Suplent: from the start of the program to the first painted
# main window and an immediate quit (hidden option --quit-after-show), against a
# bare Qt Widgets window that does the same, both on the "offscreen" platform.
# The time until every page has been built in the background after the window
# is shown (--quit-after-build) is printed too.
# Builds Suplent in Release mode into build-bench/ and the bare window beside it.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${BENCH_BUILD_DIR:-$root/build-bench}
runs=${RUNS:-30}

if [ ! -f "$build/build.ninja" ]; then
  cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DSUPLENT_TESTS=OFF >/dev/null
fi
cmake --build "$build" --target Suplent >/dev/null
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

# The program registers the data-file type in the user's data folder on its first
# start; keep that in the scratch folder.
export XDG_DATA_HOME=$work/share XDG_CONFIG_HOME=$work/config QT_QPA_PLATFORM=offscreen
"$suplent" --quit-after-show
"$build/bare-window"

# The pages not in front are built in the background once the window is shown;
# the third run waits for them too, for the record.
hyperfine --style basic --warmup 3 --runs "$runs" --export-json "$work/times.json" \
  -n Suplent "$suplent --quit-after-show" -n "bare Qt Widgets window" "$build/bare-window" \
  -n "Suplent, every page built" "$suplent --quit-after-build" >&2
python3 - "$work/times.json" <<'PY'
import json, sys
r = json.load(open(sys.argv[1]))["results"]
print("Suplent to its first window: %.1f ms; bare window: %.1f ms; Suplent with every page built: %.1f ms,"
      " %.1f ms of it CPU time (the background building starts 150 ms after the first paint)"
      % (r[0]["mean"] * 1000, r[1]["mean"] * 1000, r[2]["mean"] * 1000, (r[2]["user"] + r[2]["system"]) * 1000))
print("startup: %.2fx bare Qt Widgets window" % (r[0]["mean"] / r[1]["mean"]))
PY
