/*
 * Exercises the spell checker on temporary copies of the dictionary and affix resources. The
 * fixture hands over the two paths, but no Hunspell instance exists until a test calls reset() and
 * then asks for one. The tests use two stores: the words known to the Hunspell instance, and the
 * set of dictionary entries kept beside it. A reset clears both, and the next request reads the
 * files again.
 */
#include "core/lib/spellchecker.h"

#include "core/lib/utils.h"
#include "resources/resources.h"

#include <QTemporaryFile>

#include <hunspell/hunspell.hxx>

#include <gtest/gtest.h>

#include <algorithm>

namespace {

// A spell checker built the way start-up builds it, from copies of the
// compiled-in dictionary and affix files.
class SpellCheckerTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Paths starting with ":resources/" can be opened only after the resources are registered,
        // so this comes before the copies.
        resources::registerClientResources();
        const QString dictionary =
            utils::CopyResourceToTempororyFile(QStringLiteral(":resources/resource.dic"), m_dictionary);
        const QString affix =
            utils::CopyResourceToTempororyFile(QStringLiteral(":resources/resource.aff"), m_affix);
        ASSERT_FALSE(dictionary.isEmpty());
        ASSERT_FALSE(affix.isEmpty());
        m_checker.setDictionaryFile(dictionary.toStdString());
        m_checker.setAffixFile(affix.toStdString());
    }

    // The checker gets only paths and reads them later, and a QTemporaryFile deletes its file when
    // destroyed. Both files are therefore members, declared before the checker so that they
    // outlive it.
    QTemporaryFile m_dictionary;
    QTemporaryFile m_affix;
    SpellChecker m_checker;
};

} // namespace

TEST_F(SpellCheckerTest, NoHunspellBeforeTheFirstReset)
{
    EXPECT_EQ(nullptr, m_checker.getSpellChecker());
    EXPECT_TRUE(m_checker.getDictionaryEntries().isEmpty());
}

TEST_F(SpellCheckerTest, SpellsAndSuggestsWithTheEnglishDictionary)
{
    m_checker.reset();
    Hunspell *hunspell = m_checker.getSpellChecker();
    ASSERT_NE(nullptr, hunspell);
    const struct
    {
        std::string word;
        bool correct;
    } cases[] = {
        {"encrypted", true}, {"documents", true}, {"Tuesday", true}, {"recieve", false}, {"documnet", false}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.word);
        EXPECT_EQ(c.correct, hunspell->spell(c.word));
    }
    // Only the presence of "receive" is checked, since the order of suggestions depends on the
    // dictionary data.
    const std::vector<std::string> suggestions = hunspell->suggest(std::string("recieve"));
    EXPECT_NE(suggestions.end(), std::find(suggestions.begin(), suggestions.end(), "receive"));
}

TEST_F(SpellCheckerTest, EntriesKeepOnePerWordCaseSensitively)
{
    m_checker.addDictionaryEntry(DictionaryEntry("colour", "", "", DictionaryEntry::DefaultAccess));
    m_checker.addDictionaryEntry(
        DictionaryEntry("colour", "British spelling", "", DictionaryEntry::DefaultAccess));
    m_checker.addDictionaryEntry(DictionaryEntry("Colour", "", "", DictionaryEntry::DefaultAccess));

    const QSet<DictionaryEntry> &entries = m_checker.getDictionaryEntries();
    // Three additions leave two entries: the second "colour" is dropped, while "Colour" counts as
    // another word.
    EXPECT_EQ(2, entries.size());
    const auto colour = entries.find(DictionaryEntry("colour", "", "", DictionaryEntry::DefaultAccess));
    ASSERT_NE(entries.end(), colour);
    // The empty description shows that the first entry stayed and the later duplicate did not
    // replace it.
    EXPECT_EQ("", colour->getDescription());
    // The lookup succeeds although both texts after the word differ, so they take no part in
    // equality or hashing.
    EXPECT_TRUE(entries.contains(DictionaryEntry("Colour", "x", "y", DictionaryEntry::DefaultAccess)));
}

TEST_F(SpellCheckerTest, ResetForgetsAddedWordsAndEntries)
{
    m_checker.reset();
    const std::string word = "Brindlexian";
    // The word must be unknown at first, or the check after the second reset would prove nothing.
    EXPECT_FALSE(m_checker.getSpellChecker()->spell(word));
    m_checker.getSpellChecker()->add(word);
    m_checker.addDictionaryEntry(DictionaryEntry(word, "", "", DictionaryEntry::DefaultAccess));
    EXPECT_TRUE(m_checker.getSpellChecker()->spell(word));

    m_checker.reset();
    EXPECT_FALSE(m_checker.getSpellChecker()->spell(word));
    EXPECT_TRUE(m_checker.getDictionaryEntries().isEmpty());
}

TEST_F(SpellCheckerTest, FilesAreReadWhenTheCheckerIsFirstAskedFor)
{
    // Start-up resets the checker before anything needs it; the files are
    // read only when the checker is first asked for, so a word written into
    // the dictionary copy between the two is known.
    m_checker.reset();
    ASSERT_TRUE(m_dictionary.seek(0));
    QByteArray dictionary = m_dictionary.readAll();
    // A Hunspell dictionary opens with a line holding its word count. A result of -1 (no line
    // feed) or 0 (empty first line) stops the test.
    const int firstLineEnd = dictionary.indexOf('\n');
    ASSERT_GT(firstLineEnd, 0);
    const int count = dictionary.left(firstLineEnd).toInt();
    // Only the digits are replaced and the line feed stays. The array grows if the new count is
    // longer, as from 99 to 100.
    dictionary.replace(0, firstLineEnd, QByteArray::number(count + 1));
    dictionary.append("brindlexish\n");
    ASSERT_TRUE(m_dictionary.resize(0));
    ASSERT_TRUE(m_dictionary.seek(0));
    ASSERT_EQ(dictionary.size(), m_dictionary.write(dictionary));
    // The checker opens the file by its path, so bytes still in this object's buffer would be
    // invisible to it.
    ASSERT_TRUE(m_dictionary.flush());

    Hunspell *hunspell = m_checker.getSpellChecker();
    ASSERT_NE(nullptr, hunspell);
    EXPECT_TRUE(hunspell->spell(std::string("brindlexish")));
    // A second request without a reset must return the same instance, or words added at run time
    // would be lost.
    EXPECT_EQ(hunspell, m_checker.getSpellChecker());

    // A reset forgets what was added to the instance, and builds anew on demand.
    hunspell->add(std::string("vukaword"));
    EXPECT_TRUE(m_checker.getSpellChecker()->spell(std::string("vukaword")));
    m_checker.reset();
    ASSERT_NE(nullptr, m_checker.getSpellChecker());
    EXPECT_FALSE(m_checker.getSpellChecker()->spell(std::string("vukaword")));
}
