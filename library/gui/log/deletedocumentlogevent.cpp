/*
 * Audits a document deletion from the request and the server's reply. The constructor describes
 * the record by way of the reply type and two process-wide outcome counts; handleEvent() then
 * takes the document's fields from the request alone.
 */
#include "gui/log/deletedocumentlogevent.h"

#include "deletedocumentreply3.pb.h"
#include "deletedocumentrequest3.pb.h"
#include "gui/log/logeventfields.h"

// Static, so the counts outlive the single event and are shared by all of them.
int DeleteDocumentLogEvent::m_SuccessOutcomeCnt = 0;
int DeleteDocumentLogEvent::m_FailureOutcomeCnt = 0;

DeleteDocumentLogEvent::DeleteDocumentLogEvent(int majorOpcode, int minorOpcode, const std::string &request,
                                               int majorErcode, int minorErcode, const std::string &reply,
                                               QObject *parent)
    : ReplyLogEvent(majorOpcode, minorOpcode, request, majorErcode, minorErcode, reply, parent)
{
    constexpr int ClassId = 7;
    constexpr cef::Severity Severity = static_cast<cef::Severity>(5);
    // Both counts are plain ints, so the compiler would not notice if they were passed in the
    // other order.
    describeChange<vuka::data::DeleteDocumentReply>(ClassId, tr("Name"), Severity, m_SuccessOutcomeCnt,
                                                    m_FailureOutcomeCnt);
}

DeleteDocumentLogEvent::~DeleteDocumentLogEvent() = default;

bool DeleteDocumentLogEvent::handleEvent()
{
    return LogEventFields::deletion<LogEventFields::Document, vuka::data::DeleteDocumentRequest>(*this,
                                                                                                 m_request);
}
