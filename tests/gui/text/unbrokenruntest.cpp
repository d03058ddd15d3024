// The letters since the last place Qt's line breaking may end a line, as
// its own finder tells it.
#include "gui/text/unbrokenrun.h"

#include <algorithm>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace {

using outsidehtml::detail::UnbrokenRun;

TEST(UnbrokenRunTest, CountsTheLettersSinceTheLastBreakQtMayTake)
{
    const struct
    {
        const char *name;
        std::u32string letters;
        // The places (from 0) of letters in text that does not wrap.
        std::vector<std::size_t> glued;
        qsizetype expected;
    } cases[] = {
        {"words: since the last space", U"ab cd", {}, 2},
        {"a number's digits and hyphens", std::u32string(U"12-").append(U"12-12-12"), {}, 11},
        {"exclamation marks after spaces", U"a ! ! !", {}, 7},
        {"ideographs", U"\u5b57\u5b57\u5b57", {}, 1},
        // Qt's layout breaks Korean at spaces only, where its finder would
        // break between syllables.
        {"Hangul syllables", U"\uac00\ub098\ub2e4", {}, 3},
        {"Hangul words", U"\uac00\ub098 \ub2e4\ub77c", {}, 2},
        {"Hangul jamo and compatibility jamo", U"\u1100\u1161\u11a8\u3131\u314f", {}, 5},
        {"ideographs and word joiners", U"\u5b57\u2060\u5b57\u2060\u5b57", {}, 5},
        {"ideographic full stops", U"\u3002\u3002\u3002\u3002", {}, 4},
        {"letters outside the plane, in code points", U"\U00013000\U00013000\U00013000", {}, 3},
        {"a space in text that does not wrap", U"ab cd", {2}, 5},
        {"a break after text that wraps again", U"ab cd ef", {2}, 2},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        UnbrokenRun run;
        for (std::size_t at = 0; at < c.letters.size(); ++at)
            run.add(c.letters[at], std::find(c.glued.begin(), c.glued.end(), at) != c.glued.end());
        EXPECT_EQ(run.letters(), qsizetype(c.letters.size()));
        EXPECT_EQ(run.resolvedLetters(), c.expected);
        // Asked again, the same.
        EXPECT_EQ(run.resolvedLetters(), c.expected);
        run.end();
        EXPECT_EQ(run.letters(), 0);
    }
}

// The items begun in a run count as its letters do: those since the last
// break Qt may take, a letter outside the plane one as any other.
TEST(UnbrokenRunTest, CountsTheItemsSinceTheLastBreakQtMayTake)
{
    const struct
    {
        const char *name;
        std::u32string letters;
        // The places (from 0) of letters that begin an item.
        std::vector<std::size_t> starts;
        qsizetype expected;
    } cases[] = {
        {"Latin and Greek in turn", U"a\u03b1a\u03b1a\u03b1", {1, 2, 3, 4, 5}, 5},
        {"the same with a space between pairs", U"a\u03b1 a\u03b1 a\u03b1", {1, 3, 4, 6, 7}, 2},
        {"items before a break left behind", U"a\u03b1a\u03b1 ab", {1, 2, 3, 5}, 1},
        {"letters outside the plane", U"a\U00013000a\U00013000", {1, 2, 3}, 3},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        UnbrokenRun run;
        for (std::size_t at = 0; at < c.letters.size(); ++at)
            run.add(c.letters[at], false, std::find(c.starts.begin(), c.starts.end(), at) != c.starts.end());
        EXPECT_EQ(run.items(), qsizetype(c.starts.size()));
        EXPECT_EQ(run.resolvedItems(), c.expected);
        EXPECT_EQ(run.resolvedItems(), c.expected);
        run.end();
        EXPECT_EQ(run.items(), 0);
    }
}

// White space Qt's parser reads as one space counts once; kept space counts
// each, and a run of it has no break until the letter after it.
TEST(UnbrokenRunTest, CollapsedSpacesCountOnce)
{
    UnbrokenRun collapsed;
    collapsed.add(U'!', false);
    for (int space = 0; space < 5; ++space)
        collapsed.addSpace(true);
    collapsed.add(U'!', false);
    EXPECT_EQ(collapsed.resolvedLetters(), 3);

    UnbrokenRun kept;
    kept.add(U'!', false);
    for (int space = 0; space < 5; ++space)
        kept.addSpace(false);
    kept.add(U'!', false);
    EXPECT_EQ(kept.resolvedLetters(), 7);
}

} // namespace
