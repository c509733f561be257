#pragma once
// Small controls of the converter window: a titled group of radio buttons with
// an item index, and a folder field with a folder-picking button.
#include <QGroupBox>
#include <QLineEdit>
#include <QStringList>

class QAction;
class QButtonGroup;

namespace supconv {

class RadioGroup : public QGroupBox {
    Q_OBJECT
public:
    RadioGroup(const QString &title, const QStringList &items, int columns, QWidget *parent = nullptr);

    int count() const;
    // -1 when no item is chosen.
    int itemIndex() const;
    // Values below -1 give -1 (no item), values past the last item give the last item.
    void setItemIndex(int index);

Q_SIGNALS:
    // An item was chosen, by the user or by setItemIndex().
    void itemChosen(int index);

private:
    QButtonGroup *buttons_;
};

class FolderEdit : public QLineEdit {
    Q_OBJECT
public:
    explicit FolderEdit(QWidget *parent = nullptr);

    // The folder the picker opens in: the one set, or the user's home folder.
    QString startFolder() const;
    void setStartFolder(const QString &folder) { startFolder_ = folder; }
    QAction *browseAction() const { return browse_; }

private:
    void pickFolder();

    QString startFolder_;
    QAction *browse_;
};

} // namespace supconv
