/*
 * Builds the "about" window entirely in code and centres it on the screen each time it is shown.
 * The version, licence address and contacts come from appinfo and the picture from icons, so they
 * are changed there and not here. Widgets are created first and then placed in nested layouts:
 * picture beside text, with the button row below. The dialog is the parent of the widgets and
 * deletes them with itself.
 */
#include "main/aboutdialog.h"

#include "main/appinfo.h"
#include "main/icons.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>

namespace {

QLabel *linkLabel(const QString &href, const QString &text, const QString &name, QWidget *parent)
{
    auto *label = new QLabel(parent);
    label->setObjectName(name);
    // Both values are escaped because the label reads its text as HTML, where a "&" or a quote
    // would otherwise be taken as markup. Passing them in one arg() call fills both places at
    // once, so a "%1" or "%2" inside the address is not replaced in turn.
    label->setText(QStringLiteral("<a href=\"%1\">%2</a>").arg(href.toHtmlEscaped(), text.toHtmlEscaped()));
    label->setTextFormat(Qt::RichText);
    // Makes the links usable by mouse and keyboard and lets the text be selected and copied.
    label->setTextInteractionFlags(Qt::TextBrowserInteraction);
    // The desktop's mail program and browser open the addresses.
    label->setOpenExternalLinks(true);
    return label;
}

} // namespace

TAbout::TAbout(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("About"));
    setWindowTitle(QStringLiteral("О программе..."));
    setModal(true);

    auto *picture = new QLabel(this);
    picture->setObjectName(QStringLiteral("imgAbout"));
    picture->setPixmap(icons::aboutPicture(64));
    picture->setAlignment(Qt::AlignTop | Qt::AlignHCenter);

    auto *name = new QLabel(QStringLiteral("Suplent"), this);
    name->setObjectName(QStringLiteral("lbProgramName"));
    QFont big = name->font();
    // Sized relative to the font in use, so the name stays larger than the other text whatever the
    // system setting: 9 points become 15.
    big.setPointSize(big.pointSize() + 6);
    big.setBold(true);
    name->setFont(big);

    auto *version = new QLabel(QStringLiteral("Версия ") + appinfo::versionText(), this);
    version->setObjectName(QStringLiteral("lbVersion"));

    auto *purpose = new QLabel(
        QStringLiteral("Программа помогает секретарю учебного заведения заполнить "
                       "и напечатать на государственных бланках диплом, приложения к нему, "
                       "академическую справку, свидетельство и приложение к свидетельству."),
        this);
    purpose->setObjectName(QStringLiteral("lbPurpose"));
    purpose->setWordWrap(true);

    auto *history = new QLabel(
        QStringLiteral("Программа выросла из рабочих заготовок учебной части: от одной "
                       "страницы приложения к диплому до всех документов выпускника и трёх "
                       "редакций бланков (1997 - 2006, 2007 / 2008, 2010 / 2011)."),
        this);
    history->setObjectName(QStringLiteral("lbHistory"));
    history->setWordWrap(true);

    auto *license = new QLabel(
        QStringLiteral("Suplent — свободная программа: её можно передавать другим и изменять на условиях "
                       "<a href=\"%1\">GNU GPL</a> версии 3 или любой более поздней версии. "
                       "Программа распространяется без каких-либо гарантий.")
            .arg(appinfo::licenseUrl()),
        this);
    license->setObjectName(QStringLiteral("lbLicense"));
    license->setWordWrap(true);
    // Set explicitly so that the link is shown as a link without relying on Qt to guess the format
    // from the text.
    license->setTextFormat(Qt::RichText);
    license->setTextInteractionFlags(Qt::TextBrowserInteraction);
    license->setOpenExternalLinks(true);

    auto *contacts = new QGridLayout;
    contacts->addWidget(new QLabel(QStringLiteral("e-mail:"), this), 0, 0);
    // The address is passed twice: with "mailto:" as the link's target, and bare as the text the
    // user sees.
    contacts->addWidget(linkLabel(QStringLiteral("mailto:") + appinfo::makerEmail(), appinfo::makerEmail(),
                                  QStringLiteral("lbEmail"), this),
                        0, 1);
    contacts->addWidget(new QLabel(QStringLiteral("site:"), this), 1, 0);
    contacts->addWidget(linkLabel(appinfo::makerSite(), appinfo::makerSite(), QStringLiteral("lbSite"), this),
                        1, 1);
    // The second column takes the spare width, which keeps the captions narrow and the addresses
    // next to them.
    contacts->setColumnStretch(1, 1);

    auto *close = new QPushButton(QStringLiteral("Закрыть"), this);
    close->setObjectName(QStringLiteral("btnClose"));
    // Enter presses this button from the start, and the dialog then ends as accepted.
    close->setDefault(true);
    connect(close, &QPushButton::clicked, this, &QDialog::accept);

    auto *text = new QVBoxLayout;
    text->addWidget(name);
    text->addWidget(version);
    text->addSpacing(8);
    text->addWidget(purpose);
    text->addSpacing(4);
    text->addWidget(history);
    text->addSpacing(4);
    text->addWidget(license);
    text->addSpacing(8);
    text->addLayout(contacts);

    auto *top = new QHBoxLayout;
    top->addWidget(picture);
    top->addSpacing(12);
    // The stretch factor gives extra width to the text, while the picture keeps its own.
    top->addLayout(text, 1);

    auto *buttons = new QHBoxLayout;
    // The stretch before the button pushes it to the right edge.
    buttons->addStretch(1);
    buttons->addWidget(close);

    auto *layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addLayout(buttons);

    // A fixed-size dialog, as large as its texts need.
    purpose->setMinimumWidth(340);
    // Word-wrapped labels have no natural width of their own, so the three long texts share one
    // minimum; without it the layout could settle on a different, narrower shape.
    history->setMinimumWidth(340);
    license->setMinimumWidth(340);
    // The layout now dictates the dialog's size, so the user cannot resize it, and a longer text
    // makes the window taller.
    layout->setSizeConstraint(QLayout::SetFixedSize);
}

// Centred on the screen, not on the main window.
void TAbout::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // Without a screen the dialog stays where the base class put it.
    if (const QScreen *s = screen()) {
        // The frame includes the title bar and borders, and move() also positions the frame, so
        // the whole window is centred. With an available area of 1920 by 1040 at (0, 0) and a
        // frame of 500 by 400, the centre is (959, 519) and the window goes to (710, 320).
        QRect frame = frameGeometry();
        frame.moveCenter(s->availableGeometry().center());
        move(frame.topLeft());
    }
}
