// The byte-limited cut of search filter values.
#include "schema/searchvalue.h"

#include <QString>

#include <gtest/gtest.h>

namespace {

bool isValidUtf8(const std::string &text)
{
    // Decoding replaces broken sequences, so only valid text comes back unchanged.
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())).toStdString() == text;
}

// A character that does not fit whole is dropped whole: 61 letters and a four-byte character make
// 65 bytes, so a limit of 64 leaves 61. If even the first character is too long, the result is
// empty.
TEST(SearchValueTest, CutsAtTheLimitWithoutSplittingACharacter)
{
    const std::string e = "\xC3\xA9";             // é, two bytes
    const std::string euro = "\xE2\x82\xAC";      // €, three bytes
    const std::string smile = "\xF0\x9F\x98\x80"; // U+1F600, four bytes
    std::string euros;
    // 700 signs are 2100 bytes, more than either long limit. The content cut must keep 666 signs,
    // 1998 bytes, and the subject cut 85 signs, 255 bytes, so the expected texts hold only while
    // those limits have no room for one more sign.
    for (int i = 0; i < 700; ++i)
        euros += euro;

    struct
    {
        const char *what;
        std::string text;
        std::size_t limit;
        std::string expected;
    } cases[] = {
        {"short text", "abc", searchvalue::NameBytes, "abc"},
        {"empty", "", searchvalue::NameBytes, ""},
        {"exactly the limit", std::string(64, 'a'), searchvalue::NameBytes, std::string(64, 'a')},
        {"one byte over", std::string(65, 'a'), searchvalue::NameBytes, std::string(64, 'a')},
        {"two-byte character ends at the limit", std::string(62, 'a') + e, 64, std::string(62, 'a') + e},
        {"two-byte character across the limit", std::string(63, 'a') + e, 64, std::string(63, 'a')},
        {"three-byte character across the limit", std::string(62, 'a') + euro, 64, std::string(62, 'a')},
        {"four-byte character across the limit", std::string(61, 'a') + smile, 64, std::string(61, 'a')},
        {"four-byte character ends at the limit", std::string(60, 'a') + smile, 64,
         std::string(60, 'a') + smile},
        {"first character longer than the limit", e + e, 1, ""},
        {"limit 0", "abc", 0, ""},
        {"content limit", euros, searchvalue::ContentBytes, euros.substr(0, 666 * 3)},
        {"subject limit", euros, searchvalue::SubjectBytes, euros.substr(0, 85 * 3)},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        const std::string cut = searchvalue::cutUtf8(c.text, c.limit);
        EXPECT_EQ(cut, c.expected);
        // The size is checked apart from the text, so an expected value that is itself too long
        // cannot pass.
        EXPECT_LE(cut.size(), c.limit);
        EXPECT_TRUE(isValidUtf8(cut));
    }
}

} // namespace
