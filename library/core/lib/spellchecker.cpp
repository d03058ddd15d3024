/*
 * Builds the Hunspell object lazily: the path setters only store strings, reset() drops the old
 * object and marks a build as pending, and the next getSpellChecker() loads both files. Paths must
 * be set before that call, and a pointer obtained earlier dangles after reset().
 */
#include "core/lib/spellchecker.h"

#include <hunspell/hunspell.hxx>

SpellChecker::SpellChecker() = default;

// Defined here, where Hunspell is a complete type, because unique_ptr has to delete it.
SpellChecker::~SpellChecker() = default;

SpellChecker &SpellChecker::instance()
{
    static SpellChecker spellChecker;
    return spellChecker;
}

void SpellChecker::setDictionaryFile(const std::string &path)
{
    m_dictionaryFile = path;
}

void SpellChecker::setAffixFile(const std::string &path)
{
    m_affixFile = path;
}

void SpellChecker::reset()
{
    m_hunspell.reset();
    m_buildPending = true;
    m_dictionaryEntries.clear();
}

Hunspell *SpellChecker::getSpellChecker()
{
    if (m_buildPending) {
        m_hunspell = std::make_unique<Hunspell>(m_affixFile.c_str(), m_dictionaryFile.c_str(), nullptr);
        m_buildPending = false;
    }
    return m_hunspell.get();
}

const QSet<DictionaryEntry> &SpellChecker::getDictionaryEntries() const
{
    return m_dictionaryEntries;
}

void SpellChecker::addDictionaryEntry(const DictionaryEntry &entry)
{
    // The entry already there keeps its description and definition.
    if (!m_dictionaryEntries.contains(entry))
        m_dictionaryEntries.insert(entry);
}
