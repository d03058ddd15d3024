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
    EXPECT_EQ(2, entries.size());
    const auto colour = entries.find(DictionaryEntry("colour", "", "", DictionaryEntry::DefaultAccess));
    ASSERT_NE(entries.end(), colour);
    EXPECT_EQ("", colour->getDescription());
    EXPECT_TRUE(entries.contains(DictionaryEntry("Colour", "x", "y", DictionaryEntry::DefaultAccess)));
}

TEST_F(SpellCheckerTest, ResetForgetsAddedWordsAndEntries)
{
    m_checker.reset();
    const std::string word = "Brindlexian";
    EXPECT_FALSE(m_checker.getSpellChecker()->spell(word));
    m_checker.getSpellChecker()->add(word);
    m_checker.addDictionaryEntry(DictionaryEntry(word, "", "", DictionaryEntry::DefaultAccess));
    EXPECT_TRUE(m_checker.getSpellChecker()->spell(word));

    m_checker.reset();
    EXPECT_FALSE(m_checker.getSpellChecker()->spell(word));
    EXPECT_TRUE(m_checker.getDictionaryEntries().isEmpty());
}
