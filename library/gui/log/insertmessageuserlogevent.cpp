/*
 * Builds the audit event for adding a user to a message. The constructor describes the event from
 * the reply type with class id 33, and handleEvent takes the message id and the user id from the
 * row held in the request.
 */
#include "gui/log/insertmessageuserlogevent.h"

#include "gui/log/logeventfields.h"
#include "insertmessageuserreply3.pb.h"
#include "insertmessageuserrequest3.pb.h"

int InsertMessageUserLogEvent::m_SuccessOutcomeCnt = 0;
int InsertMessageUserLogEvent::m_FailureOutcomeCnt = 0;

InsertMessageUserLogEvent::InsertMessageUserLogEvent(int majorOpcode, int minorOpcode,
                                                     const std::string &request, int majorErcode,
                                                     int minorErcode, const std::string &reply,
                                                     QObject *parent)
    : ReplyLogEvent(majorOpcode, minorOpcode, request, majorErcode, minorErcode, reply, parent)
{
    constexpr int ClassId = 33;
    constexpr cef::Severity Severity = static_cast<cef::Severity>(4);
    describeChange<vuka::data::InsertMessageUserReply>(ClassId, tr("Name"), Severity, m_SuccessOutcomeCnt,
                                                       m_FailureOutcomeCnt);
}

InsertMessageUserLogEvent::~InsertMessageUserLogEvent() = default;

bool InsertMessageUserLogEvent::handleEvent()
{
    // Both ids are checked before either is written, so a null user id leaves the message id out
    // too and gives false.
    return LogEventFields::heldLink<LogEventFields::MessageUserLink, vuka::data::InsertMessageUserRequest>(
        *this, m_request);
}
