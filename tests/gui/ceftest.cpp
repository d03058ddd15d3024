#include "gui/log/cef.h"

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
