/*
 * Reads the document's own fields of a key and turns its dates into texts for display; the fields
 * shared with folder keys come through KeyRecordReader. Both revision texts depend on
 * documentRevisionValid(), so they are empty together. Equality compares the results of the
 * getters, not the raw records.
 */
#include "core/proxy/documentkeyreader.h"

#include "consistency.h"
#include "core/proxy/keyreader.h"
#include "database/lib/dbid.h"
#include "database/lib/dbtimestamp.h"

DocumentKeyReader::DocumentKeyReader(const vuka::data::DocumentKey &key)
    : KeyRecordReader(key)
{
}

DocumentKeyReader::~DocumentKeyReader() = default;

int DocumentKeyReader::documentId() const
{
    // Both levels are tested because a key may carry a document with a name but no identifier;
    // protobuf would then return 0 instead of m_NullId.
    if (!record().has_document_key_document() || !record().document_key_document().has_document_id())
        return DbId::m_NullId;
    return record().document_key_document().document_id();
}

std::string DocumentKeyReader::documentName() const
{
    return record().has_document_key_document() ? record().document_key_document().document_name()
                                                : std::string();
}

std::string DocumentKeyReader::documentRevision() const
{
    return record().document_key_document_revision();
}

bool DocumentKeyReader::documentRevisionValid() const
{
    // A revision holding the maximum timestamp counts as no revision, just like an absent one.
    return record().has_document_key_document_revision() &&
           !DbTimestamp(record().document_key_document_revision()).isMaxTimestamp();
}

// The check stays here, not in the shared reader, so that a failure names
// this reader's source.
std::string DocumentKeyReader::expirationDateDisplay() const
{
    const std::string stored = expirationDate();
    // An empty date is an ordinary case and returns before the check, which is left to catch
    // stored texts that are not timestamps.
    if (stored.empty())
        return std::string();
    const DbTimestamp timestamp(stored);
    if (!BRINDLEX_CHECK(timestamp.isValid()))
        return std::string();
    return keytext::LocalDisplayString(stored);
}

std::string DocumentKeyReader::documentRevisionDisplay() const
{
    if (!documentRevisionValid())
        return std::string();
    return keytext::LocalRfcString(documentRevision());
}

std::string DocumentKeyReader::documentRevisionToolTip() const
{
    if (!documentRevisionValid())
        return std::string();
    return keytext::LocalDisplayString(documentRevision());
}

bool operator==(const DocumentKeyReader &left, const DocumentKeyReader &right)
{
    // Absent and empty names compare equal, as do two absent identifiers, since the getters give
    // both sides the same fallback.
    return left.documentId() == right.documentId() && left.documentName() == right.documentName() &&
           EqualGrants(left, right) && left.documentRevision() == right.documentRevision();
}

bool operator!=(const DocumentKeyReader &left, const DocumentKeyReader &right)
{
    return !(left == right);
}
