// Writes what the main window shows after its first paint as JSON: every visible
// widget with its kind, parent, geometry, text and font, and the menu bar's titles;
// the buttons' icons go beside OUT.json as PNG files.
// bench/window_replay.cpp builds the same window from it with plain Qt code, so that
// the start-up benchmark can tell what the widgets themselves cost from what the
// program does to make them.
//
//   bench_window_dump PROGRAM_DIR OUT.json
#include "main/mainform.h"

#include <QAbstractSpinBox>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QFileInfo>
#include <QGroupBox>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QStackedWidget>
#include <QTabBar>
#include <QTabWidget>
#include <QTimer>
#include <QToolButton>

#include <cstdio>
#include <functional>
#include <utility>

namespace {

// Starts the program's own main window, waits for its first paint event, then walks the widget
// tree from the central widget down and writes one flat JSON array. An entry's position in the
// array is its id, and children name their parent by that id; a parent is appended before its
// children, so a reader can rebuild the tree in one pass. The kind strings and keys must match
// what window_replay looks up. The exit code is 0 only when the file was written.
QString KindOf(const QWidget *w)
{
    if (qobject_cast<const QLabel *>(w))
        return QStringLiteral("label");
    if (qobject_cast<const QLineEdit *>(w))
        return QStringLiteral("lineedit");
    if (qobject_cast<const QComboBox *>(w))
        return QStringLiteral("combobox");
    // The abstract base takes in date and time editors as well as number boxes.
    if (qobject_cast<const QAbstractSpinBox *>(w))
        return QStringLiteral("spinbox");
    if (qobject_cast<const QCheckBox *>(w))
        return QStringLiteral("checkbox");
    if (qobject_cast<const QRadioButton *>(w))
        return QStringLiteral("radio");
    if (qobject_cast<const QPushButton *>(w))
        return QStringLiteral("pushbutton");
    if (qobject_cast<const QToolButton *>(w))
        return QStringLiteral("toolbutton");
    if (qobject_cast<const QGroupBox *>(w))
        return QStringLiteral("groupbox");
    if (qobject_cast<const QTabWidget *>(w))
        return QStringLiteral("tabwidget");
    if (qobject_cast<const QScrollArea *>(w))
        return QStringLiteral("scrollarea");
    // Has to come after the label and scroll area tests: both classes derive from QFrame and would
    // be reported as plain frames here.
    if (qobject_cast<const QFrame *>(w))
        return QStringLiteral("frame");
    return QStringLiteral("widget");
}

class Dumper {
public:
    QJsonArray widgets;
    QString iconFolder;  // the buttons' icons are written there as PNG files

    void dump(QWidget *w, int parent)
    {
        // Returning before the append drops the whole subtree and uses up no id. Scroll bars and
        // tab bars come with the scroll area and tab widget that own them, and the menu titles are
        // saved by main.
        if (!w->isVisible() || qobject_cast<QMenuBar *>(w) || qobject_cast<QScrollBar *>(w) ||
            qobject_cast<QTabBar *>(w))
            return;
        QJsonObject o;
        const QString kind = KindOf(w);
        o[QStringLiteral("kind")] = kind;
        o[QStringLiteral("parent")] = parent;
        const QRect g = w->geometry();
        o[QStringLiteral("geometry")] = QJsonArray{g.x(), g.y(), g.width(), g.height()};
        // The attribute is set only by an explicit setFont. Without the key the replayed widget
        // inherits its font, as this one does.
        if (w->testAttribute(Qt::WA_SetFont))
            o[QStringLiteral("font")] = w->font().toString();
        if (!w->isEnabled())
            o[QStringLiteral("disabled")] = true;
        if (w->hasFocus())
            o[QStringLiteral("focus")] = true;
        // As with the font, only a palette set on this widget counts, and of it only the text
        // colour is kept, as #rrggbb.
        if (w->testAttribute(Qt::WA_SetPalette))
            o[QStringLiteral("textColor")] = w->palette().color(QPalette::WindowText).name();
        if (auto *label = qobject_cast<QLabel *>(w)) {
            o[QStringLiteral("text")] = label->text();
            o[QStringLiteral("wordWrap")] = label->wordWrap();
            o[QStringLiteral("alignment")] = int(label->alignment());
            o[QStringLiteral("frame")] = label->frameStyle();
        } else if (auto *edit = qobject_cast<QLineEdit *>(w)) {
            o[QStringLiteral("text")] = edit->text();
            o[QStringLiteral("placeholder")] = edit->placeholderText();
        } else if (auto *combo = qobject_cast<QComboBox *>(w)) {
            QJsonArray items;
            for (int i = 0; i < combo->count(); ++i)
                items.append(combo->itemText(i));
            o[QStringLiteral("items")] = items;
            o[QStringLiteral("current")] = combo->currentIndex();
            o[QStringLiteral("editable")] = combo->isEditable();
            // In an editable box the typed text may match none of the items, so the index alone
            // would not restore it.
            o[QStringLiteral("text")] = combo->currentText();
        } else if (auto *spin = qobject_cast<QAbstractSpinBox *>(w)) {
            o[QStringLiteral("text")] = spin->text();
        } else if (auto *button = qobject_cast<QAbstractButton *>(w)) {
            o[QStringLiteral("text")] = button->text();
            o[QStringLiteral("checked")] = button->isChecked();
            if (!button->icon().isNull()) {
                // The array has not grown yet, so its size is the id this button is about to get:
                // the entry at position 12 writes icon12.png, and no two buttons share a file.
                const QString file = iconFolder + QStringLiteral("/icon%1.png").arg(widgets.size());
                button->icon().pixmap(button->iconSize()).save(file);
                o[QStringLiteral("icon")] = file;
                o[QStringLiteral("iconSize")] = QJsonArray{button->iconSize().width(), button->iconSize().height()};
            }
            if (auto *tool = qobject_cast<QToolButton *>(w)) {
                o[QStringLiteral("autoRaise")] = tool->autoRaise();
                o[QStringLiteral("style")] = int(tool->toolButtonStyle());
            } else if (auto *push = qobject_cast<QPushButton *>(w)) {
                o[QStringLiteral("flat")] = push->isFlat();
            }
        } else if (auto *group = qobject_cast<QGroupBox *>(w)) {
            o[QStringLiteral("text")] = group->title();
        } else if (auto *frame = qobject_cast<QFrame *>(w)) {
            o[QStringLiteral("frame")] = frame->frameStyle();
        }
        // Stands outside the chain above because a scroll area is also a QFrame and has already
        // been caught by that branch; the frame style is written again with the same value.
        if (auto *scroll = qobject_cast<QScrollArea *>(w)) {
            o[QStringLiteral("frame")] = scroll->frameStyle();
            o[QStringLiteral("widgetResizable")] = scroll->widgetResizable();
        }
        if (auto *tabs = qobject_cast<QTabWidget *>(w)) {
            QJsonArray titles;
            for (int i = 0; i < tabs->count(); ++i)
                titles.append(tabs->tabText(i));
            o[QStringLiteral("tabs")] = titles;
            o[QStringLiteral("current")] = tabs->currentIndex();
        }
        // Taken before the append, so it equals the index of the new entry: with 5 entries stored,
        // this one becomes 5 and its children carry parent 5.
        const int id = int(widgets.size());
        widgets.append(o);
        // The parts Qt makes of a composite widget are made again by the replay.
        if (qobject_cast<QLineEdit *>(w) || qobject_cast<QAbstractSpinBox *>(w) || qobject_cast<QComboBox *>(w))
            return;
        // Only the page in front is described; the others survive as titles in "tabs". The page is
        // recorded as a direct child of the tab widget, skipping the stacked widget Qt puts
        // between them.
        if (auto *tabs = qobject_cast<QTabWidget *>(w)) {
            if (QWidget *page = tabs->currentWidget())
                dump(page, id);
            return;
        }
        // Goes straight to the content and skips the viewport, which the replay's scroll area
        // creates for itself.
        if (auto *scroll = qobject_cast<QScrollArea *>(w)) {
            if (QWidget *content = scroll->widget())
                dump(content, id);
            return;
        }
        dumpChildren(w, id);
    }

private:
    void dumpChildren(QWidget *w, int id)
    {
        // The list is in stacking order, so widgets made again in this order overlap the same way.
        // It also holds layouts and other objects that are not widgets, and dialogs owned by this
        // widget, which are windows of their own; both are passed over.
        for (QObject *child : w->children())
            if (auto *cw = qobject_cast<QWidget *>(child); cw && !cw->isWindow())
                dump(cw, id);
    }
};

} // namespace

int main(int argc, char *argv[])
{
    if (argc != 3) {
        std::fprintf(stderr, "usage: %s PROGRAM_DIR OUT.json\n", argv[0]);
        return 2;
    }
    const QString programDir = QString::fromLocal8Bit(argv[1]);
    const QString out = QString::fromLocal8Bit(argv[2]);
    // QApplication keeps a reference to this count, so it must live as long as app. The value 1
    // lets Qt see the program name but neither of the two paths.
    int count = 1;
    QApplication app(count, argv);
    MainFormOptions options;
    options.programDir = programDir;
    options.buildPagesWhenNeeded = true;
    auto *form = new TMainForm(options);
    // Stays 1, meaning failure, until the JSON has been written and flushed.
    int status = 1;
    // Once the window has been painted for the first time: what the start-up
    // benchmark times.
    struct FirstPaint final : QObject {
        // Empty before it is assigned and again after the first paint; the filter does nothing
        // while it is empty.
        std::function<void()> then;
        bool eventFilter(QObject *watched, QEvent *event) override
        {
            if (event->type() == QEvent::Paint && then) {
                // The filter sees the event before the window has painted, so the work is put off
                // to the event loop by a zero timer. The exchange empties the member at once, so a
                // second paint cannot start a second dump.
                QTimer::singleShot(0, qApp, std::exchange(then, {}));
            }
            return QObject::eventFilter(watched, event);
        }
    } firstPaint;
    form->installEventFilter(&firstPaint);
    // Captures by reference are valid because the action runs inside app.exec() below, while
    // main's locals still exist.
    firstPaint.then = [&] {
        QJsonObject window;
        window[QStringLiteral("size")] = QJsonArray{form->width(), form->height()};
        window[QStringLiteral("title")] = form->windowTitle();
        QJsonArray menus;
        for (QAction *a : form->menuBar()->actions())
            if (a->isVisible())
                menus.append(a->text());
        window[QStringLiteral("menus")] = menus;
        Dumper dumper;
        // An absolute folder makes the icon paths in the JSON absolute too, so the replay can be
        // started from another directory.
        dumper.iconFolder = QFileInfo(out).absolutePath();
        QWidget *central = form->centralWidget();
        // Parent -1 marks the root, which becomes entry 0.
        dumper.dump(central, -1);
        window[QStringLiteral("central")] = dumper.widgets;
        QFile file(out);
        // The write may only fill QFile's buffer; the flush brings out an error such as a full
        // disk before the status is set.
        if (file.open(QIODevice::WriteOnly) && file.write(QJsonDocument(window).toJson()) > 0 && file.flush())
            status = 0;
        QCoreApplication::exit(status);
    };
    form->show();
    return app.exec();
}
