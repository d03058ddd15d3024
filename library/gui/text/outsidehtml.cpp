#include "gui/text/outsidehtml.h"

#include <QColor>
#include <QCoreApplication>
#include <QFont>
#include <QFontMetrics>
#include <QHash>
#include <QImage>
#include <QLatin1String>
#include <QSet>

#include <algorithm>
#include <cmath>
#include <memory>
#include <optional>
#include <vector>

#include "gui/text/htmlbody.h"
#include "gui/text/letterfaces.h"
#include "gui/text/outsidehtmlbudget.h"
#include "gui/text/outsidehtmlreader.h"
#include "gui/text/outsidehtmltables.h"
#include "gui/text/outsidehtmlvalues.h"
#include "gui/text/outsidepicture.h"
#include "gui/text/textdocument.h"
#include "gui/text/unbrokenrun.h"

namespace outsidehtml::detail {

namespace {

// The UTF-8 bytes of `text`.
qint64 utf8Bytes(QStringView text)
{
    qint64 bytes = 0;
    for (const QChar unit : text) {
        const char16_t code = unit.unicode();
        bytes += code < 0x80 ? 1 : code < 0x800 ? 2 : unit.isSurrogate() ? 2 : 3;
    }
    return bytes;
}

// The direction text runs in, as far as Qt's items follow it.
enum class Flow
{
    Unset,
    LeftToRight,
    RightToLeft,
    NumberInRightToLeft
};

// What a run of letters Qt shapes and draws as one shares: its script and
// direction, the face each family that may reach it draws it in (a bit for
// each family, set where a fallback face draws it), and under small caps
// whether its letters are lower case, which Qt draws in a smaller font.
struct Item
{
    QChar::Script script = QChar::Script_Common;
    Flow flow = Flow::Unset;
    std::optional<quint32> fallbacks;
    bool lowerCase = false;
    // No face has the letter: it is drawn as a box.
    bool box = false;
};

// What a body is admitted for: to be shown, where the letters Qt lays out
// are weighed too, or for its text alone, which nothing lays out: every
// letter stays as written, and only its structure is bounded, as it is for
// showing.
enum class Purpose
{
    Showing,
    Text
};

// ---- Measurements of the first pass ----

struct TableTag
{
    QString name;
    qsizetype begin;
    qsizetype end;
    // The tag gives its text an alignment of its own; it has a style.
    bool aligned = false;
    bool styled = false;
};

struct Measured
{
    // Where each element starts, and how many characters it spans.
    QHash<qsizetype, qsizetype> extents;
    // Where each table starts, and how many rows it has.
    QHash<qsizetype, int> rows;
    // Where each table starts, and the most cells a row of it holds.
    QHash<qsizetype, int> columns;
    // Where each table starts, and the letters of its cells that hold more
    // than a line of the narrowest pane.
    QHash<qsizetype, qsizetype> longCellLetters;
    qsizetype elements = 0;
    // What the elements weigh in the cost account, style sheets aside.
    qint64 structure = 0;
    // How many elements have each name, class ("." and the class) and id
    // ("#" and the id): what a rule of a style sheet may match.
    QHash<QString, qsizetype> keys;
    // Where each element starts, and the line ends it holds (line breaks,
    // and the lines of text that keeps them); the body's line ends.
    QHash<qsizetype, qsizetype> lineEnds;
    qsizetype allLineEnds = 0;
    // What the style sheets that set white-space may reach: an element they
    // may reach is taken to wrap and keep its lines as they set it.
    SheetWraps sheetWraps;
    // A style sheet may select an element by the one before it, a style
    // element among them.
    bool sheetSelectsBySibling = false;
    // Each table, table body, row and cell opened by a tag of its own, by
    // where its tag starts: where its name ends and where the tag does; and
    // where the tag that closed it with nothing open in it starts and ends.
    QHash<qsizetype, TableTag> tableOpens;
    QHash<qsizetype, TableTag> tableCloses;
    // How many list items open in the paragraph of the item before it.
    qsizetype itemsInParagraphs = 0;
};

// The scanner reads tags exactly where Qt's HTML parser reads them, and keeps
// the chain of open elements as that parser builds it (where it cannot tell,
// it keeps more open, never fewer). It passes over the text once and looks
// at no more than the bounded chain per tag.
class Gate : private BodyReader
{
public:
    // With `measured` (what a first pass measured) the gate admits; without,
    // the pass measures.
    // With `dropsSmallCaps` the text is admitted without small caps. The
    // budget is a body's of `bytes`, of the text's own UTF-8 bytes where
    // negative.
    Gate(const QString &html, const Measured *measured, qint64 allowance = 0, bool dropsSmallCaps = false,
         Purpose purpose = Purpose::Showing, qint64 bytes = -1)
        : BodyReader(html)
        , m_sizes(measured)
        , m_cost(qint64(m_length) * TextNumerator / TextDenominator)
        , m_allowance(allowance)
        , m_bytes(bytes >= 0 ? bytes : utf8Bytes(html))
        , m_itemBudget(std::max<qint64>(m_bytes, CostFloor) / BytesPerItem)
        , m_searchBudget(std::max<qint64>(m_bytes, CostFloor) * FacesSearchedPerByte)
        , m_dropsSmallCaps(dropsSmallCaps)
        , m_purpose(purpose)
    {
    }

    QString run()
    {
        while (m_pos < m_length) {
            if (m_text.at(m_pos) == QLatin1Char('<'))
                tag();
            else
                letter();
        }
        setChain({});
        m_measured.allLineEnds = m_lineEnds;
        for (std::size_t known = 0; known < m_knownNames.size(); ++known)
            if (m_knownNames[known] > 0)
                m_measured.keys.insert(knownElementName(static_cast<int>(known)), m_knownNames[known]);
        if (!m_changed)
            return m_text;
        copyUpTo(m_length);
        return m_out;
    }

    // Past a bound the text was changed: what shows is not what was
    // written, and why, the structure first.
    AdmittedHtml::Simplified simplification() const
    {
        if (m_simplified)
            return AdmittedHtml::Simplified::Structure;
        if (m_lettersReplaced)
            return AdmittedHtml::Simplified::LettersReplaced;
        if (m_runsBroken)
            return AdmittedHtml::Simplified::RunsBroken;
        return AdmittedHtml::Simplified::No;
    }
    const Measured &measured() const { return m_measured; }
    // A list item that opens in the paragraph of the item before it closes
    // that paragraph first.
    void closeItemParagraphs() { m_closesItemParagraphs = true; }
    // Structure was flattened or left out as it went past the body's cost,
    // or (in either pass) nested past its depth.
    bool overBudget() const { return m_overBudget; }
    bool tooDeep() const { return m_tooDeep; }
    // A letter under small caps was replaced.
    bool replacedUnderSmallCaps() const { return m_replacedUnderSmallCaps; }
    // A letter no installed face has is shown.
    bool lettersNoFaceHas() const { return m_lettersNoFaceHas; }

private:
    bool admitting() const { return m_sizes != nullptr; }

    // ---- Text ----

    // One letter, or the entity that stands for it.
    void letter()
    {
        const qsizetype begin = m_pos;
        const char32_t read = m_text.at(m_pos) == QLatin1Char('&') ? entity() : codePoint();
        if (!m_chain.empty() && m_chain.back().hidden)
            return;
        // Only the first letter after a tag may be the first an item holds.
        if (!m_letterAfterTag && readsItems() && !isCollapsibleSpace(read)) {
            m_letterAfterTag = true;
            readItemOpening(unreadItem(), Opens::WithText);
        }
        // Qt starts a block at a paragraph separator wherever it stands, and
        // at a line end where text keeps its lines.
        const bool lineBlock = read == QChar::ParagraphSeparator ||
                               (read == U'\n' && !m_chain.empty() && m_chain.back().linesAreBlocks);
        if (!admitting()) {
            m_lineEnds += lineBlock ? 1 : 0;
            ++m_letters;
            return;
        }
        if (lineBlock) {
            newLineBlock(begin);
            return;
        }
        // Read for its text alone, a letter costs Qt's parser what a letter
        // of a flat body does, whatever its script or face.
        if (m_purpose == Purpose::Text)
            return;
        const bool mark = isMark(read);
        if (mark && ++m_marks > MarkBound) {
            cut(begin, m_pos, QString());
            return;
        }
        if (!mark)
            m_marks = 0;
        // A letter that would begin one item too many shows as the
        // replacement character, which goes on in the item before it.
        const Item item = itemOf(read, mark);
        const bool startsItem = beginsItem(item);
        // Qt pays for an item that begins between two letters, and for a
        // change of script or direction wherever it falls; a change of face
        // alone that begins or ends at white space costs no more than a
        // letter does. Under small caps it shapes each run of one case apart
        // in a font of its own, white space included: lower-case words alone
        // take two to five times a flat body. A zero-width space parts
        // words as a space does (Khmer, Lao and Myanmar writers part every
        // word with one): a change of face at it costs what one at a space
        // does.
        const bool space = QChar::isSpace(read) || read == ZeroWidthSpace;
        const bool caseChanges = startsItem && m_item && item.lowerCase != m_item->lowerCase;
        const bool paid =
            startsItem && ((!space && !m_afterSpace) || caseChanges || changesScriptOrFlow(item));
        m_afterSpace = space;
        // A change of face, case or direction costs more, and so does an
        // item where no line may end in text that wraps, which costs Qt's
        // line breaking more besides: each weighs more. Text that keeps its
        // lines is laid out a line at a time, whatever its items.
        const Wrap wrap = m_chain.empty() ? Wrap::Normal : m_chain.back().wrap;
        int weight = 1;
        if (paid && (changesFace(item) || item.flow != m_item->flow))
            weight *= CostlierItemWeight;
        if (paid && wrap == Wrap::Normal && m_run.items() >= UnbrokenItems &&
            m_run.resolvedItems() >= UnbrokenItems)
            weight *= CostlierItemWeight;
        const qint64 searched = facesSearched(item);
        const bool replaced = (paid && m_items + weight > m_itemBudget) ||
                              (searched > 0 && m_searched + searched > m_searchBudget);
        const char32_t shown = replaced ? char32_t(QChar::ReplacementCharacter) : read;
        if (replaced) {
            // It goes on in the item before it, or once begins the last,
            // in the face that shows the replacement character.
            m_lettersReplaced = true;
            m_replacedUnderSmallCaps =
                m_replacedUnderSmallCaps || (!m_chain.empty() && m_chain.back().smallCaps);
            m_item = itemOf(shown, false);
        } else {
            m_item = item;
            if (paid) {
                m_items += weight;
                m_cost += weight * ScriptRunWeight;
            }
            m_searched += searched;
            noteFaces(item);
        }
        const bool keepsSpace = m_editorText || (!m_chain.empty() && m_chain.back().keepsSpace);
        // Qt's parser reads white space as one space where text wraps and
        // does not keep its space, and a line end that keeps no line as a
        // space; where text does not wrap no line ends at any of it.
        if (wrap == Wrap::Normal && isCollapsibleSpace(shown))
            m_run.addSpace(!keepsSpace);
        else
            m_run.add(shown, wrap != Wrap::Normal, startsItem && !replaced);
        // A mark stays with its letter: a run is cut before a letter only,
        // and only where Qt's own rules find no break in it, after as many
        // letters or items as a run holds.
        const bool cuts = !mark && ((m_run.letters() > RunBound && m_run.resolvedLetters() > RunBound) ||
                                    (m_run.items() > RunItemBound && m_run.resolvedItems() > RunItemBound));
        if (cuts) {
            // The run goes on in another block of the same format, which Qt
            // lays out apart.
            m_cost += weightOf(Made::Block);
            startBlock();
            rewrite(begin, begin, QString(QChar(QChar::ParagraphSeparator)));
            m_runsBroken = true;
            m_run.end();
            m_run.add(shown, wrap != Wrap::Normal);
            m_item = itemOf(shown, mark);
            m_afterSpace = space;
            if (!replaced)
                noteFaces(*m_item);
        }
        if (replaced)
            rewrite(begin, m_pos, QString(QChar(QChar::ReplacementCharacter)));
    }

    // Qt shapes a block in items, each a run of one script in one
    // direction: letters common to scripts, and marks, go on in the script
    // before them (its script itemizer), and numbers after right-to-left
    // text run at a level of their own (its bidirectional algorithm).
    // Neither script nor direction is set by a letter that does not set it,
    // but for what follows a number in right-to-left text.
    Item itemOf(char32_t letter, bool mark) const
    {
        Item item = m_item.value_or(Item{});
        const QChar::Script script = scriptOf(letter);
        if (!mark && script != QChar::Script_Common && script != QChar::Script_Inherited)
            item.script = script;
        switch (QChar::direction(letter)) {
        case QChar::DirL:
            item.flow = Flow::LeftToRight;
            break;
        case QChar::DirR:
        case QChar::DirAL:
            item.flow = Flow::RightToLeft;
            break;
        case QChar::DirEN:
        case QChar::DirAN:
            if (item.flow == Flow::RightToLeft)
                item.flow = Flow::NumberInRightToLeft;
            break;
        case QChar::DirNSM:
        case QChar::DirBN:
            break;
        case QChar::DirCS:
        case QChar::DirES:
        case QChar::DirET:
            // A separator between two digits (a decimal point, a thousands
            // comma, the colon of a time) and a sign after digits are the
            // number's own, as the bidirectional algorithm reads them.
            if (item.flow == Flow::NumberInRightToLeft &&
                (QChar::direction(letter) == QChar::DirET || digitFollows()))
                break;
            [[fallthrough]];
        default:
            // Whatever stands between numbers in right-to-left text runs
            // right to left, as the numbers count as such for it.
            if (item.flow == Flow::NumberInRightToLeft)
                item.flow = Flow::RightToLeft;
            break;
        }
        // Qt draws a letter in the first face of the font that has it: a
        // letter the font's own face lacks goes on in a fallback face, each
        // change of face a glyph run that Qt shapes and prints apart. So are
        // marks and format characters, whatever the letter before them: after
        // a letter of a fallback face, a mark or a joiner of the font's own
        // face is a glyph run of its own. Under small caps Qt draws lower-case
        // letters in a smaller font, an item of their own. A face is asked
        // for the letter Qt draws: the capital of a lower-case letter under
        // small caps, each letter in the case a text-transform shows.
        item.box = false;
        item.lowerCase = !m_chain.empty() && m_chain.back().smallCaps && QChar::isLower(letter);
        const CaseShown shown = item.lowerCase    ? CaseShown::Upper
                                : m_chain.empty() ? CaseShown::AsWritten
                                                  : m_chain.back().caseShown;
        if (letter != QChar::LineSeparator)
            item.fallbacks = fallbacksOf(drawnCase(letter, shown), item.box);
        return item;
    }

    // The letter after the one just read is a digit, where it is written
    // as one.
    bool digitFollows() const
    {
        if (m_pos >= m_length)
            return false;
        const QChar::Direction next = m_text.at(m_pos).direction();
        return next == QChar::DirEN || next == QChar::DirAN;
    }

    // For each family that may reach the text, whether a fallback face
    // draws `letter`, as Qt finds it: the family's own face first, then the
    // fallbacks Qt takes for the letter's script. A letter no face has is
    // drawn as a box in the family's own face, and a format character no
    // face has as nothing, yet Qt searches every face for either: both are
    // paid as boxes.
    quint32 fallbacksOf(char32_t letter, bool &box) const
    {
        static const QString clientFont;
        static const QStringList noSheet;
        const Element *element = m_chain.empty() ? nullptr : &m_chain.back();
        const QString &family = element ? element->family : clientFont;
        const QStringList &sheetFamilies = element ? element->sheetFamilies : noSheet;
        if (m_reached.empty() || family != m_reachedFamily || sheetFamilies != m_reachedSheetFamilies) {
            m_reachedFamily = family;
            m_reachedSheetFamilies = sheetFamilies;
            // Each member of a family list is a face of its own, which Qt
            // takes for the letters the members before it lack.
            m_reached.clear();
            const auto reach = [this](const QString &named, bool bySheet) {
                const QStringList members = familyList(named);
                if (members.isEmpty() && m_reached.empty())
                    m_reached.push_back(&facesOf(QString()));
                for (const QString &member : members)
                    if (m_reached.size() < std::size_t(FamilyBound) &&
                        (!bySheet || followsSheetFamily(member)))
                        m_reached.push_back(&facesOf(member));
            };
            reach(family, false);
            for (const QString &named : sheetFamilies)
                reach(named, true);
        }
        quint32 fallbacks = 0;
        for (std::size_t at = 0; at < m_reached.size(); ++at) {
            const LetterFaces::Drawn drawn = m_reached[at]->of(letter);
            // Past the faces told apart, each counts as the last of them.
            const std::size_t bit = std::min(at, std::size_t(FacesFollowed - 1));
            fallbacks |= drawn == LetterFaces::Drawn::Fallback ? quint32(1) << bit : 0;
            // The family the text is set in draws it as a box.
            box = box || (at == 0 && drawn == LetterFaces::Drawn::Nowhere && LetterFaces::lookedUp(letter));
        }
        m_lettersNoFaceHas = m_lettersNoFaceHas || box;
        return fallbacks;
    }

    // A block with a letter in a fallback face is laid out with fallbacks,
    // where Qt looks for a letter no face has in each face of the machine,
    // each time it lays it out; one with none is laid out without them
    // (TextDocument::drawWithoutFallbacks), where a box costs what a letter
    // does. The faces searched for `item`'s letter: for a box in a block
    // with fallbacks, or for the boxes before the block's first fallback.
    qint64 facesSearched(const Item &item) const
    {
        if (item.box)
            return m_blockFallbacks ? facesOnMachine() : 0;
        if (item.fallbacks.value_or(0) != 0 && !m_blockFallbacks)
            return m_blockBoxes * facesOnMachine();
        return 0;
    }

    qint64 facesOnMachine() const
    {
        if (!m_facesOnMachine)
            m_facesOnMachine = LetterFaces::fallbacksSearched();
        return *m_facesOnMachine;
    }

    // What the block holds now that it holds a letter of `item`.
    void noteFaces(const Item &item)
    {
        if (item.box && !m_blockFallbacks)
            ++m_blockBoxes;
        if (item.fallbacks.value_or(0) != 0) {
            m_blockFallbacks = true;
            m_blockBoxes = 0;
        }
    }

    // Whether the family a sheet's rule names is followed. Sheets come from
    // the first pass, each rule a family whether or not it passes, while
    // the body passes at most FamilyBound families to Qt: one the body has
    // passed is followed, and besides it as many more as could still pass.
    // Each family followed is looked up in the font database (about a
    // millisecond), so a megabyte of sheets each naming another family
    // took half a minute to admit when every one was.
    bool followsSheetFamily(const QString &member) const
    {
        const QString name = member.toLower();
        if (m_families.contains(name) || m_sheetFamiliesFollowed.contains(name))
            return true;
        if (m_sheetFamiliesFollowed.size() >= FamilyBound)
            return false;
        m_sheetFamiliesFollowed.insert(name);
        return true;
    }

    // The faces of the client's text font, or of the one family `named`.
    const LetterFaces &facesOf(const QString &named) const
    {
        const auto known = m_faces.constFind(named);
        if (known != m_faces.cend())
            return **known;
        QFont font = TextDocument::defaultFont();
        if (!named.isEmpty())
            font.setFamilies({named});
        auto faces = std::make_shared<LetterFaces>(font);
        m_faces.insert(named, faces);
        return *faces;
    }

    // `item` is another than the one the letters before it stand in: a
    // block's first script and direction go on in what comes before them.
    bool beginsItem(const Item &item) const
    {
        return m_item && (changesScriptOrFlow(item) || changesFace(item));
    }

    bool changesScriptOrFlow(const Item &item) const
    {
        if (!m_item)
            return false;
        const bool script = m_item->script != QChar::Script_Common && item.script != m_item->script;
        const bool flow = m_item->flow != Flow::Unset && item.flow != m_item->flow;
        return script || flow;
    }

    // Whether `item` is drawn in another face or font than the item before
    // it.
    bool changesFace(const Item &item) const
    {
        return (m_item->fallbacks && item.fallbacks != m_item->fallbacks) ||
               item.lowerCase != m_item->lowerCase;
    }

    // A paragraph separator, and a line end where text keeps its lines,
    // starts a block, which costs Qt less than a paragraph does, as it reads
    // no element for it; past the budget it is flattened as a tag is.
    void newLineBlock(qsizetype begin)
    {
        m_run.end();
        m_marks = 0;
        if (m_cost + weightOf(Made::LineBlock) <= costBudget()) {
            m_cost += weightOf(Made::LineBlock);
            startBlock();
            return;
        }
        m_overBudget = true;
        cut(begin, m_pos, separator(begin, QStringLiteral("p")));
    }

    // ---- Tags ----

    void tag()
    {
        m_letterAfterTag = false;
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
        m_nameEnd = m_pos;
        std::vector<Attribute> attributes;
        if (m_pos < m_length && m_text.at(m_pos).isSpace())
            readAttributes(attributes);
        bool closed = false;
        m_unreadTail = false;
        while (m_pos < m_length && m_text.at(m_pos) != QLatin1Char('>')) {
            if (m_text.at(m_pos) == QLatin1Char('/'))
                closed = true;
            else if (!m_text.at(m_pos).isSpace())
                m_unreadTail = true;
            ++m_pos;
        }
        if (m_pos < m_length)
            ++m_pos;
        if (admitting())
            m_cost -= attributeRelief(name, attributes);
        const bool sheet = name == QLatin1String("style") && !closed;
        if (sheet && leaveOutRepeatedSheet(start))
            return;
        openTag(start, name, closed, attributes);
        if (sheet)
            styleSheet();
    }

    // Whether `attribute` of a `tag` names an anchor: an id, or an anchor's
    // name.
    static bool namesAnchor(const QString &tag, const Attribute &attribute)
    {
        return attribute.name == QLatin1String("id") ||
               (attribute.name == QLatin1String("name") && tag == QLatin1String("a"));
    }

    // What the letters of a tag's attributes were charged as text beyond
    // what they weigh as attributes. A style's declarations are read as
    // text, and an anchor's names cost more.
    static qint64 attributeRelief(const QString &name, const std::vector<Attribute> &attributes)
    {
        qint64 letters = 0;
        for (const Attribute &attribute : attributes) {
            if (attribute.name == QLatin1String("style") || namesAnchor(name, attribute))
                continue;
            letters += attribute.name.size() + (attribute.hasValue ? attribute.value.size() : 0);
        }
        return letters * (TextNumerator * AttributeDenominator - AttributeNumerator * TextDenominator) /
               (TextDenominator * AttributeDenominator);
    }

    // The anchor names of a tag that no element before it named, and what
    // they weigh: each new name a part of a byte for each name before it.
    qint64 newAnchorNames(const QString &tag, const std::vector<Attribute> &attributes,
                          QStringList &names) const
    {
        qint64 weight = 0;
        for (const Attribute &attribute : attributes)
            if (attribute.hasValue && namesAnchor(tag, attribute) &&
                !m_anchorNames.contains(attribute.value) && !names.contains(attribute.value)) {
                weight += (m_anchorNames.size() + names.size()) / AnchorPairDenominator;
                names.push_back(attribute.value);
            }
        return weight;
    }

    // A style element whose sheet repeats the last one Qt reads, as a body
    // that joins copies of one newsletter holds it: the same rules once
    // more, in the same order, decide nothing anew, yet Qt matches every
    // element against each sheet it holds. It is left out whole, close and
    // all; it changes what shows only where the sheet it repeats was cut
    // short. Where a sheet selects an element by the one before it, a style
    // element counts and stays.
    bool leaveOutRepeatedSheet(qsizetype start)
    {
        if (!admitting() || m_flattening || !m_lastSheet || m_sizes->sheetSelectsBySibling)
            return false;
        const qsizetype next = m_text.indexOf(QLatin1Char('<'), m_pos);
        if (next < 0 || QStringView(m_text).mid(m_pos, next - m_pos) != *m_lastSheet)
            return false;
        const qsizetype after = m_pos;
        m_pos = next + 1;
        eatSpace();
        bool closes = m_pos < m_length && m_text.at(m_pos) == QLatin1Char('/');
        if (closes) {
            ++m_pos;
            closes = word().toLower().trimmed() == QLatin1String("style");
        }
        if (!closes) {
            m_pos = after;
            return false;
        }
        skipPast(QLatin1Char('>'));
        if (m_lastSheetCut)
            cut(start, m_pos, QString());
        else
            rewrite(start, m_pos, QString());
        return true;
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
            dropFlattened(start, QString());
        else if (admitting())
            leaveOutDeclaration(start);
    }

    // Qt reads nothing of a comment or a declaration but passes over the
    // space after it where it does not keep space. Where the gate cannot
    // tell, the space stays after an empty declaration, which Qt reads as it
    // reads the one it stands for.
    void leaveOutDeclaration(qsizetype start)
    {
        qsizetype end = m_pos;
        while (end < m_length && m_text.at(end).isSpace() && m_text.at(end) != QChar::ParagraphSeparator)
            ++end;
        if (end == m_pos) {
            rewrite(start, m_pos, QString());
            return;
        }
        // A style sheet read so far may set how an element keeps space.
        const bool keepsSpace =
            m_editorText || (!m_chain.empty() && (m_sheetSetsSpace || m_chain.back().keepsSpace ||
                                                  m_chain.back().wrap == Wrap::Pre));
        if (keepsSpace) {
            rewrite(start, m_pos, QStringLiteral("<!>"));
            return;
        }
        rewrite(start, end, QString());
        m_pos = end;
    }

    void openTag(qsizetype start, const QString &name, bool closed, const std::vector<Attribute> &attributes)
    {
        if (name.isEmpty())
            return;
        const bool empty = closed || isEmptyElement(name);
        // What the name makes is asked once for the tag.
        const Made makes = madeOf(name);
        const Kind kind = kindOf(name);
        if (admitting() && endsRun(makes))
            m_run.end();
        if (!admitting() && makes == Made::Line)
            ++m_lineEnds;
        if (m_flattening) {
            if (m_flattenedUnseen && !placedUnseen(name, start))
                m_flattenedUnseen = false;
            if (name == m_flattenedName && !empty)
                ++m_flattenedDepth;
            if (!empty)
                m_flattenedNames.insert(name);
            // A line break or a rule in what is flattened is flattened as
            // the rest is. Kept, each ended a line for nothing: a megabyte
            // of paragraphs of a letter, each ended by a line break, kept
            // 99,000 lines past the budget and took 2.7 to 3.4 times a flat
            // body on the screen, of four such lines 2.8 to 7.3 times;
            // flattened, 0.7 to 1.3 and 1.2 to 1.5.
            if (isEmptyElement(name) && makes != Made::Line && makes != Made::Rule) {
                // What a picture costs does not depend on where it stands.
                Element picture{name, kind, start, start, QString(), 0, 0, Wrap::Normal, false};
                bool bounded = false;
                if (admitting())
                    if (const std::optional<QString> admitted =
                            admitTag(picture, attributes, closed, bounded))
                        dropFlattened(start, *admitted);
                return;
            }
            dropFlattened(start, separator(start, makes == Made::Line ? QStringLiteral("p") : name));
            return;
        }
        if (!admitting()) {
            ++m_measured.elements;
            countKeys(name, attributes);
        }
        (admitting() ? m_structureSeen : m_measured.structure) += structureWeight(name, makes);

        // What a list item holds first: a line break or a picture is text of
        // its own, as a letter is.
        const int item = readsItems() ? unreadItem() : -1;
        if (item >= 0 && !isHidden(name) && (breaksLine(name) || isEmptyElement(name)))
            readItemOpening(item, breaksLine(name) ? Opens::WithBlock : Opens::WithText);
        // A list item opened in the paragraph of the item before it nests
        // in that paragraph as Qt reads it, though it shows beside it.
        bool closedParagraph = false;
        if (name == QLatin1String("li") && m_chain.size() >= 2 && m_chain.back().name == QLatin1String("p") &&
            m_chain[m_chain.size() - 2].name == QLatin1String("li")) {
            if (m_closesItemParagraphs) {
                // Closed, a plain paragraph of a plain item shows as it did
                // where no sheet may reach it (what either gave the items Qt
                // nested in them goes), unless an item's text of its own
                // came first: Qt then gives the items' blocks other margins.
                if (admitting()) {
                    const Element &holder = m_chain[m_chain.size() - 2];
                    if (m_chain.back().attributed || holder.attributed || holder.opens == Opens::WithText ||
                        m_sizes->keys.value(QStringLiteral("style")) > 0)
                        cut(start, start, QStringLiteral("</p>"));
                    else
                        rewrite(start, start, QStringLiteral("</p>"));
                }
                setChain({m_chain.begin(), m_chain.end() - 1});
                closedParagraph = true;
            } else if (!admitting()) {
                ++m_measured.itemsInParagraphs;
            }
        }
        std::vector<Element> chain = m_chain;
        QString split;
        if (admitting())
            split = splitRun(chain, name);
        const bool madeUpTable = placeInChain(chain, name, start);
        Element element{name, kind, start, start, QString(), 0, 0, Wrap::Normal, false};
        if (!chain.empty()) {
            element.wrap = chain.back().wrap;
            element.hidden = chain.back().hidden;
            element.keepsSpace = chain.back().keepsSpace;
            element.linesAreBlocks = chain.back().linesAreBlocks;
            element.family = chain.back().family;
            element.sheetFamilies = chain.back().sheetFamilies;
            element.smallCaps = chain.back().smallCaps;
            element.caseShown = chain.back().caseShown;
        }
        element.afterClosedParagraph = closedParagraph;
        if (!breaksLine(name) && item >= 0 && item < static_cast<int>(chain.size()) &&
            chain[static_cast<std::size_t>(item)].start == m_chain[static_cast<std::size_t>(item)].start)
            element.unreadItemAt = item;
        element.lineEndsBefore = m_lineEnds;
        element.lettersBefore = m_letters;
        element.attributed = !attributes.empty();
        element.hidden = element.hidden || isHidden(name);
        if (name == QLatin1String("pre"))
            element.wrap = Wrap::Pre;
        else if (name == QLatin1String("nobr"))
            element.wrap = Wrap::None;
        if (isOneOf(name, {"pre", "nobr"}))
            element.keepsSpace = element.linesAreBlocks = name == QLatin1String("pre");
        // The first pass reads how the text of each element keeps its lines,
        // to count them, as its style and the sheets read before it set it;
        // the second reads it with the rest of the style.
        if (!admitting()) {
            readWhiteSpace(element, attributes);
            if (sheetWrap(m_measured.sheetWraps, name, attributes).linesAreBlocks)
                element.linesAreBlocks = true;
        }
        const bool table = madeUpTable || name == QLatin1String("table");
        const bool roomInRow = !admitting() || rowHasRoom(chain, name);
        if (!empty)
            chain.push_back(element);
        // An inline element closed in its tag holds nothing to format.
        const Made made = empty && makes == Made::Format ? Made::Nothing : makes;
        // Every element is matched against each style sheet besides its
        // rules.
        const bool sheet = admitting() && name == QLatin1String("style") && !empty;
        const qint64 sheetCost = sheet ? styleCost(SheetNs, m_sizes->elements) : 0;
        const bool sheetFits = !sheet || (++m_sheets <= RuleCeiling && styleFits(sheetCost + weightOf(made)));
        const bool formatFits = !admitting() || made != Made::Format || m_blockFormats < BlockFormatBound;
        const bool within = withinBounds(chain);
        const bool fits = within && roomInRow && sheetFits && formatFits;
        // A table weighs two to the power of its depth, the new one counted.
        const auto depth = std::count_if(chain.begin(), chain.end(),
                                         [](const Element &open) { return open.kind == Kind::Table; }) +
                           (name == QLatin1String("table") && empty ? 1 : 0);
        if (!empty)
            chain.pop_back();
        // What a table holds is laid out once more for each table it is in:
        // the new one doubles the cost of all it holds.
        const qint64 nesting = table && fits ? qint64(1) << (depth - 1) : 0;
        QStringList anchorNames;
        const qint64 cost = !admitting() ? 0
                                         : newAnchorNames(name, attributes, anchorNames) + sheetCost +
                                               (made == Made::Picture ? 0 : weightOf(made)) -
                                               (made == Made::Line ? shortBlockLineDiscount(start) : 0) +
                                               (madeUpTable ? weightOf(Made::Table) : 0) +
                                               nesting * tableHeld(start, madeUpTable);
        if (!fits || m_cost + cost > costBudget()) {
            m_overBudget = m_overBudget || fits;
            m_tooDeep = m_tooDeep || !within;
            m_flattening = true;
            m_flattenedUnseen = !chain.empty() && chain.back().hidden;
            m_flattenedName = name;
            m_flattenedDepth = empty ? 0 : 1;
            m_flattenedNames.clear();
            dropFlattened(start, split + separator(start, name));
            if (m_flattenedDepth == 0)
                m_flattening = false;
            return;
        }
        m_cost += cost;
        for (const QString &anchorName : anchorNames)
            m_anchorNames.insert(anchorName);
        if (made == Made::Line)
            ++m_blockLineBreaks;
        if (made == Made::Format)
            ++m_blockFormats;
        count(chain, name);

        std::optional<QString> admitted;
        bool bounded = false;
        m_placing = &chain;
        if (admitting()) {
            admitted = admitTag(element, attributes, closed, bounded);
            readMeta(name, attributes);
            // A rule that may reach the element counts, whatever its own
            // style says: a sheet's rule may be important.
            const SheetSpace sheetSpace = sheetWrap(m_sizes->sheetWraps, name, attributes);
            element.wrap = narrower(element.wrap, sheetSpace.wrap);
            element.linesAreBlocks = element.linesAreBlocks || sheetSpace.linesAreBlocks;
            // Whether a sheet's rule reaches it as far as its key says is not
            // followed, nor which rule wins: each family counts.
            for (const QString &family : sheetSpace.families)
                if (!element.sheetFamilies.contains(family))
                    element.sheetFamilies.push_back(family);
            element.smallCaps = element.smallCaps || (sheetSpace.smallCaps && !m_dropsSmallCaps);
            element.caseShown = std::max(element.caseShown, sheetSpace.caseShown);
        }
        m_placing = nullptr;
        element.opening = admitted ? *admitted : m_text.mid(start, m_pos - start);
        // What Qt does not read goes without a word: the body is as Qt
        // shows it.
        if (!split.isEmpty() || bounded)
            drop(start, split + element.opening);
        else if (admitted)
            rewrite(start, m_pos, element.opening);
        if (!admitting() && !empty && !madeUpTable && isTablePart(name))
            m_measured.tableOpens.insert(start, tableTag(name, attributes));
        if (!empty)
            chain.push_back(std::move(element));
        setChain(std::move(chain));
        if (makesBlock(makes))
            startBlock();
    }

    static bool isTablePart(const QString &name) { return isOneOf(name, {"table", "tbody", "tr", "td"}); }

    TableTag tableTag(const QString &name, const std::vector<Attribute> &attributes) const
    {
        TableTag tag{name, m_nameEnd, m_pos};
        for (const Attribute &attribute : attributes) {
            const bool style = attribute.name == QLatin1String("style");
            tag.styled = tag.styled || style;
            tag.aligned =
                tag.aligned || attribute.name == QLatin1String("align") ||
                (style && attribute.value.contains(QLatin1String("text-align"), Qt::CaseInsensitive));
        }
        return tag;
    }

    // What a flat body of as many bytes as this one costs, past which its
    // structure is flattened.
    qint64 costBudget() const { return m_bytes * CostNumerator / CostDenominator + CostFloor + m_allowance; }

    // What a line break weighs less where it ends one of the first lines
    // of a short block.
    qint64 shortBlockLineDiscount(qsizetype start) const
    {
        const bool firstLines = m_blockLineBreaks < ShortBlockLines && start - m_blockStart <= LineLength;
        return firstLines ? weightOf(Made::Line) - ShortBlockLineWeight : 0;
    }

    // What an element weighs in the account of structure, where a style
    // sheet weighs as it is read.
    static qint64 structureWeight(const QString &name, Made made)
    {
        return name == QLatin1String("style") ? 0 : weightOf(made);
    }

    void countKeys(const QString &name, const std::vector<Attribute> &attributes)
    {
        // The names Qt knows are counted by their place, unhashed, and
        // join the keys once the pass is over.
        const int known = knownElementIndex(name);
        if (known >= 0) {
            if (m_knownNames.empty())
                m_knownNames.resize(static_cast<std::size_t>(knownElementCount()));
            ++m_knownNames[static_cast<std::size_t>(known)];
        } else {
            ++m_measured.keys[name];
        }
        for (const Attribute &attribute : attributes) {
            if (attribute.name == QLatin1String("id"))
                ++m_measured.keys[QLatin1Char('#') + attribute.value];
            else if (attribute.name == QLatin1String("class"))
                for (const QString &each :
                     attribute.value.simplified().split(QLatin1Char(' '), Qt::SkipEmptyParts))
                    ++m_measured.keys[QLatin1Char('.') + each];
        }
    }

    // What a rule of these selectors costs, in flat bytes, in a sheet that
    // holds the kinds of selector in `held` so far.
    qint64 ruleCost(const std::vector<QStringView> &selectors, unsigned &held) const
    {
        qint64 cost = 0;
        for (QStringView selector : selectors) {
            const SelectorParts parts = selectorOf(selector);
            const unsigned bit = 1u << static_cast<unsigned>(parts.kind);
            const SelectorWeight weight = weightOf(parts.kind);
            qint64 matched = m_sizes->elements;
            for (const QString &key : parts.keys)
                matched = std::min(matched, m_sizes->keys.value(key));
            cost += styleCost(weight.ruleNs + ((held & bit) ? 0 : weight.sheetNs), m_sizes->elements) +
                    styleCost(MatchNs, matched);
            held |= bit;
        }
        return cost;
    }

    // A style sheet or rule costing `cost` fits where the account holds it
    // and, besides, what the structure still to come weighs, which it would
    // otherwise leave no room for.
    bool styleFits(qint64 cost) const
    {
        const qint64 ahead = std::max<qint64>(0, m_sizes->structure - m_structureSeen);
        return m_cost + cost + ahead <= costBudget();
    }

    // A kept tag that makes this ends a block and starts another.
    static bool makesBlock(Made made)
    {
        return made == Made::Block || made == Made::Item || made == Made::Cell || made == Made::Rule;
    }

    // A tag that makes this ends a run of letters, where it is kept (a new
    // block or line) and where it is dropped (a space or a break); a change
    // of format does neither.
    static bool endsRun(Made made)
    {
        return made != Made::Format && made != Made::Nothing && made != Made::Picture;
    }

    void startBlock()
    {
        m_blockPictures = 0;
        m_blockFormats = 0;
        m_blockLineBreaks = 0;
        m_blockStart = m_pos;
        m_item.reset();
        m_afterSpace = true;
        m_blockFallbacks = false;
        m_blockBoxes = 0;
    }

    // What the table opened at `start` holds, weighed: its text, and again
    // the letters of its long cells where its rows hold more columns than
    // the narrowest pane has room for. A table of more columns than a row
    // keeps goes on in its last cell, and all it holds weighs three times
    // over; so does one made up here where the first pass made up none
    // (structure before it was flattened), which holds all that follows, as
    // nothing the body closes ends it.
    qint64 tableHeld(qsizetype start, bool madeUp) const
    {
        if (madeUp && !m_sizes->rows.contains(start))
            return qint64(m_length - start) * NarrowColumnWeight;
        const qint64 extent = m_sizes->extents.value(start, m_length - start);
        const int columns = m_sizes->columns.value(start, 1);
        if (columns > ColumnBound)
            return extent * NarrowColumnWeight;
        if (columns <= ColumnsInNarrowestLine)
            return extent;
        return extent + (NarrowColumnWeight - 1) * m_sizes->longCellLetters.value(start, 0);
    }

    // Qt reads the text that follows "<meta name=qrichtext content=1>" as
    // its own editor wrote it, keeping its space.
    void readMeta(const QString &name, const std::vector<Attribute> &attributes)
    {
        if (name != QLatin1String("meta"))
            return;
        bool richText = false;
        for (const Attribute &attribute : attributes) {
            if (attribute.name == QLatin1String("name") && attribute.value == QLatin1String("qrichtext"))
                richText = true;
            if (attribute.name == QLatin1String("content") && attribute.value == QLatin1String("1") &&
                richText)
                m_editorText = true;
        }
    }

    // What closes `open` in the text the gate writes: nothing for a tag Qt
    // does not know that was left out, a span's close for one written as a
    // span.
    static QString closing(const Element &open)
    {
        if (isKnownElement(open.name))
            return QStringLiteral("</%1>").arg(open.name);
        return open.opening.isEmpty() ? QString() : QStringLiteral("</span>");
    }

    void closeTag(qsizetype start, const QString &name)
    {
        const Made makes = madeOf(name);
        if (admitting() && endsRun(makes))
            m_run.end();
        // A close of a line break is read as one more.
        if (!admitting() && makes == Made::Line)
            ++m_lineEnds;
        if (m_flattening) {
            if (name == m_flattenedName) {
                dropFlattened(start, separator(start, name));
                if (--m_flattenedDepth == 0)
                    m_flattening = false;
                return;
            }
            // A close of an element outside the flattened part ends it, as
            // it would have closed everything the part held.
            if (m_flattenedNames.contains(name) || nearest(m_chain, name) < 0) {
                dropFlattened(start, separator(start, name));
                return;
            }
            m_flattening = false;
        }
        if (admitting() && makesBlock(makes))
            startBlock();
        // A close of a line break is read as one more.
        if (admitting() && makes == Made::Line)
            m_cost += weightOf(Made::Line);
        // A close of an empty element closes nothing else.
        if (name.isEmpty() || isEmptyElement(name))
            return;
        const qsizetype found = nearest(m_chain, name);
        // The close of a tag Qt does not know closes all that was opened
        // in it: the elements the gate wrote are closed by name instead.
        if (admitting() && !isKnownElement(name)) {
            QString closes;
            for (qsizetype open = static_cast<qsizetype>(m_chain.size()) - 1; found >= 0 && open >= found;
                 --open)
                closes += closing(m_chain[static_cast<std::size_t>(open)]);
            rewrite(start, m_pos, closes);
        }
        if (!admitting() && found >= 0 && found + 1 == qsizetype(m_chain.size()) && isTablePart(name))
            m_measured.tableCloses.insert(m_chain.back().start, TableTag{name, start, m_pos});
        if (found >= 0)
            setChain({m_chain.begin(), m_chain.begin() + found});
    }

    // Rows of a table and items of a list are counted where they open: a
    // cell or item closed in its own tag is one all the same.
    void count(std::vector<Element> &chain, const QString &name) const
    {
        const qsizetype table = nearest(chain, QStringLiteral("table"));
        if (table < 0)
            return;
        Element &open = chain[static_cast<std::size_t>(table)];
        if (name == QLatin1String("tr"))
            ++open.rows;
        const qsizetype row = nearest(chain, QStringLiteral("tr"));
        if (!admitting() && row >= 0 && isOneOf(name, {"td", "th"}))
            open.columns = std::max(open.columns, ++chain[static_cast<std::size_t>(row)].count);
    }

    // A table past its run of cells, or a list past its run of items, goes
    // on as another of the same kind: what closes the one and opens the
    // other, or nothing.
    QString splitRun(std::vector<Element> &chain, const QString &name)
    {
        const bool row = name == QLatin1String("tr");
        const bool item = name == QLatin1String("li");
        if (!row && !item)
            return QString();
        qsizetype found = -1;
        for (auto i = static_cast<qsizetype>(chain.size()) - 1; i >= 0 && found < 0; --i) {
            const QString &open = chain[static_cast<std::size_t>(i)].name;
            if (row ? open == QLatin1String("table") : isOneOf(open, {"ul", "ol"}))
                found = i;
        }
        if (found < 0)
            return QString();
        Element &run = chain[static_cast<std::size_t>(found)];
        if (row) {
            if (run.count < TableCellRun)
                return QString();
        } else {
            const int items = run.count + 1;
            if (items <= ListRun && (m_listCost + items <= ListBudget || items <= ListShortRun)) {
                run.count = items;
                m_listCost += items;
                return QString();
            }
        }
        Element next = run;
        next.start = m_pos;
        next.count = item ? 1 : 0;
        if (next.opening.isEmpty())
            next.opening = QStringLiteral("<%1>").arg(next.name);
        m_listCost += item ? 1 : 0;
        chain.resize(static_cast<std::size_t>(found));
        const QString split = QStringLiteral("</%1>").arg(next.name) + next.opening;
        chain.push_back(std::move(next));
        return split;
    }

    // A cell finds room in its row while the row's columns stay within the
    // bound.
    static bool rowHasRoom(const std::vector<Element> &chain, const QString &name)
    {
        if (!isOneOf(name, {"td", "th"}))
            return true;
        const qsizetype row = nearest(chain, QStringLiteral("tr"));
        return row < 0 || chain[static_cast<std::size_t>(row)].count < ColumnBound;
    }

    // ---- Attributes ----

    // The tag written anew when Qt would pay past a bound for what it says
    // (`bounded` learns so) or when it says what Qt does not read, or
    // nothing when it passes as written. A tag Qt does not know is written
    // as a span when it carries what Qt reads of any element, else as
    // nothing.
    std::optional<QString> admitTag(Element &element, const std::vector<Attribute> &attributes, bool closed,
                                    bool &bounded)
    {
        const QString &name = element.name;
        const bool known = isKnownElement(name);
        bool changed = false;
        bool unread = !known || m_unreadTail;
        std::vector<Attribute> kept;
        kept.reserve(attributes.size());
        const bool picture = name == QLatin1String("img");
        const bool cell = isOneOf(name, {"td", "th"});
        const qsizetype extent =
            attributes.empty() ? 0 : m_sizes->extents.value(element.start, m_length - element.start);
        // A picture past the bounds on their number is left out: its source
        // is not weighed.
        const bool leftOut = picture && (m_pictures >= PictureBound || m_blockPictures >= BlockPictureBound);
        bool hasSource = false;
        bool standIn = false;
        double declaredHeight = -1;
        double declaredWidth = -1;
        QSize size;
        for (const Attribute &attribute : attributes) {
            const QString &key = attribute.name;
            // Qt leaves out an empty value, and reads only its own names.
            if ((attribute.hasValue && attribute.value.isEmpty()) || !isReadAttribute(name, key)) {
                unread = true;
                continue;
            }
            Attribute admitted = attribute;
            bool keep = true;
            if (key == QLatin1String("style")) {
                bool styleBounded = false;
                if (const std::optional<QString> style =
                        admitDeclarations(attribute.value, extent, &element, styleBounded)) {
                    admitted.value = *style;
                    unread = true;
                    changed = changed || styleBounded;
                }
            } else if (isOneOf(key, {"width", "height"})) {
                // A picture's size Qt reads as a number, a width or a
                // table's height as a number or a percentage. A picture
                // keeps within what a photograph is: the editor writes each
                // at its own size.
                const bool height = key == QLatin1String("height");
                const LengthRule rule{height && !picture ? outsidehtml::PageHeightBound : LengthBound,
                                      AttributeScale, AttributeScale, false};
                double pixels = 0;
                const std::optional<QString> plain = plainAttributeLength(
                    readAttributeLength(attribute.value, !picture), rule, pixels, changed);
                if (!plain) {
                    keep = false;
                    unread = true;
                } else {
                    admitted.value = *plain;
                    (height ? declaredHeight : declaredWidth) = pixels;
                    if (!picture && !addHeight(height ? pixels : narrowedHeight(extent, pixels))) {
                        keep = false;
                        changed = true;
                    }
                }
            } else if (name == QLatin1String("table") &&
                       isOneOf(key, {"border", "cellspacing", "cellpadding"})) {
                const LengthRule rule{outsidehtml::PageHeightBound, AttributeScale, AttributeScale, false};
                double pixels = 0;
                const std::optional<QString> plain =
                    plainAttributeLength(readAttributeLength(attribute.value, false), rule, pixels, changed);
                const int rows = m_sizes->rows.value(element.origin, 1);
                if (!plain) {
                    keep = false;
                    unread = true;
                } else if (!addHeight(pixels * 2 * (rows + 1))) {
                    keep = false;
                    changed = true;
                } else {
                    admitted.value = *plain;
                }
            } else if (cell && isOneOf(key, {"colspan", "rowspan"})) {
                const std::optional<int> span = qtWholeNumber(attribute.value);
                if (span)
                    admitted.value = boundedSpan(
                        *span, key == QLatin1String("colspan") ? columnsLeft() : rowsLeft(), changed);
                keep = span.has_value();
            } else if (name == QLatin1String("font") && key == QLatin1String("size")) {
                const std::optional<QString> plain = plainFontSize(attribute.value, changed);
                if (plain)
                    admitted.value = *plain;
                keep = plain.has_value();
            } else if (isOneOf(key, {"bgcolor", "bordercolor", "color"})) {
                const std::optional<QString> plain = plainColour(attribute.value);
                if (plain)
                    admitted.value = *plain;
                keep = plain.has_value();
            } else if ((isOneOf(key, {"align", "valign", "dir"}) ||
                        (key == QLatin1String("type") && isOneOf(name, {"ol", "ul"}))) &&
                       !isPlainName(attribute.value)) {
                keep = false;
            } else if (picture && isOneOf(key, {"src", "source"})) {
                hasSource = true;
                if (!leftOut && !usablePicture(attribute.value, size))
                    standIn = true;
            } else if (key == QLatin1String("background")) {
                if (!usableBackground(attribute.value)) {
                    keep = false;
                    changed = true;
                }
            } else if (key == QLatin1String("face")) {
                if (!admitFamilies(attribute.value)) {
                    keep = false;
                    changed = true;
                } else {
                    element.family = attribute.value;
                }
            } else if (key == QLatin1String("align") && isOneOf(name, {"img", "table"}) &&
                       isOneOf(attribute.value.trimmed().toLower(), {"left", "right"})) {
                if (++m_floats > FloatBound) {
                    keep = false;
                    changed = true;
                }
            }
            // A value written otherwise than it came is written anew.
            if (!keep || admitted.value != attribute.value) {
                unread = true;
                admitted.hasValue = true;
            }
            if (keep)
                kept.push_back(std::move(admitted));
        }
        if (cell)
            countCell(kept);
        if (picture) {
            // Past the bound a picture is left out: even the stand-in costs
            // the layout an object.
            if (leftOut || m_cost + weightOf(Made::Picture) > costBudget()) {
                m_overBudget = m_overBudget || !leftOut;
                bounded = true;
                return QString();
            }
            ++m_pictures;
            ++m_blockPictures;
            m_cost += weightOf(Made::Picture);
            if (!hasSource)
                standIn = true;
            // A picture given only a width keeps its proportions; one of
            // unknown proportions is taken to be square.
            double height = std::max(0, size.height());
            if (declaredHeight >= 0)
                height = declaredHeight;
            else if (declaredWidth >= 0)
                height = size.isValid() ? declaredWidth * size.height() / size.width() : declaredWidth;
            // No picture is larger than a photograph: one that would be,
            // sized by what it holds and the one length it was given, is
            // given the size that fits.
            double width = declaredWidth;
            if (width < 0 && size.isValid())
                width = declaredHeight >= 0 ? declaredHeight * size.width() / size.height() : size.width();
            const double fits =
                std::min({1.0, LengthBound / std::max(height, 1.0), LengthBound / std::max(width, 1.0)});
            if (!standIn && fits < 1) {
                fitSize(kept, width * fits, height * fits);
                height *= fits;
                changed = true;
            }
            if (!standIn && !addHeight(height))
                standIn = true;
            if (standIn) {
                changed = true;
                // The stand-in shows at its own size.
                kept.erase(
                    std::remove_if(
                        kept.begin(), kept.end(),
                        [](const Attribute &attribute) {
                            return isOneOf(attribute.name, {"src", "source", "width", "height", "style"});
                        }),
                    kept.end());
                kept.insert(kept.begin(),
                            Attribute{QStringLiteral("src"), outsidehtml::StandInPicture(), true});
            }
        }
        bounded = changed;
        if (!changed && !unread)
            return std::nullopt;
        if (!known && kept.empty())
            return QString();
        QString written = QLatin1Char('<') + (known ? name : QStringLiteral("span"));
        for (const Attribute &attribute : kept) {
            written += QLatin1Char(' ') + attribute.name;
            if (attribute.hasValue)
                written += QLatin1String("=\"") + quoted(attribute) + QLatin1Char('"');
        }
        written += closed ? QLatin1String(" />") : QLatin1String(">");
        return written;
    }

    // A value as it goes between double quotes, for Qt to read it as it
    // read the value where it was written.
    static QString quoted(const Attribute &attribute)
    {
        QString value = attribute.value;
        if (attribute.literal)
            value.replace(QLatin1Char('&'), QLatin1String("&amp;"));
        return value.replace(QLatin1Char('"'), QLatin1String("&quot;"));
    }

    // A picture's size, written in place of what it had.
    static void fitSize(std::vector<Attribute> &attributes, double width, double height)
    {
        attributes.erase(std::remove_if(attributes.begin(), attributes.end(),
                                        [](const Attribute &attribute) {
                                            return isOneOf(attribute.name, {"width", "height"});
                                        }),
                         attributes.end());
        attributes.push_back({QStringLiteral("width"), plainNumber(std::floor(width * 100) / 100), true});
        attributes.push_back({QStringLiteral("height"), plainNumber(std::floor(height * 100) / 100), true});
    }

    // The columns a cell may still span in its row: no further than the
    // table's own columns, the most cells a row of it holds.
    int columnsLeft() const
    {
        const qsizetype table = nearest(placing(), QStringLiteral("table"));
        const qsizetype row = nearest(placing(), QStringLiteral("tr"));
        if (table < 0 || row < 0)
            return 1;
        const Element &open = placing()[static_cast<std::size_t>(table)];
        // A table the first pass did not see spans no further than a cell.
        const int columns = std::min(ColumnBound, m_sizes->columns.value(open.origin, 1));
        return columns - placing()[static_cast<std::size_t>(row)].count;
    }

    // The rows a cell may still span in its table.
    int rowsLeft() const
    {
        const qsizetype table = nearest(placing(), QStringLiteral("table"));
        if (table < 0)
            return 1;
        const Element &open = placing()[static_cast<std::size_t>(table)];
        return std::max(1, m_sizes->rows.value(open.origin, open.rows) - open.rows + 1);
    }

    // The chain a cell is being placed in.
    const std::vector<Element> &placing() const { return *m_placing; }

    void countCell(const std::vector<Attribute> &attributes)
    {
        std::vector<Element> &chain = *m_placing;
        int columns = 1;
        int rows = 1;
        for (const Attribute &attribute : attributes) {
            if (attribute.name == QLatin1String("colspan"))
                columns = std::max(1, attribute.value.trimmed().toInt());
            else if (attribute.name == QLatin1String("rowspan"))
                rows = std::max(1, attribute.value.trimmed().toInt());
        }
        const qsizetype row = nearest(chain, QStringLiteral("tr"));
        if (row >= 0)
            chain[static_cast<std::size_t>(row)].count += columns;
        const qsizetype table = nearest(chain, QStringLiteral("table"));
        if (table >= 0)
            chain[static_cast<std::size_t>(table)].count += columns * rows;
    }

    // ---- Pictures ----

    // Whether a picture's source can be shown within the pixel budget: a data
    // picture or a file of the user's pictures, sized from its header (the
    // document decodes each distinct one once), or a picture that every
    // document shares. A missing source is not usable.
    bool usablePicture(const QString &source, QSize &size)
    {
        const QString trimmed = source.trimmed();
        if (trimmed.isEmpty())
            return false;
        auto known = m_picturesSeen.constFind(trimmed);
        if (known == m_picturesSeen.constEnd())
            known = m_picturesSeen.insert(trimmed, weighed(trimmed));
        size = known->value_or(QSize());
        return !known->has_value() || size.isValid();
    }

    // The size of a picture not seen before, taken from the pixel budget:
    // invalid past it, nothing for a shared picture, which costs nothing.
    std::optional<QSize> weighed(const QString &source)
    {
        const std::optional<QSize> size = outsidepicture::DeclaredSize(source);
        if (!size || !size->isValid())
            return size;
        const qint64 pixels = qint64(size->width()) * size->height();
        if (size->width() > LengthBound || size->height() > LengthBound || m_pixels + pixels > PixelBudget)
            return QSize();
        m_pixels += pixels;
        return size;
    }

    // A background picture: usable, and one of the distinct ones the body
    // may name.
    bool usableBackground(const QString &source)
    {
        QSize ignored;
        const QString name = source.trimmed();
        if (!m_backgrounds.contains(name) && m_backgrounds.size() >= BackgroundBound)
            return false;
        if (!usablePicture(source, ignored))
            return false;
        m_backgrounds.insert(name);
        return true;
    }

    // ---- Styles ----

    // What may be added to the height of the body, within its budget.
    bool addHeight(double pixels)
    {
        if (m_height + pixels > HeightBudget)
            return false;
        m_height += pixels;
        return true;
    }

    // The lines `extent` characters of text make in the narrowest pane,
    // besides the line ends they hold: `element`'s own, or the body's for a
    // style sheet.
    double lines(qsizetype extent, double fontPixels, const Element *element) const
    {
        const qsizetype ends = element ? m_sizes->lineEnds.value(element->start, 0) : m_sizes->allLineEnds;
        return 1 + double(ends) + double(extent) * fontPixels * LetterWidth / NarrowestLine;
    }

    // Font families another than those already named count, up to the bound.
    bool admitFamilies(QStringView families)
    {
        QSet<QString> named;
        for (QStringView family : families.split(QLatin1Char(','))) {
            const QString name =
                family.trimmed().toString().remove(QLatin1Char('"')).remove(QLatin1Char('\'')).toLower();
            if (!name.isEmpty() && !m_families.contains(name))
                named.insert(name);
        }
        if (m_families.size() + named.size() > FamilyBound)
            return false;
        m_families.unite(named);
        return true;
    }

    // The declarations of a style attribute or rule written anew when one of
    // them passes a bound (`bounded` learns so) or names what Qt does not
    // read, or nothing when they pass as written. `extent` is how much text
    // they style; `element` learns how its text wraps.
    std::optional<QString> admitDeclarations(QStringView css, qsizetype extent, Element *element,
                                             bool &bounded)
    {
        bool rewritten = false;
        const QString plain = withoutComments(css, rewritten);
        const std::vector<QStringView> declarations = splitOutside(plain, QLatin1Char(';'));
        m_emPixels = emPixels(declarations);
        m_lineHeightKind = lineHeightKind(declarations);
        QStringList kept;
        for (QStringView declaration : declarations) {
            const qsizetype colon = declaration.indexOf(QLatin1Char(':'));
            // Without a colon it names nothing, and Qt passes over it.
            if (colon < 0) {
                if (declaration.trimmed().isEmpty())
                    kept << declaration.toString();
                else
                    rewritten = true;
                continue;
            }
            const QStringView property = declaration.left(colon).trimmed();
            const QStringView value = declaration.mid(colon + 1).trimmed();
            if (property.compare(QLatin1String("font-variant"), Qt::CaseInsensitive) == 0 &&
                setsSmallCaps(value)) {
                if (m_dropsSmallCaps) {
                    m_simplified = true;
                    rewritten = true;
                    continue;
                }
                if (element)
                    element->smallCaps = true;
            }
            if (element && property.compare(QLatin1String("text-transform"), Qt::CaseInsensitive) == 0)
                element->caseShown = caseShownBy(value);
            const std::optional<Css> kind = cssKind(property);
            if (!kind) {
                rewritten = true;
                continue;
            }
            const std::optional<QString> admitted = admitValue(*kind, value, extent, bounded, element);
            if (!admitted) {
                rewritten = true;
                continue;
            }
            if (*admitted == value) {
                kept << declaration.toString();
                continue;
            }
            rewritten = true;
            kept << property.toString() + QLatin1Char(':') + *admitted;
        }
        if (!rewritten)
            return std::nullopt;
        return kept.join(QLatin1Char(';'));
    }

    // What an "em" (and an "ex") of lengths stands for: Qt takes the height
    // of the font the same declarations set, or of the default font.
    double emPixels(const std::vector<QStringView> &declarations)
    {
        double font = 0;
        for (QStringView declaration : declarations) {
            const qsizetype colon = declaration.indexOf(QLatin1Char(':'));
            const QStringView property = declaration.left(std::max<qsizetype>(colon, 0)).trimmed();
            if (property.compare(QLatin1String("font"), Qt::CaseInsensitive) == 0)
                font = FontBound;
            if (property.compare(QLatin1String("font-size"), Qt::CaseInsensitive) != 0)
                continue;
            const Length size = readLength(declaration.mid(colon + 1).trimmed());
            if (size.valid && (size.unit == QLatin1String("px") || size.unit == QLatin1String("pt")))
                font = std::max(font, std::min(FontBound, size.number * pixelsPer(size.unit, {})));
        }
        const int pixels = static_cast<int>(std::ceil(std::max(0.0, font)));
        const auto known = m_fontHeights.constFind(pixels);
        if (known != m_fontHeights.constEnd())
            return *known;
        QFont sized;
        if (pixels > 0)
            sized.setPixelSize(pixels);
        // As Qt measures it, with room for a family of taller lines.
        const double height = std::max(double(QFontMetrics(sized).height()), pixels * LineSpacing) * EmRoom;
        m_fontHeights.insert(pixels, height);
        return height;
    }

    // A value within its property's bounds, written plainly, or nothing
    // when it is left out (`bounded` learns whether that, or a length cut to
    // its bound, changed what shows).
    std::optional<QString> admitValue(Css kind, QStringView value, qsizetype extent, bool &bounded,
                                      Element *element)
    {
        const Scale box{PageWidth / 100, 1, m_emPixels};
        const Scale font{DefaultFontPx / 100, 1, DefaultFontPx};
        const LengthRule verticalRule{outsidehtml::PageHeightBound, box, box, false};
        const LengthRule horizontalRule{LengthBound, box, box, true};
        const auto none = [](int) -> const LengthRule * { return nullptr; };
        const auto ignore = [](int, double) {};
        switch (kind) {
        case Css::Keep:
            return plainTokens(value, none, bounded, ignore);
        case Css::Vertical:
        case Css::Horizontal:
        case Css::Width:
        case Css::Box:
        case Css::BorderWidth:
        case Css::Border: {
            // What it adds to the height, and what it takes from the width
            // the text runs in (or the width it runs in).
            double vertical = 0;
            double horizontal = 0;
            const auto ruleOf = [&](int index) {
                const bool across =
                    kind == Css::Horizontal || kind == Css::Width || (kind == Css::Box && index % 2 == 1);
                return across ? &horizontalRule : &verticalRule;
            };
            const std::optional<QString> written =
                plainTokens(value, ruleOf, bounded, [&](int index, double px) {
                    if (kind == Css::Vertical || (kind == Css::Box && index % 2 == 0))
                        vertical += px;
                    else if (kind == Css::Box || kind == Css::Horizontal)
                        horizontal += px;
                    else if (kind == Css::Width)
                        horizontal = px;
                    else
                        vertical = horizontal = std::max(vertical, 2 * px);
                });
            if (!written)
                return std::nullopt;
            const bool picture = element && element->name == QLatin1String("img");
            const double narrowed = kind == Css::Width ? (picture ? 0 : narrowedHeight(extent, horizontal))
                                                       : narrowedHeight(extent, NarrowestLine - horizontal);
            if (!addHeight(vertical + narrowed + (picture && kind == Css::Width ? horizontal : 0)))
                return boundedOut(bounded);
            return written;
        }
        case Css::FontSize:
            return boundedValue(value, {FontBound, font, font, false}, bounded,
                                [this, extent, element](double size) {
                                    return lines(extent, size, element) * size * LineSpacing;
                                });
        case Css::LineHeight: {
            // Qt reads pixels as a height, a number or a percentage as a
            // proportion of the line's own font, which may be the largest;
            // where the same declarations name the kind of height, it reads
            // any number as a height of that kind, a proportion in percent.
            const auto lines = [this, extent, element](double height) {
                return Gate::lines(extent, DefaultFontPx, element) * height;
            };
            const Scale one{1, 1, 1};
            if (m_lineHeightKind == LineHeightKind::Proportional)
                return boundedValue(value,
                                    {outsidehtml::PageHeightBound * 100 / TallestLine,
                                     {DefaultFontPx / 100, DefaultFontPx / 100, DefaultFontPx / 100},
                                     one,
                                     false},
                                    bounded, lines);
            if (m_lineHeightKind == LineHeightKind::Height)
                return boundedValue(value, {outsidehtml::PageHeightBound, one, one, false}, bounded, lines);
            const Scale measures{DefaultFontPx / 100, DefaultFontPx, m_emPixels};
            const Scale worst{TallestLine / 100, TallestLine, m_emPixels};
            return boundedValue(value, {outsidehtml::PageHeightBound, measures, worst, false}, bounded,
                                lines);
        }
        case Css::Spacing:
            return boundedValue(value, {SpacingBound, font, font, true}, bounded, [extent](double spacing) {
                return double(extent) * spacing / NarrowestLine * DefaultFontPx * LineSpacing;
            });
        case Css::Indent: {
            // Qt counts an indent in whole steps.
            const Scale steps{IndentStep, IndentStep, IndentStep};
            return boundedValue(
                value, {LengthBound, steps, steps, false, true}, bounded,
                [extent](double indent) { return narrowedHeight(extent, NarrowestLine - indent); });
        }
        case Css::Family:
            if (!admitFamilies(value))
                return boundedOut(bounded);
            if (element)
                element->family = value.toString();
            return value.toString();
        case Css::Font: {
            // The size is the first length; the families follow it. A
            // weight before it is no length.
            double size = 0;
            qsizetype familiesAt = -1;
            const Scale weighed{DefaultFontPx / 100, 0, DefaultFontPx};
            const LengthRule rule{FontBound, weighed, weighed, false};
            std::optional<QString> written = plainTokens(
                value, [&rule](int) { return &rule; }, bounded,
                [&](int, double px) { size = std::max(size, px); }, &familiesAt);
            if (!written)
                return std::nullopt;
            if (m_dropsSmallCaps && setsSmallCaps(*written)) {
                const qsizetype before = written->size();
                written->remove(QLatin1String("small-caps"), Qt::CaseInsensitive);
                *written = written->trimmed();
                if (familiesAt >= 0)
                    familiesAt -= before - written->size();
                m_simplified = true;
            }
            if (familiesAt >= 0 && !admitFamilies(QStringView(*written).mid(familiesAt)))
                return boundedOut(bounded);
            if (element && familiesAt >= 0)
                element->family = written->mid(familiesAt);
            if (element && !m_dropsSmallCaps && setsSmallCaps(value))
                element->smallCaps = true;
            if (!addHeight(lines(extent, size, element) * size * LineSpacing))
                return boundedOut(bounded);
            return written;
        }
        case Css::Picture: {
            const qsizetype open = value.indexOf(QLatin1String("url("), 0, Qt::CaseInsensitive);
            if (open < 0)
                return plainTokens(value, none, bounded, ignore);
            const qsizetype close = value.lastIndexOf(QLatin1Char(')'));
            QString source = value.mid(open + 4, close > open ? close - open - 4 : -1).trimmed().toString();
            if (source.size() >= 2 &&
                (source.startsWith(QLatin1Char('"')) || source.startsWith(QLatin1Char('\''))))
                source = source.mid(1, source.size() - 2);
            if (!usableBackground(source))
                return boundedOut(bounded);
            return value.toString();
        }
        case Css::Float:
            if (isOneOf(value.trimmed().toString().toLower(), {"left", "right"}) && ++m_floats > FloatBound)
                return boundedOut(bounded);
            return plainTokens(value, none, bounded, ignore);
        case Css::WhiteSpace:
            if (element)
                applyWhiteSpace(*element, value);
            return plainTokens(value, none, bounded, ignore);
        }
        return std::nullopt;
    }

    // A value of lengths under one rule, when what the largest of them adds
    // to the height (`height` says) fits the budget.
    template <typename Height>
    std::optional<QString> boundedValue(QStringView value, const LengthRule &rule, bool &bounded,
                                        Height height)
    {
        double most = 0;
        const std::optional<QString> written = plainTokens(
            value, [&rule](int) { return &rule; }, bounded,
            [&most](int, double px) { most = std::max(most, px); });
        if (!written)
            return std::nullopt;
        if (!addHeight(height(most)))
            return boundedOut(bounded);
        return written;
    }

    // The text of a style element, up to the next tag as Qt reads it: its
    // rules, each selector counted, within the body's bound, and each rule's
    // declarations within theirs, taken to style the whole body.
    void styleSheet()
    {
        const qsizetype begin = m_pos;
        const qsizetype next = m_text.indexOf(QLatin1Char('<'), m_pos);
        const qsizetype end = next < 0 ? m_length : next;
        m_pos = end;
        if (!admitting()) {
            const QStringView read = QStringView(m_text).mid(begin, end - begin);
            readSheetWraps(read, m_measured.sheetWraps);
            if (read.contains(QLatin1Char('+')) || read.contains(QLatin1Char('~')))
                m_measured.sheetSelectsBySibling = true;
            return;
        }
        // A sheet left out, or one in flattened structure, leaves no text.
        if (m_flattening) {
            if (begin < end)
                cut(begin, end, QString());
            return;
        }
        if (QStringView(m_text)
                .mid(begin, end - begin)
                .contains(QLatin1String("white-space"), Qt::CaseInsensitive))
            m_sheetSetsSpace = true;
        bool changed = false;
        // A declaration past its bound goes alone: the rules after it are
        // each weighed as any other, and still style the page.
        bool lessened = false;
        bool rewritten = false;
        QString written;
        qsizetype at = 0;
        const QString decoded = decodedStructure(QStringView(m_text).mid(begin, end - begin));
        const QStringView sheet = decoded;
        // The kinds of selector this sheet holds, each weighed once.
        unsigned held = 0;
        while (at < sheet.size()) {
            // An import a document would not load says nothing; one it
            // would brings a sheet past the bounds, which is left out with
            // what follows.
            if (const std::optional<qsizetype> imported = importEnd(sheet, at, rewritten, changed)) {
                at = *imported;
                continue;
            }
            if (changed)
                break;
            const qsizetype open = sheet.indexOf(QLatin1Char('{'), at);
            if (open < 0) {
                written += sheet.mid(at).toString();
                break;
            }
            const qsizetype close = sheet.indexOf(QLatin1Char('}'), open);
            const qsizetype stop = close < 0 ? sheet.size() : close + 1;
            const QStringView selectors = sheet.mid(at, open - at);
            const QStringView body = sheet.mid(open + 1, (close < 0 ? sheet.size() : close) - open - 1);
            const bool ruleOfRules = selectors.trimmed().startsWith(QLatin1Char('@'));
            const std::vector<QStringView> each = splitOutside(selectors, QLatin1Char(','));
            const int rules = static_cast<int>(each.size());
            unsigned holds = held;
            const qint64 cost = ruleOfRules ? 0 : ruleCost(each, holds);
            const bool fits = m_rules + rules <= RuleCeiling && styleFits(cost);
            if (ruleOfRules || !fits) {
                // Past the bound, or a rule of rules, which holds more than
                // these braces: what follows is left out. Where Qt stops
                // reading the sheet there itself, nothing it reads goes.
                if (fits && qtStopsReadingAt(selectors))
                    rewritten = true;
                else
                    changed = true;
                break;
            }
            m_rules += rules;
            m_cost += cost;
            held = holds;
            if (const std::optional<QString> admitted =
                    admitDeclarations(body, m_length, nullptr, lessened)) {
                rewritten = true;
                written += selectors.toString() + QLatin1Char('{') + *admitted + QLatin1Char('}');
            } else {
                written += sheet.mid(at, stop - at).toString();
            }
            at = stop;
        }
        if (changed || lessened)
            cut(begin, end, written);
        else if (rewritten)
            rewrite(begin, end, written);
        m_lastSheet = m_text.mid(begin, end - begin);
        m_lastSheetCut = changed || lessened;
    }

    // ---- The chain ----

    // The chain after a tag; an element that leaves it ends here.
    void setChain(std::vector<Element> chain)
    {
        std::size_t kept = 0;
        while (kept < chain.size() && kept < m_chain.size() && chain[kept].start == m_chain[kept].start &&
               chain[kept].name == m_chain[kept].name)
            ++kept;
        if (!admitting()) {
            for (std::size_t i = kept; i < m_chain.size(); ++i) {
                const Element &left = m_chain[i];
                if (isOneOf(left.name, {"td", "th"}))
                    measureCell(i, left);
                // What an element holds is asked of a table and of the
                // lengths of an element's attributes only.
                if (left.kind != Kind::Table && !left.attributed)
                    continue;
                m_measured.extents.insert(left.start, m_pos - left.start);
                m_measured.lineEnds.insert(left.start, m_lineEnds - left.lineEndsBefore);
                if (left.kind == Kind::Table)
                    m_measured.rows.insert(left.start, std::max(1, left.rows));
                if (left.kind == Kind::Table)
                    m_measured.columns.insert(left.start, std::max(1, left.columns));
            }
        }
        m_chain = std::move(chain);
    }

    // A cell of the chain that ends here, at `at`, counts its letters
    // towards its table's long cells where they fill more than a line.
    void measureCell(std::size_t at, const Element &cell)
    {
        const qsizetype letters = m_letters - cell.lettersBefore;
        if (letters <= NarrowestLineLetters)
            return;
        for (std::size_t table = at; table-- > 0;)
            if (m_chain[table].kind == Kind::Table) {
                m_measured.longCellLetters[m_chain[table].start] += letters;
                return;
            }
    }

    // ---- Writing ----

    // What stands for a dropped tag: a break where it ended a line and a
    // line's worth of text came since the last, a space elsewhere, so that
    // words stay apart and the flattened text has no more lines than a
    // flat one.
    QString separator(qsizetype start, const QString &name)
    {
        if (madeOf(name) == Made::Format)
            return formatSeparator();
        if (!breaksLine(name) || start - m_lastBreak < LineLength)
            return QStringLiteral(" ");
        m_lastBreak = start;
        m_cost += weightOf(Made::Line);
        return QString::fromLatin1(LineBreak);
    }

    // A dropped change of format ends no word, but once the letters since
    // the last break would fill a narrow line, the text may break where two
    // elements met, as their parts stood apart; where the text wraps.
    QString formatSeparator()
    {
        const Wrap wrap = m_chain.empty() ? Wrap::Normal : m_chain.back().wrap;
        if (wrap != Wrap::Normal || m_run.letters() < FlattenedRun || m_run.resolvedLetters() < FlattenedRun)
            return QString();
        m_run.end();
        return QString(QChar(ZeroWidthSpace));
    }

    // The tag from `start` to the scan position is replaced by `by`.
    void drop(qsizetype start, const QString &by) { cut(start, m_pos, by); }

    // A tag of flattened structure is replaced by `by`: past a bound, but
    // where the structure stands in an element Qt does not show, what shows
    // stays as it was.
    void dropFlattened(qsizetype start, const QString &by)
    {
        if (m_flattenedUnseen)
            rewrite(start, m_pos, by);
        else
            drop(start, by);
    }

    // What each list item holds first is read only where the paragraphs
    // items were left open in are closed.
    bool readsItems() const { return admitting() && m_closesItemParagraphs; }

    // Where in the chain the list item is that the next text or block is
    // the first of, or -1.
    int unreadItem() const
    {
        if (m_chain.empty())
            return -1;
        const Element &open = m_chain.back();
        const int at =
            open.name == QLatin1String("li") ? static_cast<int>(m_chain.size()) - 1 : open.unreadItemAt;
        return at >= 0 && m_chain[static_cast<std::size_t>(at)].opens == Opens::Unread ? at : -1;
    }

    // What the item at `at` holds first. Text first in an item opened where
    // a paragraph was closed gives it other margins than Qt gave it.
    void readItemOpening(int at, Opens opens)
    {
        if (at < 0)
            return;
        Element &item = m_chain[static_cast<std::size_t>(at)];
        item.opens = opens;
        if (opens == Opens::WithText && item.afterClosedParagraph)
            m_simplified = true;
    }

    // A tag of the name placed where the flattening began stands in an
    // element Qt does not show.
    bool placedUnseen(const QString &name, qsizetype start) const
    {
        std::vector<Element> placed = m_chain;
        placeInChain(placed, name, start);
        return !placed.empty() && placed.back().hidden;
    }

    // The text from `begin` to `end` is replaced by `by`, past a bound.
    void cut(qsizetype begin, qsizetype end, const QString &by)
    {
        rewrite(begin, end, by);
        m_simplified = true;
    }

    // The text from `begin` to `end` is replaced by `by`, which Qt reads as
    // it reads the text.
    void rewrite(qsizetype begin, qsizetype end, const QString &by)
    {
        copyUpTo(begin);
        m_out += by;
        m_copied = end;
        m_changed = true;
    }

    void copyUpTo(qsizetype end)
    {
        if (!m_changed && m_out.isEmpty())
            m_out.reserve(m_length);
        m_out += QStringView(m_text).mid(m_copied, end - m_copied);
        m_copied = end;
    }

    qsizetype m_copied = 0;
    QString m_out;
    bool m_changed = false;
    bool m_simplified = false;
    bool m_overBudget = false;
    bool m_tooDeep = false;
    bool m_closesItemParagraphs = false;
    bool m_letterAfterTag = false;
    // Where the name of the tag being read ends.
    qsizetype m_nameEnd = 0;
    bool m_runsBroken = false;
    // The text is as Qt's own editor writes it.
    bool m_editorText = false;
    // The tag being read goes on past what Qt reads of it.
    bool m_unreadTail = false;
    bool m_sheetSetsSpace = false;
    const Measured *m_sizes;
    Measured m_measured;
    // How many elements of each name Qt knows the pass has read, by the
    // name's place among them.
    std::vector<qsizetype> m_knownNames;
    qint64 m_cost;
    // What the budget allows besides a body's, for markup of the client's own.
    qint64 m_allowance;
    // The body's UTF-8 bytes, as a flat body of the same size is measured.
    qint64 m_bytes;
    qsizetype m_lastBreak = 0;
    qsizetype m_lineEnds = 0;
    // The letters read so far, in the first pass.
    qsizetype m_letters = 0;
    std::vector<Element> m_chain;
    std::vector<Element> *m_placing = nullptr;
    bool m_flattening = false;
    // The structure being flattened stands in an element Qt does not show.
    bool m_flattenedUnseen = false;
    QString m_flattenedName;
    int m_flattenedDepth = 0;
    QSet<QString> m_flattenedNames;
    // What the body has cost so far, by dimension.
    UnbrokenRun m_run;
    // The item of the block so far; how many items the body holds, and how
    // many it may.
    std::optional<Item> m_item;
    qint64 m_items = 0;
    qint64 m_itemBudget;
    // The block holds a letter in a fallback face; the boxes it held before
    // it; the faces searched for boxes, and how many may be.
    bool m_blockFallbacks = false;
    qint64 m_blockBoxes = 0;
    qint64 m_searched = 0;
    qint64 m_searchBudget;
    mutable std::optional<qint64> m_facesOnMachine;
    // Letters past the items the body may hold were replaced.
    bool m_lettersReplaced = false;
    bool m_replacedUnderSmallCaps = false;
    mutable bool m_lettersNoFaceHas = false;
    const bool m_dropsSmallCaps;
    const Purpose m_purpose;
    mutable QHash<QString, std::shared_ptr<LetterFaces>> m_faces;
    // The faces of the families the last letter was reached by.
    mutable QString m_reachedFamily;
    mutable QStringList m_reachedSheetFamilies;
    mutable QSet<QString> m_sheetFamiliesFollowed;
    mutable std::vector<const LetterFaces *> m_reached;
    // The last letter was white space, or none came yet in the block.
    bool m_afterSpace = true;
    int m_marks = 0;
    int m_blockPictures = 0;
    int m_blockFormats = 0;
    int m_blockLineBreaks = 0;
    qsizetype m_blockStart = 0;
    // The anchor names of the elements let through.
    QSet<QString> m_anchorNames;
    qint64 m_listCost = 0;
    double m_height = 0;
    qint64 m_pixels = 0;
    int m_pictures = 0;
    QHash<QString, std::optional<QSize>> m_picturesSeen;
    QSet<QString> m_backgrounds;
    QSet<QString> m_families;
    int m_floats = 0;
    int m_rules = 0;
    int m_sheets = 0;
    qint64 m_structureSeen = 0;
    // The text of the last style sheet Qt reads, as it came, and whether it
    // was cut short.
    std::optional<QString> m_lastSheet;
    bool m_lastSheetCut = false;
    // What an "em" stands for in the declarations being read, and the
    // height of each font size that was asked for.
    double m_emPixels = DefaultFontPx * LineSpacing;
    LineHeightKind m_lineHeightKind = LineHeightKind::Unnamed;
    QHash<int, double> m_fontHeights;
};

// Mail and old pages lay their text out in tables of one cell, each
// around the next and around the tables of their data; and Qt lays out all
// a table holds again for each table it is in (an invoice of 150 rows of
// six cells in two such tables took Qt 3 times as long as the rows alone).
// A body whose structure went past its cost goes on without them, before
// any of what they hold is flattened: each table of one cell that only
// space stands beside in it is written as a block of its cell's
// attributes. Null where a body has none.
QString WithoutOneCellTables(const QString &html, const Measured &measured)
{
    const auto pastSpace = [&html](qsizetype at) {
        while (at < html.size() && html.at(at).isSpace())
            ++at;
        return at;
    };
    const auto opening = [&measured](qsizetype at, const char *name) -> const TableTag * {
        const auto found = measured.tableOpens.constFind(at);
        return found != measured.tableOpens.cend() && found->name == QLatin1String(name) ? &*found : nullptr;
    };
    // The close of what opened at `start`, where only space stands before it
    // since `after`.
    const auto closing = [&](const TableTag *open, qsizetype start, qsizetype after) -> const TableTag * {
        const auto found = measured.tableCloses.constFind(start);
        if (found == measured.tableCloses.cend() || found->name != open->name)
            return nullptr;
        return after < 0 || found->begin == pastSpace(after) ? &*found : nullptr;
    };
    struct Cut
    {
        qsizetype begin;
        qsizetype end;
        QString by;
    };
    std::vector<Cut> cuts;
    for (auto table = measured.tableOpens.cbegin(); table != measured.tableOpens.cend(); ++table) {
        const qsizetype start = table.key();
        if (table->name != QLatin1String("table") || measured.rows.value(start) != 1 ||
            measured.columns.value(start) != 1)
            continue;
        const qsizetype bodyAt = pastSpace(table->end);
        const TableTag *body = opening(bodyAt, "tbody");
        const qsizetype rowAt = body ? pastSpace(body->end) : bodyAt;
        const TableTag *row = opening(rowAt, "tr");
        const qsizetype cellAt = row ? pastSpace(row->end) : -1;
        const TableTag *cell = row ? opening(cellAt, "td") : nullptr;
        const TableTag *cellClose = cell ? closing(cell, cellAt, -1) : nullptr;
        const TableTag *rowClose = cellClose ? closing(row, rowAt, cellClose->end) : nullptr;
        const TableTag *bodyClose = rowClose && body ? closing(body, bodyAt, rowClose->end) : nullptr;
        const TableTag *before = body ? bodyClose : rowClose;
        const TableTag *tableClose = before ? closing(&*table, start, before->end) : nullptr;
        if (tableClose == nullptr)
            continue;
        // What a table holds takes no alignment from outside it, where a
        // block's does: a cell that does not align its text is aligned as a
        // cell is, by a block of its own where its tag has a style.
        const QString attributes = html.mid(cell->begin, cell->end - cell->begin);
        const QLatin1String aligning("<div style=\"text-align:left\"");
        QString open = QStringLiteral("<div") + attributes;
        QString close = QStringLiteral("</div>");
        if (!cell->aligned && cell->styled) {
            open.prepend(aligning + QLatin1Char('>'));
            close += close;
        } else if (!cell->aligned) {
            open = aligning + attributes;
        }
        cuts.push_back({start, cell->end, open});
        cuts.push_back({cellClose->begin, tableClose->end, close});
    }
    if (cuts.empty())
        return QString();
    std::sort(cuts.begin(), cuts.end(),
              [](const Cut &one, const Cut &other) { return one.begin < other.begin; });
    QString written;
    written.reserve(html.size());
    qsizetype copied = 0;
    for (const Cut &cut : cuts) {
        written += QStringView(html).mid(copied, cut.begin - copied);
        written += cut.by;
        copied = cut.end;
    }
    written += QStringView(html).mid(copied);
    return written;
}

// What both passes of the gate made of a body.
struct Passed
{
    QString admitted;
    AdmittedHtml::Simplified simplified;
    bool lettersNoFaceHas;
};

// A body written again without its tables of one cell (`bytes` not
// negative) is weighed as the body of `bytes` that came: what is written
// for them, longer than the tags they had, earns it nothing. With
// `closesItems`, a list item that opens in the paragraph of the item before
// it closes that paragraph first. Each pass more comes out of the budget.
Passed AdmitOnce(const QString &html, qint64 allowance, Purpose purpose, qint64 bytes = -1,
                 bool closesItems = false)
{
    const bool again = bytes >= 0;
    if (!again)
        bytes = utf8Bytes(html);
    Gate measuring(html, nullptr, allowance, false, purpose, bytes);
    if (closesItems)
        measuring.closeItemParagraphs();
    measuring.run();
    // Pages written by hand leave each item of a list open in a paragraph,
    // in which Qt nests the next item, one deeper each, though it shows
    // them side by side: where that takes them past the depth, each such
    // paragraph is closed before the next item, before any is flattened.
    if (!closesItems && measuring.tooDeep() && measuring.measured().itemsInParagraphs > 0)
        return AdmitOnce(html, allowance - bytes / PassDenominator, purpose, again ? bytes : -1, true);
    Gate gate(html, &measuring.measured(), allowance, false, purpose, bytes);
    if (closesItems)
        gate.closeItemParagraphs();
    Passed passed{gate.run(), gate.simplification(), gate.lettersNoFaceHas()};
    if (!again && gate.overBudget()) {
        const QString unwrapped = WithoutOneCellTables(html, measuring.measured());
        if (!unwrapped.isNull()) {
            passed =
                AdmitOnce(unwrapped, allowance - 2 * bytes / PassDenominator, purpose, bytes, closesItems);
            passed.simplified = AdmittedHtml::Simplified::Structure;
            return passed;
        }
    }
    // Under small caps, replacing letters past the budget would replace
    // nearly every lower-case letter, and Qt still pays for small caps at
    // every space: past the budget the text goes without small caps
    // instead, every letter kept.
    if (gate.replacedUnderSmallCaps()) {
        Gate plain(html, &measuring.measured(), allowance, true, purpose, bytes);
        if (closesItems)
            plain.closeItemParagraphs();
        passed = {plain.run(), plain.simplification(), plain.lettersNoFaceHas()};
    }
    return passed;
}

} // namespace

// `html` bounded by `limit` UTF-8 bytes, its structure by a body's budget and
// `allowance` more.
AdmittedHtml Admit(const QString &html, qsizetype limit, qint64 allowance)
{
    // UTF-8 takes at least as many bytes as UTF-16 code units, and at most
    // three per unit: only a text between the two is measured.
    const qsizetype units = html.size();
    const bool oversized =
        limit < 0 || units > limit || (units * 3 > limit && QStringView(html).toUtf8().size() > limit);
    if (oversized)
        return AdmittedHtml(QString(), AdmittedHtml::Simplified::No, true);
    Passed passed = AdmitOnce(html, allowance, Purpose::Showing);
    return AdmittedHtml(std::move(passed.admitted), passed.simplified, false,
                        passed.simplified != AdmittedHtml::Simplified::No ? html : QString(),
                        passed.lettersNoFaceHas);
}

// Both passes read the body for its text, and Qt's parser reads what they
// let through: its structure within the bounds the display keeps, with
// `allowance` more, so that the text costs no more to read than the body
// costs to show. No layout is made of it.
QString PlainText(const QString &html, qint64 allowance)
{
    TextDocument read;
    read.setHtml(AdmitOnce(html, allowance, Purpose::Text).admitted);
    return read.toPlainText();
}

// A chain past its limit shows the blocks before it that fit whole, and
// says how many earlier ones are left out, rather than nothing at all.
QString ChainShown(const QString &chain)
{
    const QLatin1String rule(ChainRule);
    if (chain.size() * 3 <= ChainLimit || QStringView(chain).toUtf8().size() <= ChainLimit)
        return chain;
    const qsizetype room = ChainLimit - ChainCutShort(chain.size()).toUtf8().size();
    // The UTF-8 bytes of the blocks before the rule at `fitting`.
    qsizetype bytes = 0;
    qsizetype fitting = 0;
    for (qsizetype at = chain.indexOf(rule); at > 0; at = chain.indexOf(rule, at + rule.size())) {
        bytes += QStringView(chain).mid(fitting, at - fitting).toUtf8().size();
        if (bytes > room)
            break;
        fitting = at;
    }
    if (fitting == 0)
        return chain;
    return chain.left(fitting) + ChainCutShort(QStringView(chain).mid(fitting).count(rule));
}

// The rules between the blocks, as the client writes them, count the
// blocks; however many rules a text holds, it earns no more blocks than its
// length holds of the shortest block. Each body was admitted with a body's
// floor; a chain holds as many bodies' worth as its limit holds bodies.
qint64 ChainAllowance(const QString &shown)
{
    const qsizetype blocks =
        std::min(shown.count(QLatin1String(ChainRule)) + 1, shown.size() / ChainBlockLength + 1);
    const qsizetype bodies = std::min(blocks, ChainLimit / BodyLimit);
    return qint64(blocks) * ChainBlockWeight + qint64(bodies - 1) * CostFloor;
}

} // namespace outsidehtml::detail

namespace outsidehtml {

QString PlainText(const QString &html)
{
    return detail::PlainText(html, 0);
}

const QString &StandInPicture()
{
    static const QString name = QString::fromLatin1(detail::StandInName);
    return name;
}

const QImage &StandInImage()
{
    // A light square, drawn once and shared by every document.
    static const QImage square = [] {
        constexpr int Side = 16;
        QImage drawn(Side, Side, QImage::Format_RGB32);
        drawn.fill(QColor(0xd8, 0xd8, 0xd8));
        return drawn;
    }();
    return square;
}

AdmittedHtml AdmitBody(const std::string &body)
{
    if (static_cast<qsizetype>(body.size()) > BodyLimit)
        return Admit(QString(), -1);
    return Admit(htmlbody::Decode(body));
}

AdmittedHtml Admit(const QString &html, qsizetype limit)
{
    return detail::Admit(html, limit, 0);
}

QString ChainCutShort(qsizetype earlier)
{
    return QStringLiteral("<p><i>%1</i></p>")
        .arg(QCoreApplication::translate("AbstractTextReader", "ChainCutShort")
                 .arg(earlier)
                 .arg(ChainLimit)
                 .toHtmlEscaped());
}

AdmittedHtml AdmitChain(const QString &chain)
{
    const QString shown = detail::ChainShown(chain);
    return detail::Admit(shown, ChainLimit, detail::ChainAllowance(shown));
}

QString ChainPlainText(const QString &chain)
{
    const QString shown = detail::ChainShown(chain);
    return detail::PlainText(shown, detail::ChainAllowance(shown));
}

} // namespace outsidehtml
