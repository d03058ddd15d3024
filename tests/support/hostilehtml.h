// Small bodies another user could write whose layout in Qt's rich-text engine
// grows steeply with their nesting, for the tests and timings of every road
// that shows a body.
#pragma once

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

struct Body
{
    const char *name;
    std::string html;
    // A word of its deepest part, which must still show.
    const char *deepestWord;
};

// The bodies each road is tried with.
inline std::vector<Body> Bodies()
{
    // Qt's cost grows with the square of inline nesting: 16,000 levels take
    // 1.7 s, these a minute and more.
    return {{"30 nested tables", NestedTables(30), "level30"},
            {"120,000 nested inline elements", NestedInline(120000), "innermost"}};
}

// A body the gate simplifies, however it bounds the rest: tables nested far
// deeper than anyone writes, between two paragraphs.
inline std::string SimplifiedBody()
{
    return "<p>Before</p>" + NestedTables(64) + "<p>After</p>";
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
