// Key validator of a document key: the descriptor's conditions plus the view
// permission. Build it, read conditions() once, drop it.
#pragma once

#include "core/proxy/documentkeyreader.h"
#include "core/proxy/keyvalidator.h"

class DocumentKeyValidator : public KeyValidator<DocumentKeyReader>
{
public:
    DocumentKeyValidator(const vuka::data::DocumentKey &key, const TimeZoneTable &timeZones,
                         const Clock &clock = Clock());
    ~DocumentKeyValidator() override;
};
