/*
 * Sets up the event for a printed message, which differs from a printed document's in its class
 * number, 39 instead of 38, its counter, and the subject and request type given to the helper.
 */
#include "gui/log/printmessagelogevent.h"

#include "gui/log/logeventfields.h"
#include "logeventprintmessagerequest3.pb.h"

int PrintMessageLogEvent::m_Cnt = 0;

PrintMessageLogEvent::PrintMessageLogEvent(int majorOpcode, int minorOpcode, const std::string &request,
                                           QObject *parent)
    : RequestLogEvent(majorOpcode, minorOpcode, request, parent)
{
    constexpr int ClassId = 39;
    constexpr cef::Severity Severity = static_cast<cef::Severity>(7);
    describe(ClassId, tr("Name"), Severity, m_Cnt);
}

PrintMessageLogEvent::~PrintMessageLogEvent() = default;

bool PrintMessageLogEvent::handleEvent()
{
    // Outbound, since printing takes the message out of the client; a paste passes Inbound here.
    return LogEventFields::clientAction<LogEventFields::Message, vuka::data::LogEventPrintMessageRequest>(
        *this, m_request, LogEventFields::Outbound);
}
