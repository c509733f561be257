#pragma once
// The tab row of a QTabWidget in as many lines as its captions need at a given
// width, as on a multi-line page control: the line with the current tab stands
// next to the page, the others above it in their order. It takes the place of
// the tab widget's own bar, which keeps everything else (the pages, Ctrl+Tab).
#include <QList>
#include <QRect>
#include <QWidget>

class QTabWidget;

class TabRows : public QWidget {
    Q_OBJECT
public:
    explicit TabRows(QTabWidget *tabs, QWidget *parent = nullptr);

    // Lays the tabs out for this width; the height follows from the lines needed.
    void setRowWidth(int width);
    int rowCount() const { return int(m_rows.size()); }
    // Where tab `index` is drawn, in this widget.
    QRect tabRect(int index) const;
    // The tab under a point, or -1.
    int tabAt(const QPoint &point) const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    QSize tabSize(int index) const;
    void relayout();

    QTabWidget *m_tabs;
    int m_width = 0;
    int m_tabHeight = 0;
    QList<QList<int>> m_rows;   // tab indexes per line, top line first as laid out
    QList<QRect> m_rects;       // per tab
};
