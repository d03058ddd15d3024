#include "gui/log/exportdocumenttotextfilelogevent.h"

#include "gui/log/logeventfields.h"
#include "logeventexportdocumenttotextfilerequest3.pb.h"

namespace {

constexpr int ClassId = 20;
constexpr cef::Severity Severity = static_cast<cef::Severity>(7);

} // namespace

int ExportDocumentToTextFileLogEvent::m_Cnt = 0;

ExportDocumentToTextFileLogEvent::ExportDocumentToTextFileLogEvent(int majorOpcode, int minorOpcode,
                                                                   const std::string &request,
                                                                   QObject *parent)
    : RequestLogEvent(majorOpcode, minorOpcode, request, parent)
{
    describe(ClassId, tr("Name"), Severity, m_Cnt);
}

ExportDocumentToTextFileLogEvent::~ExportDocumentToTextFileLogEvent() = default;

bool ExportDocumentToTextFileLogEvent::handleEvent()
{
    return LogEventFields::clientAction<LogEventFields::Document,
                                        vuka::data::LogEventExportDocumentToTextFileRequest>(
        *this, m_request, LogEventFields::Outbound);
}
