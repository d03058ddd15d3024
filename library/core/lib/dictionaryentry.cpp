/*
 * Carries one dictionary word with its texts and access value until the conversion operator turns
 * it into a protobuf record. Equality and qHash both look at the word alone, so a hashed container
 * treats two entries with the same word as one, whatever their descriptions say.
 */
#include "core/lib/dictionaryentry.h"

#include "dictionary3.pb.h"

#include <QByteArrayView>
#include <QHashFunctions>

#include <utility>

DictionaryEntry::DictionaryEntry(const std::string &word, const std::string &description,
                                 const std::string &definition, DictionaryEntry::Access access)
    : m_word(word)
    , m_description(description)
    , m_definition(definition)
    , m_access(access)
{
}

std::string DictionaryEntry::getWord() const
{
    return m_word;
}

std::string DictionaryEntry::getDescription() const
{
    return m_description;
}

std::string DictionaryEntry::getDefinition() const
{
    return m_definition;
}

DictionaryEntry::Access DictionaryEntry::getAccess() const
{
    return m_access;
}

// An empty word is accepted here and shows only at conversion, which then yields an empty record.
void DictionaryEntry::setWord(std::string word)
{
    m_word = std::move(word);
}

void DictionaryEntry::setDescription(std::string description)
{
    m_description = std::move(description);
}

void DictionaryEntry::setDefinition(std::string definition)
{
    m_definition = std::move(definition);
}

void DictionaryEntry::setAccess(DictionaryEntry::Access access)
{
    m_access = access;
}

bool DictionaryEntry::operator==(const DictionaryEntry &other) const
{
    return m_word == other.m_word;
}

bool DictionaryEntry::operator!=(const DictionaryEntry &other) const
{
    return !(*this == other);
}

DictionaryEntry::operator vuka::data::Dictionary() const
{
    vuka::data::Dictionary record;
    // An entry without a word stands for nothing: the record stays empty.
    if (m_word.empty())
        return record;
    // Only a missing word stops the copy: an empty description or definition is still passed on.
    record.set_dictionary_word(m_word);
    record.set_dictionary_description(m_description);
    record.set_dictionary_definition(m_definition);
    record.set_dictionary_access(m_access);
    return record;
}

size_t qHash(const DictionaryEntry &entry, size_t seed)
{
    // getWord() returns a copy, which needs a name here because the byte view below points into
    // it.
    const std::string word = entry.getWord();
    return qHash(QByteArrayView(word.data(), static_cast<qsizetype>(word.size())), seed);
}
