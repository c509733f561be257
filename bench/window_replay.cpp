// The main window as plain Qt code would make it: reads what bench_window_dump
// wrote (every visible widget with its kind, geometry, text and font), makes the
// same widgets at the same places, shows the window and quits after its first
// paint. Uses nothing of the program: it is the floor of what showing that
// window costs on this platform.
//
//   window_replay WINDOW.json
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QGroupBox>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QSpinBox>
#include <QTabWidget>
#include <QTimer>
#include <QToolButton>

#include <cstdio>
#include <vector>

namespace {

// Rebuilds a window from the JSON array in a single pass and ends the event loop once that window
// has been painted. Make turns one entry into one widget, and main keeps the results in a vector
// whose indexes are the ids that later entries use as parents. That works only because the array
// lists each parent before its children. Containers that adopt their content, namely tab widgets
// and scroll areas, get it after it is made; the first entry becomes the central widget.
class Quit : public QObject {
public:
    bool eventFilter(QObject *o, QEvent *e) override
    {
        // The flag lets only the first paint start the timer, and the zero delay lets that paint
        // finish before the loop quits.
        if (e->type() == QEvent::Paint && !done) {
            done = true;
            QTimer::singleShot(0, qApp, &QCoreApplication::quit);
        }
        return QObject::eventFilter(o, e);
    }
    bool done = false;
};

// Keys missing from the entry read as an empty string, false or 0, and an unknown kind gives a
// plain QWidget. A null parent is for widgets that a container or the main window adopts
// afterwards.
QWidget *Make(const QJsonObject &o, QWidget *parent)
{
    const QString kind = o[QStringLiteral("kind")].toString();
    const QString text = o[QStringLiteral("text")].toString();
    QWidget *w = nullptr;
    if (kind == QLatin1String("label")) {
        auto *label = new QLabel(text, parent);
        label->setWordWrap(o[QStringLiteral("wordWrap")].toBool());
        label->setAlignment(Qt::Alignment(o[QStringLiteral("alignment")].toInt()));
        label->setFrameStyle(o[QStringLiteral("frame")].toInt());
        w = label;
    } else if (kind == QLatin1String("lineedit")) {
        auto *edit = new QLineEdit(text, parent);
        edit->setPlaceholderText(o[QStringLiteral("placeholder")].toString());
        w = edit;
    } else if (kind == QLatin1String("combobox")) {
        auto *combo = new QComboBox(parent);
        combo->setEditable(o[QStringLiteral("editable")].toBool());
        for (const QJsonValue &item : o[QStringLiteral("items")].toArray())
            combo->addItem(item.toString());
        // Adding the first item selects it, so the stored index is set after the items; -1 brings
        // back an empty selection.
        combo->setCurrentIndex(o[QStringLiteral("current")].toInt());
        // Comes last because choosing an index overwrites the edit line.
        if (combo->isEditable())
            combo->setEditText(text);
        w = combo;
    } else if (kind == QLatin1String("spinbox")) {
        auto *spin = new QSpinBox(parent);
        // The default range of 0 to 99 would clamp the value: 2011 would show as 99.
        spin->setRange(-1000000, 1000000);
        spin->setValue(text.toInt());
        w = spin;
    } else if (kind == QLatin1String("checkbox")) {
        w = new QCheckBox(text, parent);
    } else if (kind == QLatin1String("radio")) {
        w = new QRadioButton(text, parent);
    } else if (kind == QLatin1String("pushbutton")) {
        auto *button = new QPushButton(text, parent);
        button->setFlat(o[QStringLiteral("flat")].toBool());
        w = button;
    } else if (kind == QLatin1String("toolbutton")) {
        auto *button = new QToolButton(parent);
        button->setText(text);
        button->setAutoRaise(o[QStringLiteral("autoRaise")].toBool());
        button->setToolButtonStyle(Qt::ToolButtonStyle(o[QStringLiteral("style")].toInt()));
        w = button;
    } else if (kind == QLatin1String("groupbox")) {
        w = new QGroupBox(text, parent);
    } else if (kind == QLatin1String("tabwidget")) {
        auto *tabs = new QTabWidget(parent);
        // Empty pages hold the places of all tabs; main swaps the one in front for the described
        // page.
        for (const QJsonValue &title : o[QStringLiteral("tabs")].toArray())
            tabs->addTab(new QWidget, title.toString());
        tabs->setCurrentIndex(o[QStringLiteral("current")].toInt());
        w = tabs;
    } else if (kind == QLatin1String("scrollarea")) {
        auto *scroll = new QScrollArea(parent);
        scroll->setFrameStyle(o[QStringLiteral("frame")].toInt());
        scroll->setWidgetResizable(o[QStringLiteral("widgetResizable")].toBool());
        w = scroll;
    } else if (kind == QLatin1String("frame")) {
        auto *frame = new QFrame(parent);
        frame->setFrameStyle(o[QStringLiteral("frame")].toInt());
        w = frame;
    } else {
        w = new QWidget(parent);
    }
    auto *button = qobject_cast<QAbstractButton *>(w);
    // Check boxes and radio buttons are checkable from the start; the push and tool buttons made
    // here are not and are left alone.
    if (button && button->isCheckable())
        button->setChecked(o[QStringLiteral("checked")].toBool());
    if (button && o.contains(QStringLiteral("icon"))) {
        button->setIcon(QIcon(o[QStringLiteral("icon")].toString()));
        const QJsonArray size = o[QStringLiteral("iconSize")].toArray();
        button->setIconSize(QSize(size[0].toInt(), size[1].toInt()));
    }
    if (o.contains(QStringLiteral("textColor"))) {
        // Starts from the widget's present palette so that only the one colour role changes.
        QPalette palette = w->palette();
        palette.setColor(QPalette::WindowText, QColor(o[QStringLiteral("textColor")].toString()));
        w->setPalette(palette);
    }
    if (o.contains(QStringLiteral("font"))) {
        QFont font;
        font.fromString(o[QStringLiteral("font")].toString());
        w->setFont(font);
    }
    if (o[QStringLiteral("disabled")].toBool())
        w->setEnabled(false);
    // Coordinates are relative to the parent, as they were read. No layouts are made, so ordinary
    // children stay exactly here.
    const QJsonArray g = o[QStringLiteral("geometry")].toArray();
    w->setGeometry(g[0].toInt(), g[1].toInt(), g[2].toInt(), g[3].toInt());
    return w;
}

} // namespace

int main(int argc, char **argv)
{
    // Made before the argument check because Qt removes its own options from argc: with "-style
    // fusion WINDOW.json" the count drops from 4 to 2.
    QApplication app(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s WINDOW.json\n", argv[0]);
        return 2;
    }
    QFile file(QString::fromLocal8Bit(argv[1]));
    if (!file.open(QIODevice::ReadOnly))
        return 1;
    const QJsonObject window = QJsonDocument::fromJson(file.readAll()).object();

    QMainWindow w;
    w.setWindowTitle(window[QStringLiteral("title")].toString());
    for (const QJsonValue &title : window[QStringLiteral("menus")].toArray())
        w.menuBar()->addMenu(title.toString());

    const QJsonArray described = window[QStringLiteral("central")].toArray();
    // Must gain exactly one element per entry, or the parent indexes would point at the wrong
    // widgets.
    std::vector<QWidget *> made;
    QWidget *focus = nullptr;
    for (const QJsonValue &value : described) {
        const QJsonObject o = value.toObject();
        const int parent = o[QStringLiteral("parent")].toInt();
        QWidget *into = parent >= 0 ? made[size_t(parent)] : nullptr;
        auto *tabs = qobject_cast<QTabWidget *>(into);
        auto *scroll = qobject_cast<QScrollArea *>(into);
        // Tab pages and scroll contents start without a parent, as insertTab and setWidget take
        // them over below.
        QWidget *widget = Make(o, tabs || scroll ? nullptr : into);
        if (tabs) {  // the page in front
            const int current = tabs->currentIndex();
            // Read before the delete, which removes the tab together with its placeholder page.
            // With tab 1 of 3 in front, two tabs remain, and inserting at 1 restores the count and
            // order.
            const QString title = tabs->tabText(current);
            delete tabs->widget(current);
            tabs->insertTab(current, widget, title);
            // Deleting the front page brought another one forward, so the choice is made again.
            tabs->setCurrentIndex(current);
        } else if (scroll) {
            scroll->setWidget(widget);
        }
        if (o[QStringLiteral("focus")].toBool())
            focus = widget;
        made.push_back(widget);
    }
    if (!made.empty())
        w.setCentralWidget(made.front());
    const QJsonArray size = window[QStringLiteral("size")].toArray();
    w.resize(size[0].toInt(), size[1].toInt());
    // Waits until the tree hangs in the main window, so the focus is remembered for that window
    // and takes effect when it is shown.
    if (focus)
        focus->setFocus();

    Quit q;
    // Installed before show so that the first paint cannot be missed.
    w.installEventFilter(&q);
    w.show();
    return app.exec();
}
