#pragma once
// What the main window offers to run the copy commands: the items of the menu
// "&Сервис" and the buttons on the pages. The window creates them from these
// tables; each runs its command on the record at once.
#include "document/catalogue.h"
#include "transfer/copycommands.h"

#include <span>

struct CopyMenuItem {
    const char *name;    // objectName of the menu item
    const char *caption;
    CopyCommand command;
};
// The copy items of "&Сервис", in menu order.
std::span<const CopyMenuItem> CopyMenuItems();

struct CopyButton {
    FormPage page;
    const char *name;    // objectName; the page arrangements place the button by it
    const char *caption;
    const char *hint;    // tool tip; nullptr for none
    CopyCommand command;
};
// The copy buttons of the pages.
std::span<const CopyButton> CopyButtons();

// What a copy command did, for the status line: "Скопировано из Диплома в
// Приложения: изменено 12 полей." (`changed` items changed; 0: nothing to change).
QString CopyCommandSummary(CopyCommand command, int changed);
