/*
 * Adds the document-specific view condition to those kept by KeyValidator.
 */
#include "core/proxy/documentkeyvalidator.h"

DocumentKeyValidator::DocumentKeyValidator(const vuka::data::DocumentKey &key, const TimeZoneTable &timeZones,
                                           const Clock &clock)
    : KeyValidator<DocumentKeyReader>(DocumentKeyReader(key), timeZones, clock)
{
    // Or-ing the bit in keeps the conditions already set, so one key can report several.
    if (!DocumentKeyReader(key).permission(DocumentKeyReader::PermissionViewDocumentContents))
        m_conditions |= ConditionViewPermissionDenied;
}

DocumentKeyValidator::~DocumentKeyValidator() = default;
