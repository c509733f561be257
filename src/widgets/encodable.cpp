/*
 * Reduces text to what Windows-1251 can hold by two rules: one for single-line fields, one for
 * scratch areas that keep their line structure. The validator applies the field rule by rewriting
 * its input in place. The scratch editor applies the other on three routes into the text: key
 * presses, input-method commits and pasted or dropped data.
 */
#include "widgets/encodable.h"

#include "text/codepage.h"

#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QMimeData>

namespace widgets {
namespace {

// The character as a field keeps it; a null QChar drops it.
QChar fieldChar(QChar c)
{
    if (c == u'\t' || c == u'\n' || c == u'\r')
        return QLatin1Char(' ');
    if (c.unicode() < 0x20 || c.unicode() == 0x7F || !cp1251::canEncode(c))
        return QChar();
    return c;
}

} // namespace

QString FieldText(const QString &text)
{
    QString out;
    out.reserve(text.size());
    for (QChar c : text)
        if (const QChar k = fieldChar(c); !k.isNull())
            out.append(k);
    return out;
}

QValidator::State EncodableValidator::validate(QString &input, int &pos) const
{
    // Stored texts skip the filter here and in fixup, so loading a record cannot alter them.
    if (passThrough_)
        return Acceptable;
    bool clean = true;
    for (QChar c : input)
        if (fieldChar(c) != c) {
            clean = false;
            break;
        }
    if (clean)
        return Acceptable;
    // Rebuild the text and move the cursor back by what was dropped before it.
    QString out;
    out.reserve(input.size());
    int newPos = 0;
    for (int i = 0; i < input.size(); ++i) {
        const QChar k = fieldChar(input.at(i));
        if (k.isNull())
            continue;
        out.append(k);
        // Counts only kept characters before the cursor: "a☺b" with pos 2 becomes "ab" with pos 1.
        if (i < pos)
            ++newPos;
    }
    input = out;
    pos = newPos;
    // Invalid would make the line edit refuse the whole change, losing the encodable part of a
    // paste too.
    return Acceptable;
}

void EncodableValidator::fixup(QString &input) const
{
    if (!passThrough_)
        input = FieldText(input);
}

QString ScratchText(const QString &text)
{
    QString out;
    out.reserve(text.size());
    for (QChar c : text)
        if (c == u'\n' || c == u'\t' || (c.unicode() >= 0x20 && c.unicode() != 0x7F && cp1251::canEncode(c)))
            out.append(c);
        else if (c == u'\r' || c == QChar::ParagraphSeparator || c == QChar::LineSeparator)
            out.append(u'\n');
    return out;
}

void ScratchEdit::keyPressEvent(QKeyEvent *event)
{
    const QString typed = event->text();
    // Enter arrives as "\r", which ScratchText turns into "\n", so the comparison alone would keep
    // it from the base class.
    if (typed.isEmpty() || typed == ScratchText(typed) || typed == QStringLiteral("\r")) {
        QPlainTextEdit::keyPressEvent(event);
        return;
    }
    const QString kept = ScratchText(typed);
    if (kept.isEmpty()) {
        event->accept();
        return;
    }
    insertPlainText(kept);
    event->accept();
}

void ScratchEdit::inputMethodEvent(QInputMethodEvent *event)
{
    const QString commit = event->commitString();
    if (commit == ScratchText(commit)) {
        QPlainTextEdit::inputMethodEvent(event);
        return;
    }
    // Only committed text is filtered; the preedit is still being composed. The replacement range
    // is carried over so the commit replaces the same characters.
    QInputMethodEvent filtered(event->preeditString(), event->attributes());
    filtered.setCommitString(ScratchText(commit), event->replacementStart(), event->replacementLength());
    QPlainTextEdit::inputMethodEvent(&filtered);
    event->accept();
}

void ScratchEdit::insertFromMimeData(const QMimeData *source)
{
    if (source && source->hasText())
        insertPlainText(ScratchText(source->text()));
}

} // namespace widgets
