// Small bodies another user could write whose layout in Qt's rich-text engine
// grows steeply with their nesting, for the tests and timings of every road
// that shows a body.
#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QTextFrame>
#include <QTextTable>

#include <algorithm>
#include <cstddef>
#include <string>
#include <vector>

namespace hostilehtml {

// Tables nested in each other's cells, each cell naming its level.
inline std::string NestedTables(int depth)
{
    std::string html;
    for (int level = 1; level <= depth; ++level)
        html += "<table><tr><td>level" + std::to_string(level) + " ";
    for (int level = 0; level < depth; ++level)
        html += "</td></tr></table>";
    return html;
}

// Inline elements nested in each other around one word.
inline std::string NestedInline(int depth, const std::string &word = "innermost")
{
    std::string html;
    for (int level = 0; level < depth; ++level)
        html += "<b>";
    html += word;
    for (int level = 0; level < depth; ++level)
        html += "</b>";
    return html;
}

// `piece` `times` times.
inline std::string Repeated(const std::string &piece, int times)
{
    std::string text;
    text.reserve(piece.size() * static_cast<std::size_t>(times));
    for (int time = 0; time < times; ++time)
        text += piece;
    return text;
}

// A 45-byte GIF whose header declares a logical screen of `side` by `side`
// pixels around a single pixel; `shade` makes each one distinct.
inline std::string HugeScreenGif(int side, unsigned char shade)
{
    const unsigned char low = static_cast<unsigned char>(side & 0xff);
    const unsigned char high = static_cast<unsigned char>(side >> 8);
    const unsigned char bytes[] = {'G', 'I',   'F', '8', '9', 'a', low, high, low,  high, 0x80, 0,
                                   0,   shade, 0,   0,   255, 255, 255, ',',  0,    0,    0,    0,
                                   1,   0,     1,   0,   0,   2,   2,   0x44, 0x01, 0,    ';'};
    const QByteArray gif(reinterpret_cast<const char *>(bytes), sizeof(bytes));
    return "data:image/gif;base64," + gif.toBase64().toStdString();
}

// Each a body of one family of cost Qt's rich text pays for, as a check found
// it: what lies past the bounds of the client's gate.
inline std::vector<std::pair<const char *, std::string>> Families()
{
    std::string gifs;
    for (int picture = 0; picture < 16; ++picture)
        gifs += "<img src=\"" + HugeScreenGif(5790, static_cast<unsigned char>(picture)) + "\">";
    std::string families;
    for (int family = 0; families.size() < 1000000; ++family)
        families += "<span style=\"font-family:f" + std::to_string(family) + "\">x</span>";
    std::string rules = "<style>";
    for (int rule = 0; rule < 30000; ++rule)
        rules += ".c" + std::to_string(rule) + "{color:red}";
    rules += "</style>";
    std::string marks = "a";
    for (int mark = 0; mark < 500000; ++mark)
        marks += "\xcc\x81";
    return {
        {"a picture 9,000,000 px high", "<img src=\"x\" width=\"10\" height=\"9000000\">"},
        {"85 paragraphs of huge line height", Repeated("<p style=\"line-height:100000px\">line</p>", 85)},
        {"1,000 paragraphs of a huge font", Repeated("<p style=\"font-size:10000px\">big</p>", 1000)},
        {"16 GIFs declaring 5790 x 5790 screens", gifs},
        {"100,000 bare pictures", Repeated("<img>", 100000)},
        {"20,000 list items", "<ul>" + Repeated("<li>item</li>", 20000) + "</ul>"},
        {"250 cells spanning 10,000 columns",
         "<table>" + Repeated("<tr><td colspan=\"10000\">c</td></tr>", 250) + "</table>"},
        {"250,000 bare cells", Repeated("<td>", 250000)},
        {"a 500 KB word", std::string(500000, 'w')},
        {"a letter carrying 500,000 marks", marks},
        {"a megabyte of spans naming a font family each", families},
        {"30,000 style rules used by 20,000 paragraphs", rules + Repeated("<p class=\"c1\">x</p>", 20000)},
    };
}

// What opening any of them may add to the resident memory, in KiB: the
// gate's budget of decoded pixels (16 million, 64 MiB) and the layout of a
// megabyte of text, with room to spare (a check found 2 GB and more without
// the gate's bounds).
constexpr long MemoryBoundKiB = 768 * 1024;

struct Body
{
    const char *name;
    std::string html;
    // A word of its deepest part, which must still show.
    const char *deepestWord;
};

// Runs that Qt's line breaking cannot break, whatever the width: the digits
// and hyphens of a number, ideographic full stops, Khmer written without
// spaces. Each is laid out with the square of its length where nothing cuts
// it (a check found 200 KB of the first took 42 s where a flat body took
// 1.3 s), and is large enough here that a layout of it whole runs past the
// roads' limits.
inline std::vector<Body> UnbrokenRuns()
{
    const auto run = [](const std::string &piece) {
        return Repeated(piece, static_cast<int>(800000 / piece.size())) + "<p>afterword</p>";
    };
    return {{"800 KB of 12- repeated", run("12-"), "afterword"},
            {"800 KB of ideographic full stops", run("\xe3\x80\x82"), "afterword"},
            {"800 KB of Khmer without spaces",
             run("\xe1\x9e\x97\xe1\x9e\xb6\xe1\x9e\x9f\xe1\x9e\xb6\xe1\x9e\x81\xe1\x9f\x92\xe1\x9e\x98"
                 "\xe1\x9f\x82\xe1\x9e\x9a"),
             "afterword"}};
}

// Letters whose script changes at every one, which Qt lays out in an item
// each, item by item (a check found a megabyte of Latin and Greek in turn
// took 3.8 to 8.6 times a flat body, and 90 MiB): in one paragraph with no
// place to end a line, and with a space after each pair.
inline std::vector<Body> ScriptChanges()
{
    const auto paragraph = [](const std::string &piece) {
        return "<p>" + Repeated(piece, static_cast<int>(800000 / piece.size())) + "</p><p>afterword</p>";
    };
    return {{"800 KB of Latin and Greek in turn", paragraph("a\xce\xb1"), "afterword"},
            {"800 KB of Latin and Han in turn, with spaces", paragraph("a\xe5\xad\x97 "), "afterword"}};
}

// Faces and fonts a body sets, over letters that change them at every one:
// small caps over words that change case at every letter (Qt draws each
// lower-case letter in a smaller font), a family lacking a letter of every
// pair (DejaVu Sans Mono lacks U+01E5), a CJK family over English words,
// and families of other scripts over English words of ten letters, as
// many changes of face as a text may print with. A check found the first
// 3.1 to 4.3 times a flat body on the screen and 4.6 to 8.5 times in print.
inline std::vector<Body> FaceChanges()
{
    const auto paragraph = [](const std::string &open, const std::string &piece) {
        return open + Repeated(piece, static_cast<int>(1000000 / piece.size())) + "</p><p>afterword</p>";
    };
    const std::string cases = "aBcDeFgH iJkLmNoP ";
    const std::string tenLetters = "remarkable understood ";
    const std::string lacking = "a\xc7\xa5"
                                "a\xc7\xa5 ";
    return {
        {"small caps over words that change case at every letter, in a style",
         paragraph("<p style=\"font-variant:small-caps\">", cases), "afterword"},
        {"small caps over words that change case at every letter, in a sheet",
         paragraph("<style>p { font-variant: small-caps }</style><p>", cases), "afterword"},
        {"title-case words under small caps",
         paragraph("<p style=\"font-variant:small-caps\">", "Title Case Words Under Small Caps "),
         "afterword"},
        {"lower-case words under small caps",
         paragraph("<p style=\"font-variant:small-caps\">", "ordinary words under small caps "), "afterword"},
        {"a monospace family lacking a letter of every pair, in a font tag",
         paragraph("<p><font face=\"DejaVu Sans Mono\">", lacking), "afterword"},
        {"a monospace family lacking a letter of every pair, by class",
         paragraph("<style>.code { font-family: 'DejaVu Sans Mono' }</style><p class=\"code\">", lacking),
         "afterword"},
        {"a CJK family over English words, in a sheet",
         paragraph("<style>p { font-family: 'Droid Sans Fallback', 'Noto Sans CJK JP' }</style><p>",
                   "ordinary English words "),
         "afterword"},
        {"a Tibetan family over English words, in a sheet",
         paragraph("<style>p { font-family: 'Noto Serif Tibetan' }</style><p>", tenLetters), "afterword"},
        {"a Devanagari family over English words, in a sheet",
         paragraph("<style>p { font-family: 'Noto Sans Devanagari' }</style><p>", tenLetters), "afterword"},
        {"an Urdu family over English words, in a sheet",
         paragraph("<style>p { font-family: 'Noto Nastaliq Urdu' }</style><p>", tenLetters), "afterword"},
        // A letter in a fallback face where there is one, and then letters
        // that every face is searched for.
        {"letters no face has after a Han letter", paragraph("<p>\u5b57", "\U0010fffd "), "afterword"}};
}

// The bodies each road is tried with.
inline std::vector<Body> Bodies()
{
    // Qt's cost grows with the square of inline nesting: 16,000 levels take
    // 1.7 s, these a minute and more.
    std::vector<Body> bodies{{"30 nested tables", NestedTables(30), "level30"},
                             {"120,000 nested inline elements", NestedInline(120000), "innermost"}};
    // Each family with a word after it that must still show.
    for (const auto &family : Families())
        bodies.push_back({family.first, family.second + "<p>afterword</p>", "afterword"});
    for (Body &run : UnbrokenRuns())
        bodies.push_back(std::move(run));
    for (Body &changes : ScriptChanges())
        bodies.push_back(std::move(changes));
    return bodies;
}

// A body the gate simplifies, however it bounds the rest: tables nested far
// deeper than anyone writes, between two paragraphs.
inline std::string SimplifiedBody()
{
    return "<p>Before</p>" + NestedTables(64) + "<p>After</p>";
}

// A body for each reason the gate simplifies, whatever faces the machine
// has, with a word after the part it changes: tables nested far deeper than
// anyone writes (structure flattened), a run in which no line may end (a run
// broken), a change of script between every two letters (letters replaced).
inline std::vector<Body> SimplifiedBodies()
{
    const auto between = [](const std::string &part) { return "<p>Before</p>" + part + "<p>After</p>"; };
    return {{"structure flattened", SimplifiedBody(), "After"},
            {"a run broken", between("<p>" + Repeated("12-", 2000) + "</p>"), "After"},
            {"letters replaced", between("<p>" + Repeated("a\xce\xb1", 60000) + "</p>"), "After"}};
}

// The words of a text in order: what a text file of a body whose structure
// the gate flattened keeps of the body as written, where its blocks past
// the bounds are read as text.
inline QStringList WordsOf(const QString &text)
{
    return text.simplified().split(QLatin1Char(' '), Qt::SkipEmptyParts);
}

// The text a text file of `body` holds, against the text Qt reads of it
// whole: the same, but where the gate flattened its structure, the same
// words.
inline bool HoldsTheWrittenText(const QString &file, const QString &written, bool structureFlattened)
{
    return structureFlattened ? WordsOf(file) == WordsOf(written) : file == written;
}

// A simplified body and one shown as written, each with whether a reader
// of it tells that it was simplified.
struct ToldBody
{
    const char *name;
    std::string html;
    bool told;
};

inline std::vector<ToldBody> ToldBodies()
{
    return {{"simplified", SimplifiedBody(), true}, {"as written", "<p>Plain words</p>", false}};
}

// A body of short paragraphs over `limit` bytes.
inline std::string OversizedBody(std::size_t limit)
{
    std::string html;
    while (html.size() <= limit)
        html += "<p>" + std::string(96, 'a') + "</p>";
    return html;
}

// How deep the tables of a shown text nest.
inline int TableDepth(const QTextFrame *frame)
{
    int deepest = 0;
    for (const QTextFrame *child : frame->childFrames())
        deepest = std::max(deepest, TableDepth(child));
    return deepest + (qobject_cast<const QTextTable *>(frame) != nullptr ? 1 : 0);
}

} // namespace hostilehtml
