/*
 * Sets up the event for a printed document, along the same path as a paste but with severity 7
 * instead of 2 and the direction Outbound.
 */
#include "gui/log/printdocumentlogevent.h"

#include "gui/log/logeventfields.h"
#include "logeventprintdocumentrequest3.pb.h"

int PrintDocumentLogEvent::m_Cnt = 0;

PrintDocumentLogEvent::PrintDocumentLogEvent(int majorOpcode, int minorOpcode, const std::string &request,
                                             QObject *parent)
    : RequestLogEvent(majorOpcode, minorOpcode, request, parent)
{
    constexpr int ClassId = 38;
    constexpr cef::Severity Severity = static_cast<cef::Severity>(7);
    // The counter belongs to this class alone, so printed documents are counted apart from printed
    // messages.
    describe(ClassId, tr("Name"), Severity, m_Cnt);
}

PrintDocumentLogEvent::~PrintDocumentLogEvent() = default;

bool PrintDocumentLogEvent::handleEvent()
{
    return LogEventFields::clientAction<LogEventFields::Document, vuka::data::LogEventPrintDocumentRequest>(
        *this, m_request, LogEventFields::Outbound);
}
