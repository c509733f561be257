#pragma once
// A grade box: a text line that also offers the grade list in a drop-down.
//
// Picking an entry puts its text into the box; any other text may be typed. The
// drop-down shows every entry at once (it scrolls only when the list is taller
// than the screen). It opens with the arrow at the right end, with Alt+Down or
// F4, and is created only when it opens, so a grid of many boxes is cheap;
// Escape closes it.
//
// Typing offers the entries that contain the typed text ("отл" offers
// "5 (отлично)" and "отлично"); Enter or Tab takes the one highlighted, or the
// first one, unless the text typed is an entry itself. Escape closes the offer
// and keeps the text as typed.
#include <QLineEdit>
#include <QStringList>

class QListWidget;

namespace pages {

// Marks a cell of a grid as having a problem of kind `kind` ("overflow",
// "unknownGrade"): a tinted background and the problem in its tip. An empty
// `problem` takes that mark away; the cell's other marks stay.
void SetCellProblem(QLineEdit *cell, const char *kind, const QString &problem);
// The problem of that kind the cell is marked with, or empty.
QString CellProblem(const QLineEdit *cell, const char *kind);

class GradeBox : public QLineEdit {
    Q_OBJECT
public:
    explicit GradeBox(QWidget *parent = nullptr);

    void setEntries(const QStringList &entries);
    const QStringList &entries() const { return entries_; }
    // The number of entries the drop-down shows at once: all of them.
    int visibleEntryCount() const { return int(entries_.size()); }

    // The entry the text equals, or -1.
    int currentIndex() const { return int(entries_.indexOf(text())); }
    // Puts entry k's text into the box; k outside the list leaves it empty.
    void setCurrentIndex(int k);

    void showEntries();
    // The rule of leaving the box: the list's spelling of the grade, or the mark.
    void settleGrade();
    // The open drop-down, or nullptr.
    QListWidget *entryList() const { return list_; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    void pick(int k);
    void closeEntries();
    // The completer is made when the box first takes the focus.
    void ensureCompleter();
    QRect arrowRect() const;

    QStringList entries_;
    QListWidget *list_ = nullptr;
};

} // namespace pages
