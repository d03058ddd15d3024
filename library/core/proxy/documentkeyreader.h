// Read-only view over a document key: its fields with fixed values for absent
// ones, its bit words by name, and the texts the key lists show.
#pragma once

#include "core/proxy/documentkeyfields.h"
#include "core/proxy/keyrecordreader.h"

#include <string>

class DocumentKeyReader : public KeyRecordReader<DocumentKeyFields>
{
public:
    explicit DocumentKeyReader(const vuka::data::DocumentKey &key);
    ~DocumentKeyReader() override;

    int documentId() const;
    std::string documentName() const;
    std::string documentRevision() const;
    bool documentRevisionValid() const;

    std::string expirationDateDisplay() const;
    std::string documentRevisionDisplay() const;
    std::string documentRevisionToolTip() const;
};

// Compares what a user can change in a key; the owner, properties, creation
// date, audits and expiration action take no part.
bool operator==(const DocumentKeyReader &left, const DocumentKeyReader &right);
bool operator!=(const DocumentKeyReader &left, const DocumentKeyReader &right);
