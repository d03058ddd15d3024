// The process-wide Hunspell instance built from the compiled-in English
// dictionary, and the words the user added since it was last reset.
#pragma once

#include "core/lib/dictionaryentry.h"

#include <QSet>

#include <memory>
#include <string>

class Hunspell;

class SpellChecker
{
public:
    // Tests build their own instances; the program uses instance().
    SpellChecker();
    virtual ~SpellChecker();
    SpellChecker(const SpellChecker &) = delete;
    SpellChecker &operator=(const SpellChecker &) = delete;

    static SpellChecker &instance();

    void setDictionaryFile(const std::string &path);
    void setAffixFile(const std::string &path);
    // Starts afresh from the two files, forgetting every word added since the
    // last reset, and empties the entries. Loading the files takes tens of
    // milliseconds and nothing needs them before a log-on, so the Hunspell
    // instance is built when it is first asked for.
    void reset();

    // Null before the first reset(); the spell checker keeps ownership.
    Hunspell *getSpellChecker();
    const QSet<DictionaryEntry> &getDictionaryEntries() const;
    // An entry whose word is already there is dropped.
    void addDictionaryEntry(const DictionaryEntry &entry);

private:
    std::string m_dictionaryFile;
    std::string m_affixFile;
    std::unique_ptr<Hunspell> m_hunspell;
    bool m_buildPending = false;
    QSet<DictionaryEntry> m_dictionaryEntries;
};
