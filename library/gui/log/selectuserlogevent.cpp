/*
 * Audits a select of users: construction fixes the record's kind and count, and handleEvent() adds
 * what the stored reply tells.
 */
#include "gui/log/selectuserlogevent.h"

#include "gui/log/logeventfields.h"
#include "selectuserreply3.pb.h"

int SelectUserLogEvent::m_SuccessOutcomeCnt = 0;
int SelectUserLogEvent::m_FailureOutcomeCnt = 0;

SelectUserLogEvent::SelectUserLogEvent(int majorOpcode, int minorOpcode, const std::string &request,
                                       int majorErcode, int minorErcode, const std::string &reply,
                                       QObject *parent)
    : ReplyLogEvent(majorOpcode, minorOpcode, request, majorErcode, minorErcode, reply, parent)
{
    constexpr int ClassId = 52;
    constexpr cef::Severity Severity = static_cast<cef::Severity>(1);
    // tr() looks the name up in this class's own context, so the same source text can be
    // translated differently for each event class.
    describe(ClassId, tr("Name"), Severity, m_SuccessOutcomeCnt, m_FailureOutcomeCnt);
}

SelectUserLogEvent::~SelectUserLogEvent() = default;

bool SelectUserLogEvent::handleEvent()
{
    // Works on the reply alone; the request is not passed.
    return LogEventFields::selection<LogEventFields::User, vuka::data::SelectUserReply>(*this, m_reply);
}
