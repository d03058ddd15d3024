// Key validator of a folder key: the descriptor's conditions plus the view
// permission. Build it, read conditions() once, drop it.
#pragma once

#include "core/proxy/folderkeyreader.h"
#include "core/proxy/keyvalidator.h"

class FolderKeyValidator : public KeyValidator<FolderKeyReader>
{
public:
    FolderKeyValidator(const vuka::data::FolderKey &key, const TimeZoneTable &timeZones,
                       const Clock &clock = Clock());
    ~FolderKeyValidator() override;
};
