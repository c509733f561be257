#pragma once
// Keeps typed and pasted text within what the data file's code page can hold.
// Shared by the main window's pages and the list windows.
//
// Every item is one line of Windows-1251 text. Characters the code page cannot
// hold would turn into "?" on saving, and a line break inside an item would
// split it over two lines of the data file; so fields refuse such characters
// where they are typed or pasted, keeping the rest of the input.
#include <QPlainTextEdit>
#include <QString>
#include <QValidator>

namespace widgets {

// The text as a field takes it: tab, CR and LF become spaces, other control
// characters and every character the code page cannot hold are dropped.
QString FieldText(const QString &text);

// For line edits and editable combo boxes.
class EncodableValidator : public QValidator {
    Q_OBJECT
public:
    using QValidator::QValidator;
    State validate(QString &input, int &pos) const override;
    void fixup(QString &input) const override;

    // While on, every text passes unchanged: texts put in from the record (read
    // from a file) stay exactly as they are.
    void setPassThrough(bool on) { passThrough_ = on; }

private:
    bool passThrough_ = false;
};

// The text as a scratch area takes it: line breaks and tabs stay, every
// character the code page cannot hold is dropped.
QString ScratchText(const QString &text);

// A scratch area of several lines that drops, as they are typed, pasted or
// dropped in, the characters the code page cannot hold.
class ScratchEdit : public QPlainTextEdit {
    Q_OBJECT
public:
    using QPlainTextEdit::QPlainTextEdit;

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void inputMethodEvent(QInputMethodEvent *event) override;
    void insertFromMimeData(const QMimeData *source) override;
};

} // namespace widgets
