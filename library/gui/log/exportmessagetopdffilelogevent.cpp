/*
 * Describes the export of a message to PDF as an audit record; handleEvent() then runs the shared
 * client-action helper on the request with the message traits, as outbound data.
 */
#include "gui/log/exportmessagetopdffilelogevent.h"

#include "gui/log/logeventfields.h"
#include "logeventexportmessagetopdffilerequest3.pb.h"

// Shared by all instances of this class, and read back through getCnt().
int ExportMessageToPdfFileLogEvent::m_Cnt = 0;

ExportMessageToPdfFileLogEvent::ExportMessageToPdfFileLogEvent(int majorOpcode, int minorOpcode,
                                                               const std::string &request, QObject *parent)
    : RequestLogEvent(majorOpcode, minorOpcode, request, parent)
{
    constexpr int ClassId = 21;
    constexpr cef::Severity Severity = static_cast<cef::Severity>(7);
    // "Name" is only the lookup key within this class's translation context.
    describe(ClassId, tr("Name"), Severity, m_Cnt);
}

ExportMessageToPdfFileLogEvent::~ExportMessageToPdfFileLogEvent() = default;

bool ExportMessageToPdfFileLogEvent::handleEvent()
{
    return LogEventFields::clientAction<LogEventFields::Message,
                                        vuka::data::LogEventExportMessageToPdfFileRequest>(
        *this, m_request, LogEventFields::Outbound);
}
