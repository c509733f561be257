#pragma once
// The About window: what the program is for, its version, licence and the maker's addresses.
#include <QDialog>

class TAbout : public QDialog {
    Q_OBJECT
public:
    explicit TAbout(QWidget *parent = nullptr);

protected:
    void showEvent(QShowEvent *event) override;
};
