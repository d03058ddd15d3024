#include "gui/text/outsidehtml.h"

#include <QByteArray>
#include <QHash>
#include <QLatin1String>
#include <QSet>

#include <algorithm>
#include <array>
#include <initializer_list>
#include <vector>

#include "gui/text/htmlbody.h"

namespace {

// Each open element of the text counts towards the bound of its kind; an
// element that would pass it is left out with all it holds, and only its text
// stays. The layout of a table nested in a table's cell doubles its cost per
// level (12 levels take 0.19 s, 16 levels 1.5 s): 8 levels cost about 12 ms
// and still leave room for any table a person builds. Lists, blocks and
// inline elements cost the layout and Qt's parser a walk over their ancestors
// each, so that their cost grows with the square of their depth; 16 lists
// and 32 blocks or inline elements deep is more than any written text needs,
// and keeps that walk short.
//
// Depth alone does not bound the cost. All a table holds is laid out again
// for each table it is in (100 KB of text takes 44 ms flat, 0.74 s four
// tables deep, 2.9 s six deep), so a first pass measures what each table
// holds, and a table is kept only while the text's whole cost, each
// character counted once per table around it, stays within twice its length
// and a page: its layout then takes about what a flat text of its size
// takes, and at most twice. A table costs besides what it holds about what
// 256 characters of flat text do (0.12 ms), counted alike. Tables past the
// cost are kept as their text, broken into lines no shorter than a flat
// text's, since the layout's cost follows its lines too.
enum class Kind
{
    Table,
    TablePart,
    List,
    Block,
    Inline
};

struct Bound
{
    Kind kind;
    int depth;
};

constexpr std::array<Bound, 4> Bounds{{
    {Kind::Table, 8},
    {Kind::List, 16},
    {Kind::Block, 32},
    {Kind::Inline, 32},
}};
// What a text may cost the layout, in characters laid out: twice its length,
// and a page more, below which any text lays out in a millisecond or two.
constexpr qint64 CostFloor = 2048;
constexpr qint64 TableCost = 256;
constexpr qsizetype LineLength = 80;

struct Element
{
    QString name;
    Kind kind;
    // Where the tag that opened it starts (the cell's or row's tag for a
    // table made up for it).
    qsizetype start;
};

// Where each table of the text starts, and how many characters it holds.
using TableSizes = QHash<qsizetype, qsizetype>;

bool isOneOf(const QString &name, std::initializer_list<const char *> names)
{
    return std::any_of(names.begin(), names.end(),
                       [&name](const char *candidate) { return name == QLatin1String(candidate); });
}

Kind kindOf(const QString &name)
{
    if (name == QLatin1String("table"))
        return Kind::Table;
    if (isOneOf(name, {"tr", "td", "th", "thead", "tbody", "tfoot", "caption"}))
        return Kind::TablePart;
    if (isOneOf(name, {"ul", "ol", "dl"}))
        return Kind::List;
    if (isOneOf(name, {"html", "head", "body", "p", "div", "blockquote", "center", "pre", "li", "dd", "dt",
                       "h1", "h2", "h3", "h4", "h5", "h6", "address"}))
        return Kind::Block;
    return Kind::Inline;
}

// Elements that hold nothing: the parser closes them at once.
bool isEmptyElement(const QString &name)
{
    return isOneOf(name, {"img", "br", "hr"});
}

// A dropped tag that ended a line or a cell leaves a break or a space, so
// the words on either side of it stay apart.
bool breaksLine(const QString &name)
{
    return isOneOf(name, {"p",  "div", "tr", "li", "dd",    "dt", "blockquote", "pre", "h1",     "h2",
                          "h3", "h4",  "h5", "h6", "table", "ul", "ol",         "dl",  "center", "address"});
}

// The scanner reads tags exactly where Qt's HTML parser reads them, and keeps
// the chain of open elements as that parser builds it (where it cannot tell,
// it keeps more open, never fewer). It passes over the text once and looks
// at no more than the bounded chain per tag.
class Gate
{
public:
    // With `sizes` (what a first pass measured) the tables are weighed by
    // what they hold; without, the pass measures them.
    Gate(const QString &html, const TableSizes *sizes)
        : m_text(html)
        , m_length(html.size())
        , m_sizes(sizes)
        , m_cost(m_length)
    {
    }

    QString run()
    {
        while (m_pos < m_length) {
            const QChar c = m_text.at(m_pos);
            if (c != QLatin1Char('<')) {
                ++m_pos;
                continue;
            }
            tag();
        }
        setChain({});
        if (!m_changed)
            return m_text;
        copyUpTo(m_length);
        return m_out;
    }

    bool changed() const { return m_changed; }
    const TableSizes &measured() const { return m_measured; }

private:
    void tag()
    {
        const qsizetype start = m_pos;
        ++m_pos;
        eatSpace();
        if (m_pos < m_length && m_text.at(m_pos) == QLatin1Char('!')) {
            declaration(start);
            return;
        }
        if (m_pos < m_length && m_text.at(m_pos) == QLatin1Char('/')) {
            ++m_pos;
            const QString name = word().toLower().trimmed();
            skipPast(QLatin1Char('>'));
            closeTag(start, name);
            return;
        }
        const QString name = word().toLower();
        if (m_pos < m_length && m_text.at(m_pos).isSpace())
            attributes();
        bool closed = false;
        while (m_pos < m_length && m_text.at(m_pos) != QLatin1Char('>')) {
            if (m_text.at(m_pos) == QLatin1Char('/'))
                closed = true;
            ++m_pos;
        }
        if (m_pos < m_length)
            ++m_pos;
        openTag(start, name, closed);
    }

    // A comment runs to "-->" and any other declaration to the next ">".
    void declaration(qsizetype start)
    {
        ++m_pos;
        if (m_pos + 1 < m_length && m_text.at(m_pos) == QLatin1Char('-') &&
            m_text.at(m_pos + 1) == QLatin1Char('-')) {
            const qsizetype end = m_text.indexOf(QLatin1String("-->"), m_pos + 2);
            m_pos = end >= 0 ? end + 3 : m_length;
        } else {
            skipPast(QLatin1Char('>'));
        }
        if (m_flattening)
            drop(start, QString());
    }

    void openTag(qsizetype start, const QString &name, bool closed)
    {
        if (name.isEmpty())
            return;
        const bool empty = closed || isEmptyElement(name);
        if (m_flattening) {
            if (name == m_flattenedName && !empty)
                ++m_flattenedDepth;
            if (!empty)
                m_flattenedNames.insert(name);
            if (isEmptyElement(name))
                return;
            drop(start, separator(start, name));
            return;
        }

        std::vector<Element> chain = m_chain;
        const bool madeUpTable = placeInChain(chain, name, start);
        if (!empty)
            chain.push_back({name, kindOf(name), start});
        const bool table = madeUpTable || name == QLatin1String("table");
        const bool fits = withinBounds(chain);
        // A table weighs two to the power of its depth, the new one counted.
        const auto depth = std::count_if(chain.begin(), chain.end(),
                                         [](const Element &open) { return open.kind == Kind::Table; }) +
                           (name == QLatin1String("table") && empty ? 1 : 0);
        // What the table holds is laid out once more for each table it is
        // in: the new one doubles the cost of all it holds.
        const qint64 weight = table && fits ? qint64(1) << (depth - 1) : 0;
        const qint64 cost = m_sizes ? weight * (TableCost + m_sizes->value(start, m_length - start)) : 0;
        if (!fits || m_cost + cost > 2 * qint64(m_length) + CostFloor) {
            m_flattening = true;
            m_flattenedName = name;
            m_flattenedDepth = empty ? 0 : 1;
            m_flattenedNames.clear();
            drop(start, separator(start, name));
            if (m_flattenedDepth == 0)
                m_flattening = false;
            return;
        }
        m_cost += cost;
        setChain(std::move(chain));
    }

    void closeTag(qsizetype start, const QString &name)
    {
        if (m_flattening) {
            if (name == m_flattenedName) {
                drop(start, separator(start, name));
                if (--m_flattenedDepth == 0)
                    m_flattening = false;
                return;
            }
            // A close of an element outside the flattened part ends it, as
            // it would have closed everything the part held.
            if (m_flattenedNames.contains(name) || nearest(m_chain, name) < 0) {
                drop(start, separator(start, name));
                return;
            }
            m_flattening = false;
        }
        // A close of an empty element closes nothing else.
        if (name.isEmpty() || isEmptyElement(name))
            return;
        const qsizetype found = nearest(m_chain, name);
        if (found >= 0)
            setChain({m_chain.begin(), m_chain.begin() + found});
    }

    // Where Qt's parser puts a new element: a cell goes into the nearest row
    // and a row into the nearest table, each made up when there is none; a
    // paragraph or a list item does not nest in itself; the parts of tables
    // and definition lists leave what they may not stand in. True when it
    // made up a table.
    static bool placeInChain(std::vector<Element> &chain, const QString &name, qsizetype start)
    {
        bool madeUpTable = false;
        if (name == QLatin1String("td")) {
            if (nearest(chain, QStringLiteral("tr")) < 0) {
                chain.push_back({QStringLiteral("table"), Kind::Table, start});
                chain.push_back({QStringLiteral("tr"), Kind::TablePart, start});
                madeUpTable = true;
            }
        } else if (name == QLatin1String("tr")) {
            if (nearest(chain, QStringLiteral("table")) < 0) {
                chain.push_back({QStringLiteral("table"), Kind::Table, start});
                madeUpTable = true;
            }
        }
        if (!chain.empty() && chain.back().name == name && isOneOf(name, {"p", "li"}))
            chain.pop_back();
        if (isOneOf(name, {"td", "th"}))
            popTo(chain, {"tr"});
        else if (name == QLatin1String("tr"))
            popTo(chain, {"table", "thead", "tbody", "tfoot"});
        else if (isOneOf(name, {"thead", "tbody", "tfoot", "caption"}))
            popTo(chain, {"table"});
        else if (name == QLatin1String("dd"))
            popTo(chain, {"dt", "dl"});
        else if (name == QLatin1String("dt"))
            popTo(chain, {"dl"});
        else if (name == QLatin1String("body") && !chain.empty() &&
                 chain.back().name == QLatin1String("head"))
            chain.pop_back();
        return madeUpTable;
    }

    // The chain after a tag; a table that leaves it ends here.
    void setChain(std::vector<Element> chain)
    {
        std::size_t kept = 0;
        while (kept < chain.size() && kept < m_chain.size() && chain[kept].start == m_chain[kept].start &&
               chain[kept].name == m_chain[kept].name)
            ++kept;
        for (std::size_t i = kept; i < m_chain.size(); ++i)
            if (m_chain[i].kind == Kind::Table)
                m_measured.insert(m_chain[i].start, m_pos - m_chain[i].start);
        m_chain = std::move(chain);
    }

    // Leaves the nearest element of those named on top, or nothing at all.
    static void popTo(std::vector<Element> &chain, std::initializer_list<const char *> names)
    {
        while (!chain.empty() && !isOneOf(chain.back().name, names))
            chain.pop_back();
    }

    static qsizetype nearest(const std::vector<Element> &chain, const QString &name)
    {
        for (auto i = static_cast<qsizetype>(chain.size()) - 1; i >= 0; --i)
            if (chain[static_cast<std::size_t>(i)].name == name)
                return i;
        return -1;
    }

    static bool withinBounds(const std::vector<Element> &chain)
    {
        for (const Bound &bound : Bounds) {
            const auto count = std::count_if(chain.begin(), chain.end(), [&bound](const Element &open) {
                return open.kind == bound.kind;
            });
            if (count > bound.depth)
                return false;
        }
        return true;
    }

    // Qt's word: quoted, or up to a space, "<", ">", "=" or a "/>" that
    // something follows.
    QString word()
    {
        QString read;
        if (m_pos < m_length &&
            (m_text.at(m_pos) == QLatin1Char('"') || m_text.at(m_pos) == QLatin1Char('\''))) {
            const QChar quote = m_text.at(m_pos++);
            const qsizetype end = m_text.indexOf(quote, m_pos);
            const qsizetype stop = end < 0 ? m_length : end;
            read = m_text.mid(m_pos, stop - m_pos);
            m_pos = end < 0 ? m_length : end + 1;
            return read;
        }
        const qsizetype begin = m_pos;
        while (m_pos < m_length) {
            const QChar c = m_text.at(m_pos);
            if (c == QLatin1Char('>') || c == QLatin1Char('<') || c == QLatin1Char('=') || c.isSpace())
                break;
            if (c == QLatin1Char('/') && m_pos + 2 < m_length && m_text.at(m_pos + 1) == QLatin1Char('>'))
                break;
            ++m_pos;
        }
        return m_text.mid(begin, m_pos - begin);
    }

    void attributes()
    {
        while (m_pos < m_length) {
            eatSpace();
            if (m_pos >= m_length || m_text.at(m_pos) == QLatin1Char('>') ||
                m_text.at(m_pos) == QLatin1Char('/'))
                break;
            if (word().isEmpty())
                break;
            eatSpace();
            if (m_pos < m_length && m_text.at(m_pos) == QLatin1Char('=')) {
                ++m_pos;
                eatSpace();
                word();
            }
        }
    }

    void eatSpace()
    {
        while (m_pos < m_length && m_text.at(m_pos).isSpace() &&
               m_text.at(m_pos) != QChar::ParagraphSeparator)
            ++m_pos;
    }

    void skipPast(QChar c)
    {
        const qsizetype end = m_text.indexOf(c, m_pos);
        m_pos = end < 0 ? m_length : end + 1;
    }

    // What stands for a dropped tag: a break where it ended a line and a
    // line's worth of text came since the last, a space elsewhere, so that
    // words stay apart and the flattened text has no more lines than a
    // flat one.
    QString separator(qsizetype start, const QString &name)
    {
        if (!breaksLine(name) || start - m_lastBreak < LineLength)
            return QStringLiteral(" ");
        m_lastBreak = start;
        return QStringLiteral("<br />");
    }

    // The tag from `start` to the scan position is replaced by `by`.
    void drop(qsizetype start, const QString &by)
    {
        copyUpTo(start);
        m_out += by;
        m_copied = m_pos;
        m_changed = true;
    }

    void copyUpTo(qsizetype end)
    {
        if (!m_changed)
            m_out.reserve(m_length);
        m_out += QStringView(m_text).mid(m_copied, end - m_copied);
        m_copied = end;
    }

    const QString &m_text;
    const qsizetype m_length;
    qsizetype m_pos = 0;
    qsizetype m_copied = 0;
    QString m_out;
    bool m_changed = false;
    const TableSizes *m_sizes;
    TableSizes m_measured;
    qint64 m_cost;
    qsizetype m_lastBreak = 0;
    std::vector<Element> m_chain;
    bool m_flattening = false;
    QString m_flattenedName;
    int m_flattenedDepth = 0;
    QSet<QString> m_flattenedNames;
};

} // namespace

namespace outsidehtml {

AdmittedHtml AdmitBody(const std::string &body)
{
    if (static_cast<qsizetype>(body.size()) > BodyLimit)
        return Admit(QString(), -1);
    return Admit(htmlbody::Decode(body));
}

AdmittedHtml Admit(const QString &html, qsizetype limit)
{
    // UTF-8 takes at least as many bytes as UTF-16 code units, and at most
    // three per unit: only a text between the two is measured.
    const qsizetype units = html.size();
    const bool oversized =
        limit < 0 || units > limit || (units * 3 > limit && QStringView(html).toUtf8().size() > limit);
    if (oversized)
        return AdmittedHtml(QString(), false, true);
    Gate measuring(html, nullptr);
    measuring.run();
    Gate gate(html, &measuring.measured());
    QString admitted = gate.run();
    return AdmittedHtml(std::move(admitted), gate.changed(), false);
}

} // namespace outsidehtml
