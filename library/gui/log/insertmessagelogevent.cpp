/*
 * Builds the audit event for inserting a message. The constructor describes the event from the
 * reply type with class id 30, and handleEvent fills in the pairs from the request and reply that
 * the base class holds.
 */
#include "gui/log/insertmessagelogevent.h"

#include "gui/log/logeventfields.h"
#include "insertmessagereply3.pb.h"
#include "insertmessagerequest3.pb.h"

int InsertMessageLogEvent::m_SuccessOutcomeCnt = 0;
int InsertMessageLogEvent::m_FailureOutcomeCnt = 0;

InsertMessageLogEvent::InsertMessageLogEvent(int majorOpcode, int minorOpcode, const std::string &request,
                                             int majorErcode, int minorErcode, const std::string &reply,
                                             QObject *parent)
    : ReplyLogEvent(majorOpcode, minorOpcode, request, majorErcode, minorErcode, reply, parent)
{
    constexpr int ClassId = 30;
    constexpr cef::Severity Severity = static_cast<cef::Severity>(4);
    describeChange<vuka::data::InsertMessageReply>(ClassId, tr("Name"), Severity, m_SuccessOutcomeCnt,
                                                   m_FailureOutcomeCnt);
}

InsertMessageLogEvent::~InsertMessageLogEvent() = default;

bool InsertMessageLogEvent::handleEvent()
{
    // failed() keeps the reply of a failed insert from being parsed for an id. With details
    // wanted, the name pair is the message's subject, read from the request.
    return LogEventFields::insertion<LogEventFields::Message, vuka::data::InsertMessageRequest,
                                     vuka::data::InsertMessageReply>(*this, m_request, m_reply, failed(),
                                                                     false);
}
