/*
 * Logs the outcome of a message update, with the reply's type given to describeChange() in the
 * constructor and the request's type to LogEventFields::update in handleEvent().
 */
#include "gui/log/updatemessagelogevent.h"

#include "gui/log/logeventfields.h"
#include "updatemessagereply3.pb.h"
#include "updatemessagerequest3.pb.h"

// Static, so both counts start at zero with the process and are shared by every event of this
// class, apart from the pairs that the document and folder events hold.
int UpdateMessageLogEvent::m_SuccessOutcomeCnt = 0;
int UpdateMessageLogEvent::m_FailureOutcomeCnt = 0;

UpdateMessageLogEvent::UpdateMessageLogEvent(int majorOpcode, int minorOpcode, const std::string &request,
                                             int majorErcode, int minorErcode, const std::string &reply,
                                             QObject *parent)
    : ReplyLogEvent(majorOpcode, minorOpcode, request, majorErcode, minorErcode, reply, parent)
{
    constexpr int ClassId = 62;
    constexpr cef::Severity Severity = static_cast<cef::Severity>(4);
    describeChange<vuka::data::UpdateMessageReply>(ClassId, tr("Name"), Severity, m_SuccessOutcomeCnt,
                                                   m_FailureOutcomeCnt);
}

UpdateMessageLogEvent::~UpdateMessageLogEvent() = default;

bool UpdateMessageLogEvent::handleEvent()
{
    return LogEventFields::update<LogEventFields::Message, vuka::data::UpdateMessageRequest>(*this,
                                                                                             m_request);
}
