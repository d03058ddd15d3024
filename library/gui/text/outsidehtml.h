// The one gate for rich text another user wrote (document and message bodies,
// chain caches, revisions, foreign HTML on the clipboard) on its way to a text
// widget: Qt's layout costs grow steeply with nesting and size, so a body is
// bounded before anything lays it out. The readers and editors take only the
// admitted type, which nothing but this gate makes.
#pragma once

#include <QImage>
#include <QString>
#include <QStringList>

#include <string>
#include <utility>

namespace outsidehtml {

class AdmittedHtml;

namespace detail {
AdmittedHtml Admit(const QString &html, qsizetype limit, qint64 allowance);
} // namespace detail

// The client's own limit on a body, in UTF-8 bytes: what it saves, it admits.
constexpr qsizetype BodyLimit = 1024 * 1024;
// A chain joins many bodies, each within the body limit; past this many
// bodies' worth its layout costs what an oversized body does.
constexpr qsizetype ChainLimit = 8 * BodyLimit;
// The narrowest width, in pixels, that a body's text is laid out in: every
// pane that shows or edits a body keeps at least this much room for its
// text, and the gate budgets a body's height for it. About twenty letters a
// line, narrower than any column a person reads in.
constexpr int NarrowestText = 200;

// The tallest any one length of a body may make a line, a picture or a
// cell's padding, in the 96-dpi pixels the gate measures: print, preview
// and PDF export lay the body out again on a page, and nothing one line
// holds may be taller than the page. The printable height of the smaller
// of A4 and Letter: Letter's 11 in, less a printer's 10 pt margins and Qt's
// print margins of 2 cm at top and bottom (878 px).
constexpr double PageHeightBound = 878;

// The name of the one picture that stands for each picture of a body that
// cannot be shown, and the picture: every text document answers the name
// with it, decoded once for all.
const QString &StandInPicture();
const QImage &StandInImage();

// What of HTML and CSS Qt's rich text reads, which is all the gate lets
// through: the elements it knows, the attributes it reads of `element` (of
// every element, for an empty name) and the CSS properties it applies.
QStringList ElementsQtReads();
QStringList AttributesQtReads(const QString &element);
QStringList CssPropertiesQtReads();

// A body as stored: decoded as its HTML declares, then admitted.
AdmittedHtml AdmitBody(const std::string &body);
// HTML already decoded, bounded by `limit` UTF-8 bytes.
AdmittedHtml Admit(const QString &html, qsizetype limit = BodyLimit);
// A message chain as the client joins it, bounded by ChainLimit: blocks of
// the client's own markup (a message's labelled lines, and a rule between
// two blocks), each around a body that was admitted on its own. Besides a
// body's budget, the structure of that markup is allowed for each block,
// and a body's floor for each body up to as many as the limit holds, so
// that a long chain shows as written, not flattened for what the blocks
// before cost.
// A chain longer than its limit shows the blocks from its start that fit
// whole, and in place of the rest how many earlier messages are not shown.
AdmittedHtml AdmitChain(const QString &chain);
// The words that stand for `earlier` blocks left out past a chain's limit.
QString ChainCutShort(qsizetype earlier);

// The plain text of a body as it came, for a road that takes its text out:
// every letter as written (none replaced, no run broken), read by Qt's
// parser with its structure in the bounds that showing the body keeps, past
// which it is read as its text. It costs no more than showing the body.
QString PlainText(const QString &html);
// The plain text of a message chain as AdmitChain reads it: cut short where
// it is, and its own block markup allowed for as showing it allows for it,
// so that the breaks between its blocks and lines stay where they show.
QString ChainPlainText(const QString &chain);

// What the gate lets through: the text as Qt reads it, without what Qt does
// not read, when it keeps within the bounds; its structure beyond them
// flattened to its text; or nothing when it is larger than the limit.
class AdmittedHtml
{
public:
    // What, if anything, the gate changed of the text.
    enum class Simplified
    {
        No,
        // Structure past the bounds was flattened, or a length, a picture
        // or small caps left out.
        Structure,
        // Runs of letters with no place for Qt's line breaking to end a
        // line were broken into lines; nothing else changed.
        RunsBroken,
        // The text changes script, direction or the face of its font more
        // often than Qt lays out in the budget: past it, each letter that
        // would change one shows as the replacement character. Runs may be
        // broken besides.
        LettersReplaced
    };

    const QString &html() const { return m_html; }
    // Past a bound the text was changed: what shows is not the layout that
    // was written.
    bool simplified() const { return m_simplified != Simplified::No; }
    // Why it was.
    Simplified simplification() const { return m_simplified; }
    // Over the size limit: nothing of it is shown.
    bool oversized() const { return m_oversized; }
    // The text as it came to the gate, where the gate changed it (empty
    // where it did not): what leaves the client as the text is this, never
    // what shows.
    const QString &stored() const { return m_stored; }
    // It shows a letter that no installed face has, as a box.
    bool lettersNoFaceHas() const { return m_lettersNoFaceHas; }

private:
    friend AdmittedHtml detail::Admit(const QString &html, qsizetype limit, qint64 allowance);
    AdmittedHtml(QString html, Simplified simplified, bool oversized, QString stored = QString(),
                 bool lettersNoFaceHas = false)
        : m_html(std::move(html))
        , m_stored(std::move(stored))
        , m_simplified(simplified)
        , m_oversized(oversized)
        , m_lettersNoFaceHas(lettersNoFaceHas)
    {
    }

    QString m_html;
    QString m_stored;
    Simplified m_simplified;
    bool m_oversized;
    bool m_lettersNoFaceHas;
};

} // namespace outsidehtml
