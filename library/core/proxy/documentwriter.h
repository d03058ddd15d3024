// Gives a new document record its defaults: no identifiers yet, empty texts,
// both dates now, and a descriptor that is always active and grants every
// permission (or, expired, nothing).
#pragma once

#include "core/proxy/documentproxy.h"

#include "document3.pb.h"

class DocumentWriter : public DocumentProxy
{
public:
    DocumentWriter(vuka::data::Document &document, Initialization initialization);
    ~DocumentWriter() override;

private:
    vuka::data::Document &m_document;
};
