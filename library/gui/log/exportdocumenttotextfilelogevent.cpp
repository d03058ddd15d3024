/*
 * Describes the export of a document to text as an audit record, and passes the request to the
 * shared client-action helper with the document traits and the outbound direction.
 */
#include "gui/log/exportdocumenttotextfilelogevent.h"

#include "gui/log/logeventfields.h"
#include "logeventexportdocumenttotextfilerequest3.pb.h"

int ExportDocumentToTextFileLogEvent::m_Cnt = 0;

ExportDocumentToTextFileLogEvent::ExportDocumentToTextFileLogEvent(int majorOpcode, int minorOpcode,
                                                                   const std::string &request,
                                                                   QObject *parent)
    : RequestLogEvent(majorOpcode, minorOpcode, request, parent)
{
    // Differs from the 19 of the PDF export, so a reader of the records can tell the two formats
    // apart.
    constexpr int ClassId = 20;
    constexpr cef::Severity Severity = static_cast<cef::Severity>(7);
    describe(ClassId, tr("Name"), Severity, m_Cnt);
}

ExportDocumentToTextFileLogEvent::~ExportDocumentToTextFileLogEvent() = default;

bool ExportDocumentToTextFileLogEvent::handleEvent()
{
    // False from the helper reaches the caller unchanged.
    return LogEventFields::clientAction<LogEventFields::Document,
                                        vuka::data::LogEventExportDocumentToTextFileRequest>(
        *this, m_request, LogEventFields::Outbound);
}
