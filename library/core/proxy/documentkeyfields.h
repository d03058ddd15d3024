// How a document key stores the parts it shares with a folder key (grantee,
// owner, description, properties, creation date, security descriptor), for
// KeyRecordReader and KeyRecordWriter.
#pragma once

#include "core/proxy/documentkeyproxy.h"

#include "documentkey3.pb.h"

#include <cstdint>
#include <string>

// Passed as the template argument of KeyRecordReader and KeyRecordWriter, which reach the
// differently named fields of each key type through such static functions. It holds no state;
// every function works on the record it is given.
struct DocumentKeyFields
{
    using Proxy = DocumentKeyProxy;
    using Record = vuka::data::DocumentKey;

    static bool hasUser(const Record &key) { return key.has_document_key_user(); }
    // For an absent user protobuf returns a shared default record, so hasUser() is what tells
    // absent from empty.
    static const vuka::data::User &user(const Record &key) { return key.document_key_user(); }
    // Creates the user when absent, so the call alone makes hasUser() true. The key keeps
    // ownership of the pointer.
    static vuka::data::User *mutableUser(Record &key) { return key.mutable_document_key_user(); }
    static bool hasOwner(const Record &key) { return key.has_document_key_owner(); }
    static const vuka::data::User &owner(const Record &key) { return key.document_key_owner(); }

    static const std::string &description(const Record &key) { return key.document_key_description(); }
    static void setDescription(Record &key, const std::string &text)
    {
        key.set_document_key_description(text);
    }
    static bool hasProperties(const Record &key) { return key.has_document_key_properties(); }
    static std::uint32_t properties(const Record &key) { return key.document_key_properties(); }
    // Replaces the whole word: to change one bit, read properties() first and write the combined
    // value back.
    static void setProperties(Record &key, std::uint32_t word) { key.set_document_key_properties(word); }
    static const std::string &creationDate(const Record &key) { return key.document_key_creation_date(); }

    static bool hasDescriptor(const Record &key) { return key.has_document_key_security_descriptor(); }
    static const vuka::data::SecurityDescriptor &descriptor(const Record &key)
    {
        return key.document_key_security_descriptor();
    }
    // Like mutableUser(), adds an empty descriptor when there is none.
    static vuka::data::SecurityDescriptor *mutableDescriptor(Record &key)
    {
        return key.mutable_document_key_security_descriptor();
    }
};
