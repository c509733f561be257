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
    // Where the windows' file dialogs start (the user's home for an installed
    // program); empty: the program folder.
    QString startFolder;
    // The folder of the user's own files (the one that keeps "Sup.ini"): a list
    // shipped with the program that cannot be written there is saved here once
    // changed. Empty: none, the shipped list is written in place.
    QString ownFilesFolder;
};
