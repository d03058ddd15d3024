// Mutable view over a document key: sets each field and each bit by name,
// creating the sub-records a field lives in, before the key is sent.
#pragma once

#include "core/proxy/documentkeyfields.h"
#include "core/proxy/keyrecordwriter.h"

#include <string>

class DocumentKeyReader;

class DocumentKeyWriter : public KeyRecordWriter<DocumentKeyFields>
{
public:
    // The initialization mode is accepted for symmetry with the other writers
    // and leaves the key as it is: the callers set every field themselves.
    DocumentKeyWriter(vuka::data::DocumentKey &key, Initialization initialization);
    ~DocumentKeyWriter() override;

    // Replaces the whole key by a copy of the reader's key.
    DocumentKeyWriter &operator=(const DocumentKeyReader &reader);

    void setDocumentId(int id);
    void setDocumentName(const std::string &name);
    void setDocumentRevision(const std::string &revision);
    // Stored in the database form; a text that is not a timestamp leaves the key unchanged.
    void setCreationDate(const std::string &date);
    // Stored in the database form; a text that is not a timestamp leaves the key unchanged.
    void setExpirationDate(const std::string &date);
    void setExpirationAction(Action action);
};
