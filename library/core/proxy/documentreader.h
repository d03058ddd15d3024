// Read-only view over a document record: tells whether a new document is
// complete enough to be sent.
#pragma once

#include "core/proxy/documentproxy.h"

#include "document3.pb.h"

class DocumentReader : public DocumentProxy
{
public:
    explicit DocumentReader(const vuka::data::Document &document);
    ~DocumentReader() override;

    // Every field a new document needs is present (values are not judged);
    // the identifier and the passcode are not needed.
    bool isValid() const;

private:
    const vuka::data::Document &m_document;
};
