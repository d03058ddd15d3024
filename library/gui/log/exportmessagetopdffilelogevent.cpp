#include "gui/log/exportmessagetopdffilelogevent.h"

#include "gui/log/logeventfields.h"
#include "logeventexportmessagetopdffilerequest3.pb.h"

namespace {

constexpr int ClassId = 21;
constexpr cef::Severity Severity = static_cast<cef::Severity>(7);

} // namespace

int ExportMessageToPdfFileLogEvent::m_Cnt = 0;

ExportMessageToPdfFileLogEvent::ExportMessageToPdfFileLogEvent(int majorOpcode, int minorOpcode,
                                                               const std::string &request, QObject *parent)
    : RequestLogEvent(majorOpcode, minorOpcode, request, parent)
{
    describe(ClassId, tr("Name"), Severity, m_Cnt);
}

ExportMessageToPdfFileLogEvent::~ExportMessageToPdfFileLogEvent() = default;

bool ExportMessageToPdfFileLogEvent::handleEvent()
{
    return LogEventFields::clientAction<LogEventFields::Message,
                                        vuka::data::LogEventExportMessageToPdfFileRequest>(
        *this, m_request, LogEventFields::Outbound);
}
