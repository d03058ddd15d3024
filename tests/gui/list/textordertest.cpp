// The batch order of texts must be the order a sorted list widget gives them:
// under the C collation by UTF-16 code units (the shortcut through the shared
// beginning and packed units must never decide differently), under a
// locale's collation as its collator says, equal texts in their given order.
#include <QCollator>
#include <QLocale>
#include <QString>
#include <QStringList>

#include <algorithm>
#include <numeric>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "gui/list/textorder.h"

namespace {

std::vector<QStringView> views(const QStringList &texts)
{
    return {texts.cbegin(), texts.cend()};
}

// One comparison at a time with the collator the list widget's sort uses.
std::vector<std::size_t> collatorOrder(const QStringList &texts, const QLocale &collation)
{
    std::vector<std::size_t> order(static_cast<std::size_t>(texts.size()));
    std::iota(order.begin(), order.end(), std::size_t{0});
    const QCollator collator(collation);
    std::stable_sort(order.begin(), order.end(), [&](std::size_t left, std::size_t right) {
        return collator.compare(texts[static_cast<qsizetype>(left)], texts[static_cast<qsizetype>(right)]) <
               0;
    });
    return order;
}

QString units(std::initializer_list<char16_t> codeUnits)
{
    return QString(reinterpret_cast<const QChar *>(codeUnits.begin()),
                   static_cast<qsizetype>(codeUnits.size()));
}

QStringList numbered(const QString &prefix, int count)
{
    QStringList texts;
    for (int i = 0; i < count; ++i)
        texts << prefix + QString::number((i * 7919) % count + 100000);
    return texts;
}

} // namespace

TEST(TextOrderTest, CodeUnitOrderUnderTheCCollation)
{
    const struct
    {
        const char *name;
        QStringList texts;
    } cases[] = {
        {"none", {}},
        {"one", {"only"}},
        {"case before accents", {"b", "B", "a", "", "A", "é", "e"}},
        {"beginnings of one another", {"abcdefgh", "abc", "", "abcdefg", "ab", "abcde", "abcd", "abcdefghi"}},
        {"shared beginning longer than the packed units", numbered("Document ", 500)},
        {"shared beginning, then short and long",
         {"Minutes 2026", "Minutes 2026-01", "Minutes 202", "Minutes 2026"}},
        {"NUL units against the end of a text",
         {units({u'a', 0}), "a", units({u'a', 0, u'b'}), units({u'a', 1}), units({u'a', 0, 0})}},
        {"surrogates below the private use area",
         {units({0xFFFD}), units({0xD83D, 0xDE00}), units({0xE000}), "z", units({0xD83D, 0xDE01})}},
        {"ties keep their places", {"same", "other", "same", "Same", "other", "same"}},
        {"all equal", {"x", "x", "x", "x", "x"}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(textorder::StableOrder(views(c.texts), QLocale::c()), collatorOrder(c.texts, QLocale::c()));
    }
    // The reference itself: code units, capitals first, ties in place.
    const QStringList mixed{"b", "B", "a", "", "A", "b"};
    EXPECT_EQ(textorder::StableOrder(views(mixed), QLocale::c()),
              (std::vector<std::size_t>{3, 4, 1, 2, 0, 5}));
}

TEST(TextOrderTest, CollatedOrderUnderALocale)
{
    const QLocale english(QLocale::English, QLocale::UnitedStates);
    // Small batches sort on the calling thread, large ones on two: both keep
    // ties in their given order.
    QStringList large;
    const char *const names[] = {"beta", "Beta", "alpha", "Älpha", "item 10", "item 9", "", "zulu", "Zulu"};
    for (int i = 0; i < 9000; ++i)
        large << QString::fromUtf8(names[i % 9]) + QString::number(i % 7);
    const QStringList small = large.mid(0, 40);
    const QStringList *const batches[] = {&small, &large};
    for (const QStringList *texts : batches) {
        SCOPED_TRACE(texts->size());
        EXPECT_EQ(textorder::StableOrder(views(*texts), english), collatorOrder(*texts, english));
    }
    const QStringList words{"b", "B", "a", "A", "é", "e"};
    const std::vector<std::size_t> order = textorder::StableOrder(views(words), english);
    QStringList sorted;
    for (const std::size_t index : order)
        sorted << words[static_cast<qsizetype>(index)];
    EXPECT_EQ(sorted, (QStringList{"a", "A", "b", "B", "e", "é"}));
}
