#include "gui/list/textorder.h"

#include <QCollator>
#include <QThread>

#include <algorithm>
#include <iterator>
#include <numeric>
#include <thread>

namespace textorder {

namespace {

// Under the C collation texts compare by their UTF-16 code units. Listed
// names often share a long beginning (numbered or dated names), which every
// comparison would walk again: the beginning the whole batch shares is
// skipped, and the next four code units, packed into one number, settle most
// comparisons without reading the texts.
constexpr qsizetype PackedUnits = 4;
// From this many texts a collated sort runs on two threads.
constexpr std::size_t ParallelFrom = 4096;

struct Keyed
{
    quint64 key;
    std::size_t index;
};

qsizetype SharedBeginning(const std::vector<QStringView> &texts)
{
    if (texts.empty())
        return 0;
    const QStringView first = texts.front();
    qsizetype length = first.size();
    for (const QStringView text : texts) {
        length = std::min(length, text.size());
        qsizetype same = 0;
        while (same < length && text[same] == first[same])
            ++same;
        length = same;
        if (length == 0)
            break;
    }
    return length;
}

// A text that ends within the packed units reads as 0 past its end, so that
// it packs no higher than any text it begins; where the packed numbers are
// equal, the texts themselves decide.
quint64 Pack(QStringView text, qsizetype from)
{
    quint64 key = 0;
    for (qsizetype unit = from; unit < from + PackedUnits; ++unit)
        key = (key << 16) | (unit < text.size() ? text[unit].unicode() : 0u);
    return key;
}

std::vector<std::size_t> CodeUnitOrder(const std::vector<QStringView> &texts)
{
    const qsizetype skip = SharedBeginning(texts);
    std::vector<Keyed> keyed(texts.size());
    for (std::size_t i = 0; i < texts.size(); ++i)
        keyed[i] = {Pack(texts[i], skip), i};
    std::stable_sort(keyed.begin(), keyed.end(), [&texts, skip](const Keyed &left, const Keyed &right) {
        if (left.key != right.key)
            return left.key < right.key;
        return texts[left.index].sliced(skip).compare(texts[right.index].sliced(skip)) < 0;
    });
    std::vector<std::size_t> order(texts.size());
    for (std::size_t i = 0; i < keyed.size(); ++i)
        order[i] = keyed[i].index;
    return order;
}

} // namespace

std::vector<std::size_t> StableOrder(const std::vector<QStringView> &texts, const QLocale &collation)
{
    if (collation.language() == QLocale::C)
        return CodeUnitOrder(texts);
    std::vector<std::size_t> order(texts.size());
    std::iota(order.begin(), order.end(), std::size_t{0});
    const auto sortRange = [&texts, &collation](auto first, auto last) {
        // A collator of its own for each thread: one is not safe to share.
        const QCollator collator(collation);
        std::stable_sort(first, last, [&texts, &collator](std::size_t left, std::size_t right) {
            return collator.compare(texts[left], texts[right]) < 0;
        });
    };
    if (texts.size() < ParallelFrom || QThread::idealThreadCount() < 2) {
        sortRange(order.begin(), order.end());
        return order;
    }
    // A locale's collation costs several times the plain comparison: a large
    // batch is sorted in two halves at once, then merged, equal texts of the
    // first half first, so that the order stays stable.
    const auto middle = order.begin() + static_cast<std::ptrdiff_t>(order.size() / 2);
    std::thread secondHalf([&] { sortRange(middle, order.end()); });
    sortRange(order.begin(), middle);
    secondHalf.join();
    const QCollator collator(collation);
    std::inplace_merge(order.begin(), middle, order.end(),
                       [&texts, &collator](std::size_t left, std::size_t right) {
                           return collator.compare(texts[left], texts[right]) < 0;
                       });
    return order;
}

} // namespace textorder
