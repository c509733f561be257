#pragma once
// The converter's window: shows the settings read at start, takes the folders
// and the source version, and runs the folder walk.
#include "converter/supsettings.h"
#include "converter/walk.h"

#include <QWidget>

#include <functional>

class QCheckBox;
class QComboBox;
class QLabel;
class QPushButton;

namespace supconv {
class FolderEdit;
class RadioGroup;

// The message boxes the window shows; replaceable so the window can be driven
// without anyone to answer them.
struct Prompts {
    std::function<void(QWidget *parent, const QString &text)> information;
    std::function<bool(QWidget *parent, const QString &text)> question; // true for "Да"
    std::function<void(QWidget *parent, const QString &text)> error;

    static Prompts messageBoxes();
};
} // namespace supconv

class TSupConvForm : public QWidget {
    Q_OBJECT
public:
    // `startFolder` is the input folder proposed at start (the program's folder when
    // it runs from its build folder); empty: none, the pickers open in the user's
    // home folder (an installed program's folder holds no data files).
    TSupConvForm(const QString &startFolder, const supconv::ConverterSettings &settings, QWidget *parent = nullptr);

    void setPrompts(const supconv::Prompts &prompts) { prompts_ = prompts; }
    const supconv::ConversionResult &lastResult() const { return lastResult_; }
    bool isConverting() const { return converting_; }

    // "Конвертировать".
    void sbtCopyToSupListsClick();

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    void deSupFileDirectoryInChange(const QString &text);
    void showProgress(int filesDone, bool repaintNow);

    supconv::ConverterSettings settings_;
    supconv::Prompts prompts_;
    supconv::ConversionResult lastResult_;
    bool converting_ = false;

    supconv::RadioGroup *rgSuplentVersion_;
    supconv::RadioGroup *rgSaveStyle_;
    supconv::RadioGroup *SetRGoxSup_;
    supconv::FolderEdit *deSupFileDirectoryIn_;
    supconv::FolderEdit *deSupFileDirectoryOut_;
    QCheckBox *cbRecursive_;
    QComboBox *cbSupVersion_;
    QPushButton *sbtCopyToSupLists_;
    QLabel *lbProgress_;
};
