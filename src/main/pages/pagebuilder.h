#pragma once
// The one builder that lays a page out from its arrangement (arrangement.h).
#include "main/pages/arrangement.h"

#include <QHash>
#include <QList>
#include <QString>

#include <functional>
#include <utility>
#include <vector>

class QLabel;
class QWidget;

namespace pages {

struct PageWidgets {
    QWidget *content = nullptr;           // the page's widget inside its scroll area
    QHash<QString, QWidget *> byName;     // every widget of the page by its table name
    // Filled by BuildPage for the arrangement in force:
    std::vector<std::pair<QWidget *, Cond>> conditional;
    QList<QWidget *> focusOrder;          // reading order; the page's keyboard order
};

// Lays the page out by `arrangement`. Captions it names are created on first
// use (and kept for later arrangements); their texts and looks are set as the
// arrangement says. Every widget of the page it does not name is hidden; no
// widget's content is touched. Ends with ApplyConditions and the keyboard order.
void BuildPage(PageWidgets &page, const Arrangement &arrangement, const std::function<bool(Cond)> &holds);

// Shows each conditional widget of the arrangement in force exactly while its
// condition holds.
void ApplyConditions(const PageWidgets &page, const std::function<bool(Cond)> &holds);

} // namespace pages
