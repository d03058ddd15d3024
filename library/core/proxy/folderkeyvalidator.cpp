#include "core/proxy/folderkeyvalidator.h"

FolderKeyValidator::FolderKeyValidator(const vuka::data::FolderKey &key, const TimeZoneTable &timeZones,
                                       const Clock &clock)
    : KeyValidator<FolderKeyReader>(FolderKeyReader(key), timeZones, clock)
{
    // The base constructor has already filled the word, so this bit joins the others: an expired
    // key without view permission holds 0x20 | 0x40 = 0x60.
    if (!FolderKeyReader(key).permission(FolderKeyReader::PermissionViewFolderContents))
        m_conditions |= ConditionViewPermissionDenied;
}

FolderKeyValidator::~FolderKeyValidator() = default;
