// The data roles under which a criteria row of the search dialogs keeps its
// four values in the model of SearchTableView.
#pragma once

#include <Qt>

namespace SearchCriteriaRole {
enum Value : int
{
    Subject = Qt::UserRole + 1,   // int: index of the subject
    Predicate = Qt::UserRole + 2, // int: index within the subject's predicate list
    Text = Qt::UserRole + 3,      // QString, trimmed
    Date = Qt::UserRole + 4       // QDate
};
} // namespace SearchCriteriaRole
