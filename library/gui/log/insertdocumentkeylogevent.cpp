/*
 * Audits the grant of a document key. The constructor describes the record from the reply type,
 * class id, severity and outcome counts, and handleEvent() has the shared key-grant helper read
 * the request with the document-key traits.
 */
#include "gui/log/insertdocumentkeylogevent.h"

#include "gui/log/logeventfields.h"
#include "insertdocumentkeyreply3.pb.h"
#include "insertdocumentkeyrequest3.pb.h"

// Counted apart from the insertion of the document itself, which has its own pair.
int InsertDocumentKeyLogEvent::m_SuccessOutcomeCnt = 0;
int InsertDocumentKeyLogEvent::m_FailureOutcomeCnt = 0;

InsertDocumentKeyLogEvent::InsertDocumentKeyLogEvent(int majorOpcode, int minorOpcode,
                                                     const std::string &request, int majorErcode,
                                                     int minorErcode, const std::string &reply,
                                                     QObject *parent)
    : ReplyLogEvent(majorOpcode, minorOpcode, request, majorErcode, minorErcode, reply, parent)
{
    constexpr int ClassId = 25;
    constexpr cef::Severity Severity = static_cast<cef::Severity>(4);
    describeChange<vuka::data::InsertDocumentKeyReply>(ClassId, tr("Name"), Severity, m_SuccessOutcomeCnt,
                                                       m_FailureOutcomeCnt);
}

InsertDocumentKeyLogEvent::~InsertDocumentKeyLogEvent() = default;

bool InsertDocumentKeyLogEvent::handleEvent()
{
    // Only the request is handed over; unlike the document insertion, this step needs neither the
    // reply nor failed().
    return LogEventFields::keyGrant<LogEventFields::DocumentKey, vuka::data::InsertDocumentKeyRequest>(
        *this, m_request);
}
