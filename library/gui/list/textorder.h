// The order in which a sorted list widget shows texts, worked out for a whole
// batch at once, so that a large listing goes into its pane already in order.
// Used by the pickers.
#pragma once

#include <QLocale>
#include <QStringView>

#include <cstddef>
#include <vector>

namespace textorder {

// The positions of `texts` in ascending order under `collation`, equal texts
// in their given order: with the system's collation, the order a list
// widget's own sort gives items with these texts.
std::vector<std::size_t> StableOrder(const std::vector<QStringView> &texts,
                                     const QLocale &collation = QLocale::system().collation());

} // namespace textorder
