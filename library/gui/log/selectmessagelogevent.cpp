/*
 * Audits a select of messages, with the outcome counted as the event is constructed and the
 * reply's content left to handleEvent().
 */
#include "gui/log/selectmessagelogevent.h"

#include "gui/log/logeventfields.h"
#include "selectmessagereply3.pb.h"

int SelectMessageLogEvent::m_SuccessOutcomeCnt = 0;
int SelectMessageLogEvent::m_FailureOutcomeCnt = 0;

SelectMessageLogEvent::SelectMessageLogEvent(int majorOpcode, int minorOpcode, const std::string &request,
                                             int majorErcode, int minorErcode, const std::string &reply,
                                             QObject *parent)
    : ReplyLogEvent(majorOpcode, minorOpcode, request, majorErcode, minorErcode, reply, parent)
{
    constexpr int ClassId = 48;
    constexpr cef::Severity Severity = static_cast<cef::Severity>(1);
    // The count advances even if the event never yields a line, since this runs before
    // handleEvent().
    describe(ClassId, tr("Name"), Severity, m_SuccessOutcomeCnt, m_FailureOutcomeCnt);
}

SelectMessageLogEvent::~SelectMessageLogEvent() = default;

bool SelectMessageLogEvent::handleEvent()
{
    // The result is passed on unchanged as this event's own verdict on its input.
    return LogEventFields::selection<LogEventFields::Message, vuka::data::SelectMessageReply>(*this, m_reply);
}
