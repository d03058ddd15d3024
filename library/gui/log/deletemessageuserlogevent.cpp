/*
 * Audits the removal of an addressee from a message: construction describes the record with the
 * reply type and outcome counts, then handleEvent() has the shared link helper read the request
 * with the message-user traits.
 */
#include "gui/log/deletemessageuserlogevent.h"

#include "deletemessageuserreply3.pb.h"
#include "deletemessageuserrequest3.pb.h"
#include "gui/log/logeventfields.h"

// Process-wide counts, starting at zero with each run of the client.
int DeleteMessageUserLogEvent::m_SuccessOutcomeCnt = 0;
int DeleteMessageUserLogEvent::m_FailureOutcomeCnt = 0;

DeleteMessageUserLogEvent::DeleteMessageUserLogEvent(int majorOpcode, int minorOpcode,
                                                     const std::string &request, int majorErcode,
                                                     int minorErcode, const std::string &reply,
                                                     QObject *parent)
    : ReplyLogEvent(majorOpcode, minorOpcode, request, majorErcode, minorErcode, reply, parent)
{
    constexpr int ClassId = 16;
    constexpr cef::Severity Severity = static_cast<cef::Severity>(5);
    // The name is translated in this class's own context, so the same source text "Name" can yield
    // a different event name for each class.
    describeChange<vuka::data::DeleteMessageUserReply>(ClassId, tr("Name"), Severity, m_SuccessOutcomeCnt,
                                                       m_FailureOutcomeCnt);
}

DeleteMessageUserLogEvent::~DeleteMessageUserLogEvent() = default;

bool DeleteMessageUserLogEvent::handleEvent()
{
    return LogEventFields::link<LogEventFields::MessageUserLink, vuka::data::DeleteMessageUserRequest>(
        *this, m_request);
}
