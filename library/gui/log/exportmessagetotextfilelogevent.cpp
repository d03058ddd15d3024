/*
 * Describes the export of a message to text as an audit record, leaving the request's fields to
 * the shared client-action helper, which is told that the data is outbound.
 */
#include "gui/log/exportmessagetotextfilelogevent.h"

#include "gui/log/logeventfields.h"
#include "logeventexportmessagetotextfilerequest3.pb.h"

int ExportMessageToTextFileLogEvent::m_Cnt = 0;

ExportMessageToTextFileLogEvent::ExportMessageToTextFileLogEvent(int majorOpcode, int minorOpcode,
                                                                 const std::string &request, QObject *parent)
    : RequestLogEvent(majorOpcode, minorOpcode, request, parent)
{
    constexpr int ClassId = 22;
    // Like the other exports, this is graded 7 whatever the format or the object exported.
    constexpr cef::Severity Severity = static_cast<cef::Severity>(7);
    describe(ClassId, tr("Name"), Severity, m_Cnt);
}

ExportMessageToTextFileLogEvent::~ExportMessageToTextFileLogEvent() = default;

bool ExportMessageToTextFileLogEvent::handleEvent()
{
    // The request type must be the one that was serialised for this event.
    return LogEventFields::clientAction<LogEventFields::Message,
                                        vuka::data::LogEventExportMessageToTextFileRequest>(
        *this, m_request, LogEventFields::Outbound);
}
