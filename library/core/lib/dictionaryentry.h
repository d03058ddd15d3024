// One word the user added to the spelling dictionary, with its description,
// definition and access value; it becomes a vuka::data::Dictionary record.
#pragma once

#include <QtGlobal>

#include <string>

namespace vuka::data {
class Dictionary;
}

class DictionaryEntry
{
public:
    // Carried to the record's dictionary_access; every word the client adds has 0.
    enum Access : int
    {
        DefaultAccess = 0
    };

    DictionaryEntry(const std::string &word, const std::string &description, const std::string &definition,
                    DictionaryEntry::Access access);
    DictionaryEntry(const DictionaryEntry &) = default;
    DictionaryEntry &operator=(const DictionaryEntry &) = default;
    virtual ~DictionaryEntry() = default;

    std::string getWord() const;
    std::string getDescription() const;
    std::string getDefinition() const;
    DictionaryEntry::Access getAccess() const;

    void setWord(std::string word);
    void setDescription(std::string description);
    void setDefinition(std::string definition);
    void setAccess(DictionaryEntry::Access access);

    // Entries are the same when their words are, byte for byte.
    bool operator==(const DictionaryEntry &other) const;
    bool operator!=(const DictionaryEntry &other) const;

    operator vuka::data::Dictionary() const;

private:
    std::string m_word;
    std::string m_description;
    std::string m_definition;
    DictionaryEntry::Access m_access;
};

size_t qHash(const DictionaryEntry &entry, size_t seed = 0);
