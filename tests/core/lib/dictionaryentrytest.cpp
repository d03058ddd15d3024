/*
 * Checks the value behaviour of a dictionary entry: what counts as equal, what the setters change
 * and which fields its protobuf record carries. An entry is identified by its word, so equality
 * and hash must agree on ignoring the rest. The conversion turns on the word too: with one, the
 * empty fields are still marked present; without one, the record is empty.
 */
#include "core/lib/dictionaryentry.h"

#include "dictionary3.pb.h"

#include <QHashFunctions>

#include <gtest/gtest.h>

TEST(DictionaryEntryTest, EqualityAndHashFollowTheWordAlone)
{
    const DictionaryEntry plain("colour", "", "", DictionaryEntry::DefaultAccess);
    // Description, definition and access all differ from plain, so equality can come from the word
    // alone.
    const DictionaryEntry described("colour", "British spelling", "hue",
                                    static_cast<DictionaryEntry::Access>(3));
    const DictionaryEntry capital("Colour", "", "", DictionaryEntry::DefaultAccess);
    EXPECT_TRUE(plain == described);
    EXPECT_FALSE(plain != described);
    EXPECT_TRUE(plain != capital);
    EXPECT_EQ(qHash(plain, 17), qHash(described, 17));
}

TEST(DictionaryEntryTest, SettersReplaceEachField)
{
    DictionaryEntry entry("colour", "", "", DictionaryEntry::DefaultAccess);
    entry.setWord("color");
    entry.setDescription("American spelling");
    entry.setDefinition("hue");
    entry.setAccess(static_cast<DictionaryEntry::Access>(2));
    EXPECT_EQ("color", entry.getWord());
    EXPECT_EQ("American spelling", entry.getDescription());
    EXPECT_EQ("hue", entry.getDefinition());
    EXPECT_EQ(2, entry.getAccess());
}

TEST(DictionaryEntryTest, ConvertsToARecordWithPresenceOfEachField)
{
    const vuka::data::Dictionary record = DictionaryEntry("colour", "", "", DictionaryEntry::DefaultAccess);
    EXPECT_TRUE(record.has_dictionary_word());
    EXPECT_TRUE(record.has_dictionary_description());
    EXPECT_TRUE(record.has_dictionary_definition());
    EXPECT_TRUE(record.has_dictionary_access());
    EXPECT_FALSE(record.has_dictionary_user_id());
    EXPECT_EQ("colour", record.dictionary_word());
    EXPECT_EQ("", record.dictionary_description());
    EXPECT_EQ(0, record.dictionary_access());

    const vuka::data::Dictionary empty =
        DictionaryEntry("", "orphan", "text", DictionaryEntry::DefaultAccess);
    // A present field takes bytes even when its text is empty, so size 0 means that none was set.
    EXPECT_EQ(0U, empty.ByteSizeLong());
    EXPECT_FALSE(empty.has_dictionary_description());
}
