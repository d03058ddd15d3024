/*
 * Describes the export of a document to PDF as an audit record, then has the shared client-action
 * helper process the request as outbound document data.
 */
#include "gui/log/exportdocumenttopdffilelogevent.h"

#include "gui/log/logeventfields.h"
#include "logeventexportdocumenttopdffilerequest3.pb.h"

// Kept per class, so other export formats do not share this count.
int ExportDocumentToPdfFileLogEvent::m_Cnt = 0;

ExportDocumentToPdfFileLogEvent::ExportDocumentToPdfFileLogEvent(int majorOpcode, int minorOpcode,
                                                                 const std::string &request, QObject *parent)
    : RequestLogEvent(majorOpcode, minorOpcode, request, parent)
{
    constexpr int ClassId = 19;
    // Graded 7, the same as the clipboard copies, above the 5 of the deletions.
    constexpr cef::Severity Severity = static_cast<cef::Severity>(7);
    describe(ClassId, tr("Name"), Severity, m_Cnt);
}

ExportDocumentToPdfFileLogEvent::~ExportDocumentToPdfFileLogEvent() = default;

bool ExportDocumentToPdfFileLogEvent::handleEvent()
{
    return LogEventFields::clientAction<LogEventFields::Document,
                                        vuka::data::LogEventExportDocumentToPdfFileRequest>(
        *this, m_request, LogEventFields::Outbound);
}
