#pragma once
// What the list windows work on: the main window's record and settings, the
// program folder, today's date and the dialogs that talk to the user.
#include <QDate>
#include <QString>

class ListDialogs;
class Record;
struct Settings;

struct ListWindowContext {
    Record *record = nullptr;
    Settings *settings = nullptr;
    ListDialogs *dialogs = nullptr;
    QString programDir;
    QDate today; // birth dates with two-digit years fall in its century
};
