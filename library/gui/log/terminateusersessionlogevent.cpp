/*
 * Gives a session-termination reply its log event: the constructor passes opcodes, request, error
 * codes and reply to the base class, then describes the event with class id 54, severity 4 and two
 * counters shared by all instances.
 */
#include "gui/log/terminateusersessionlogevent.h"

int TerminateUserSessionLogEvent::m_SuccessOutcomeCnt = 0;
int TerminateUserSessionLogEvent::m_FailureOutcomeCnt = 0;

TerminateUserSessionLogEvent::TerminateUserSessionLogEvent(int majorOpcode, int minorOpcode,
                                                           const std::string &request, int majorErcode,
                                                           int minorErcode, const std::string &reply,
                                                           QObject *parent)
    : ReplyLogEvent(majorOpcode, minorOpcode, request, majorErcode, minorErcode, reply, parent)
{
    constexpr int ClassId = 54;
    constexpr cef::Severity Severity = static_cast<cef::Severity>(4);
    describe(ClassId, tr("Name"), Severity, m_SuccessOutcomeCnt, m_FailureOutcomeCnt);
}

TerminateUserSessionLogEvent::~TerminateUserSessionLogEvent() = default;

bool TerminateUserSessionLogEvent::handleEvent()
{
    // Decodes neither request nor reply, so the result is true even when either is malformed.
    return true;
}
