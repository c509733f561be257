#pragma once
// A titled group of radio buttons with one chosen item, laid out in columns.
#include <QGroupBox>
#include <QStringList>

class QButtonGroup;
class QGridLayout;

class RadioGroup : public QGroupBox {
    Q_OBJECT
public:
    RadioGroup(const QString &title, const QStringList &items, QWidget *parent = nullptr);

    int itemIndex() const { return index_; }
    // Chooses an item (-1 for none); emits itemIndexChanged when the choice changes.
    void setItemIndex(int index);
    int count() const;

    int columns() const { return columns_; }
    void setColumns(int columns);

    // The button of an item, for tests and keyboard order.
    QWidget *button(int index) const;

Q_SIGNALS:
    // The choice changed, by a click or by setItemIndex.
    void itemIndexChanged(int index);
    // The user chose an item (a click, or the arrow keys), after itemIndexChanged.
    void itemChosen(int index);

private:
    void relayout();

    QButtonGroup *buttons_;
    QGridLayout *grid_;
    int index_ = -1;
    int columns_ = 1;
};
