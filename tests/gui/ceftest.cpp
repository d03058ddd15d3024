#include "gui/log/cef.h"

#include <algorithm>
#include <cstdio>
#include <string>

#include <QChar>
#include <QString>

#include <gtest/gtest.h>

TEST(CefTest, ExtensionEscapesWhatCouldEndAPairOrALine)
{
    const struct
    {
        std::string value;
        std::string escaped;
    } cases[] = {
        {"", ""},
        {"Plan", "Plan"},
        {"a=b\\c", "a\\=b\\\\c"},
        // The backslash pass comes first, so an escaped "=" is not escaped twice.
        {"\\=", "\\\\\\="},
        {"x==y", "x\\=\\=y"},
        {"a|b", "a|b"},
        {"first\nCEF:0|forged|", "first\\nCEF:0|forged|"},
        {"one\r\ntwo", "one\\r\\ntwo"},
        {"100%a %s %n", "100%a %s %n"},
        {"Gr\xc3\xbc\xc3\x9f"
         "e",
         "Gr\xc3\xbc\xc3\x9f"
         "e"},
        {"tab\tstays", "tab\tstays"},
        // A NUL would end the C string the system log is handed; the other
        // controls (escape sequences, backspace) would rewrite what a
        // terminal shows of the record.
        {std::string("cut\0here", 8), "cut\\x00here"},
        {"\x1b[2Jbell\x07\x7f", "\\x1B[2Jbell\\x07\\x7F"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.value);
        EXPECT_EQ(cef::extension(c.value), c.escaped);
        EXPECT_EQ(cef::extension(c.value).find('\n'), std::string::npos);
        EXPECT_EQ(cef::extension(c.value).find('\r'), std::string::npos);
        EXPECT_EQ(cef::extension(c.value).find('\0'), std::string::npos);
    }
}

namespace {

std::string utf8(char32_t codePoint)
{
    // Not fromUcs4, which takes a byte-order mark for one and drops it.
    return QStringView(QChar::fromUcs4(codePoint)).toUtf8().toStdString();
}

std::string escapeOf(char32_t codePoint)
{
    char text[16];
    if (codePoint <= 0xFFFF)
        std::snprintf(text, sizeof text, "\\u%04X", static_cast<unsigned>(codePoint));
    else
        std::snprintf(text, sizeof text, "\\U%08X", static_cast<unsigned>(codePoint));
    return text;
}

} // namespace

// An invisible character would let two different names log the same, and a
// viewer could hide or reorder text with it: every format character is
// written as the escape of its code point.
TEST(CefTest, ExtensionEscapesEveryFormatCharacter)
{
    const struct
    {
        const char *name;
        char32_t codePoint;
        bool escaped;
    } cases[] = {
        {"zero-width space", 0x200B, true},
        {"zero-width non-joiner", 0x200C, true},
        {"zero-width joiner", 0x200D, true},
        {"word joiner", 0x2060, true},
        {"invisible plus", 0x2064, true},
        {"deprecated format character", 0x206F, true},
        {"byte-order mark", 0xFEFF, true},
        {"soft hyphen", 0x00AD, true},
        {"Arabic number sign", 0x0600, true},
        {"Mongolian vowel separator", 0x180E, true},
        {"interlinear annotation anchor", 0xFFF9, true},
        {"Kaithi number sign", 0x110BD, true},
        {"shorthand format letter overlap", 0x1BCA0, true},
        {"musical symbol begin beam", 0x1D173, true},
        {"language tag", 0xE0001, true},
        {"tag space", 0xE0020, true},
        {"tag letter A", 0xE0041, true},
        {"cancel tag", 0xE007F, true},
        {"unassigned in the tag block", 0xE0000, true},
        {"unassigned in the tag block", 0xE0002, true},
        {"no-break space shows", 0x00A0, false},
        {"a combining acute accent shows", 0x0301, false},
        {"a variation selector after the tag block", 0xE0100, false},
        {"a letter", 0x00E9, false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        const std::string value = "a" + utf8(c.codePoint) + "b";
        EXPECT_EQ(cef::extension(value), "a" + (c.escaped ? escapeOf(c.codePoint) : utf8(c.codePoint)) + "b");
    }
    // Two names that differ by an invisible character log differently.
    EXPECT_NE(cef::extension("Alice"), cef::extension("Al" + utf8(0x200B) + "ice"));
}

// Every character Qt's Unicode tables call a format character, and the whole
// tag block, whatever the table above picked.
TEST(CefTest, ExtensionEscapesTheWholeFormatCategory)
{
    for (char32_t c = 0; c <= 0x10FFFF; ++c) {
        const bool tag = c >= 0xE0000 && c <= 0xE007F;
        if (!tag && QChar::category(c) != QChar::Other_Format)
            continue;
        SCOPED_TRACE(escapeOf(c));
        EXPECT_EQ(cef::extension(utf8(c)), escapeOf(c));
    }
}

// A value is cut between two characters, never inside an escape or a UTF-8
// sequence, and the cut is marked.
TEST(CefTest, CutKeepsWholeCharactersAndEscapes)
{
    const std::string mark = cef::CutMark;
    const struct
    {
        const char *name;
        std::string escaped;
        std::size_t maxBytes;
        std::string cut;
    } cases[] = {
        {"fits", "abcdef", 6, "abcdef"},
        {"one byte over", "abcdefg", 6, "ab" + mark},
        {"letters", std::string(100, 'x'), 20, std::string(16, 'x') + mark},
        {"inside a four-digit escape", "ab\\u202Ecd", 9, "ab" + mark},
        {"after a four-digit escape", "ab\\u202Ecdefgh", 12, "ab\\u202E" + mark},
        {"inside an eight-digit escape", "a\\U000E0041b", 11, "a" + mark},
        {"inside a byte escape", "a\\x1Bb\\x1Bc", 10, "a\\x1Bb" + mark},
        {"inside an escaped backslash", "a\\\\\\\\\\\\bcd", 6, "a" + mark},
        {"after an escaped backslash", "a\\\\\\\\\\\\bcd", 7, "a\\\\" + mark},
        {"inside an escaped equals sign", "ab\\=cdef", 7, "ab" + mark},
        {"inside a two-byte character", "a\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9", 8, "a\xC3\xA9" + mark},
        {"inside a four-byte character", "a\xF0\x9F\x98\x80\xF0\x9F\x98\x80", 8, "a" + mark},
        {"no room but for the mark", "abcdef", 4, mark},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(cef::cut(c.escaped, c.maxBytes), c.cut);
        EXPECT_LE(cef::cut(c.escaped, c.maxBytes).size(), std::max(c.maxBytes, mark.size()));
    }
}
