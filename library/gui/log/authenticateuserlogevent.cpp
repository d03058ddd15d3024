#include "gui/log/authenticateuserlogevent.h"

int AuthenticateUserLogEvent::m_SuccessOutcomeCnt = 0;
int AuthenticateUserLogEvent::m_FailureOutcomeCnt = 0;

AuthenticateUserLogEvent::AuthenticateUserLogEvent(int majorOpcode, int minorOpcode,
                                                   const std::string &request, int majorErcode,
                                                   int minorErcode, const std::string &reply, QObject *parent)
    : ReplyLogEvent(majorOpcode, minorOpcode, request, majorErcode, minorErcode, reply, parent)
{
    constexpr int ClassId = 1;
    constexpr cef::Severity Severity = static_cast<cef::Severity>(4);
    describe(ClassId, tr("Name"), Severity, m_SuccessOutcomeCnt, m_FailureOutcomeCnt);
}

AuthenticateUserLogEvent::~AuthenticateUserLogEvent() = default;

bool AuthenticateUserLogEvent::handleEvent()
{
    return true;
}

bool AuthenticateUserLogEvent::auditRequired() const
{
    // Nobody is logged on whose audit word could ask for a refused log-on,
    // yet it must leave a trace.
    return failed();
}
