// The three predicate lists that criteria rows offer, in the order whose
// indexes the search dialogs turn into filters.
#pragma once

#include <QStringList>

#include "core/lib/linguist.h"

namespace searchpredicates {

constexpr int ComparisonCount = 4;
constexpr int ContentCount = 1;
constexpr int DateCount = 6;

// Equal, not equal, like, not like.
inline QStringList Comparison()
{
    return {Linguist::tr("Equal"), Linguist::tr("NotEqual"), Linguist::tr("Like"), Linguist::tr("NotLike")};
}

inline QStringList Content()
{
    return {Linguist::tr("Contains")};
}

inline QStringList Date()
{
    return {Linguist::tr("Equal"),       Linguist::tr("NotEqual"),        Linguist::tr("LessThan"),
            Linguist::tr("GreaterThan"), Linguist::tr("LessThanOrEqual"), Linguist::tr("GreaterThanOrEqual")};
}

} // namespace searchpredicates
