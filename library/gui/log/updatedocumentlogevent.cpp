/*
 * Logs the outcome of a document update. The constructor hands the raw request and reply to the
 * base class and describes the event by the reply's type, and handleEvent() then works on the
 * request.
 */
#include "gui/log/updatedocumentlogevent.h"

#include "gui/log/logeventfields.h"
#include "updatedocumentreply3.pb.h"
#include "updatedocumentrequest3.pb.h"

int UpdateDocumentLogEvent::m_SuccessOutcomeCnt = 0;
int UpdateDocumentLogEvent::m_FailureOutcomeCnt = 0;

UpdateDocumentLogEvent::UpdateDocumentLogEvent(int majorOpcode, int minorOpcode, const std::string &request,
                                               int majorErcode, int minorErcode, const std::string &reply,
                                               QObject *parent)
    : ReplyLogEvent(majorOpcode, minorOpcode, request, majorErcode, minorErcode, reply, parent)
{
    constexpr int ClassId = 56;
    constexpr cef::Severity Severity = static_cast<cef::Severity>(4);
    describeChange<vuka::data::UpdateDocumentReply>(ClassId, tr("Name"), Severity, m_SuccessOutcomeCnt,
                                                    m_FailureOutcomeCnt);
}

UpdateDocumentLogEvent::~UpdateDocumentLogEvent() = default;

bool UpdateDocumentLogEvent::handleEvent()
{
    // The two template arguments pick the document fields and the message type for m_request. The
    // result is passed on as it is, so a false from update() is a false here.
    return LogEventFields::update<LogEventFields::Document, vuka::data::UpdateDocumentRequest>(*this,
                                                                                               m_request);
}
