#include "gui/log/printmessagelogevent.h"

#include "gui/log/logeventfields.h"
#include "logeventprintmessagerequest3.pb.h"

namespace {

constexpr int ClassId = 39;
constexpr cef::Severity Severity = static_cast<cef::Severity>(7);

} // namespace

int PrintMessageLogEvent::m_Cnt = 0;

PrintMessageLogEvent::PrintMessageLogEvent(int majorOpcode, int minorOpcode, const std::string &request,
                                           QObject *parent)
    : RequestLogEvent(majorOpcode, minorOpcode, request, parent)
{
    describe(ClassId, tr("Name"), Severity, m_Cnt);
}

PrintMessageLogEvent::~PrintMessageLogEvent() = default;

bool PrintMessageLogEvent::handleEvent()
{
    return LogEventFields::clientAction<LogEventFields::Message, vuka::data::LogEventPrintMessageRequest>(
        *this, m_request, LogEventFields::Outbound);
}
