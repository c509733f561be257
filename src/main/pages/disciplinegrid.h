#pragma once
// A discipline grid on screen: a header, rows of three cells (Discipline and
// AudTime as text lines, Value as a grade box offering the grade list) and
// an "Очистить" button under each column. The keyboard goes row by row.
// "Вставить строку" (Ctrl+Ins) and "Удалить строку" (Ctrl+Del), from the keys or
// a cell's context menu, ask the page to move the rows.
#include "document/catalogue.h"

#include <QStringList>
#include <QWidget>

#include <vector>

class QAction;
class QLabel;
class QLineEdit;
class QPushButton;
class QValidator;

namespace pages {

class GradeBox;

// The heading of a grid column: "Наименование дисциплины", …, on one line.
QString GridColumnCaption(GridColumn column);

class DisciplineGridView : public QWidget {
    Q_OBJECT
public:
    // Every cell's text goes through `validator`.
    DisciplineGridView(Grid grid, QValidator *validator, QWidget *parent = nullptr);

    Grid grid() const { return grid_; }

    // Discards every row and creates `rows` empty ones offering `grades`. Rows are
    // `pitch` pixels apart; `staggered` puts odd rows 1 pixel lower and even rows
    // 1 pixel higher (the doubled-row grid layout).
    void rebuild(int rows, const QStringList &grades, int pitch = 22, bool staggered = false);

    int rows() const { return int(rows_.size()); }
    // Cells of rows 1..rows(); nullptr outside.
    QWidget *cell(int row, GridColumn column) const;
    QLineEdit *textCell(int row, GridColumn column) const; // every column; Value is a GradeBox
    GradeBox *valueCell(int row) const;

    // The row of a cell widget (1-based), or 0.
    int rowOf(const QWidget *cell) const;
    // The context-menu commands on the rows ("Вставить строку", "Удалить строку").
    QAction *insertRowAction() const { return insertRow_; }
    QAction *deleteRowAction() const { return deleteRow_; }

    // Widgets in keyboard order: every row's three cells, then the buttons.
    QList<QWidget *> focusChain() const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

Q_SIGNALS:
    // Emitted after the rows were created again (the page binds the new cells).
    void rebuilt();
    // An "Очистить" button was clicked; the page empties the column in the record.
    void clearRequested(GridColumn column);
    // "Вставить строку" / "Удалить строку" at a row; the page moves the rows.
    void insertRowRequested(int row);
    void deleteRowRequested(int row);

protected:
    void resizeEvent(QResizeEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    struct RowWidgets {
        QLabel *number;
        QLineEdit *discipline;
        QLineEdit *audTime;
        GradeBox *value;
    };
    void place();
    void showCellMenu(QLineEdit *cell, const QPoint &at);
    // The row of the cell with the keyboard focus, or 0.
    int focusedRow() const;
    int rowTop(int index) const; // 0-based row index

    Grid grid_;
    QValidator *validator_;
    std::vector<RowWidgets> rows_;
    QLabel *header_[GridColumnCount];
    QPushButton *clear_[GridColumnCount];
    QAction *insertRow_;
    QAction *deleteRow_;
    int menuRow_ = 0; // the row a context menu was opened on
    int pitch_ = 22;
    bool staggered_ = false;
};

} // namespace pages
