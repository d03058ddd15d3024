/*
 * Describes a paste of clipboard text into a document for the audit log: the constructor sets the
 * event's class number, name and severity, and handleEvent passes the stored request to the shared
 * client-action helper.
 */
#include "gui/log/pastedocumentfromclipboardlogevent.h"

#include "gui/log/logeventfields.h"
#include "logeventpastedocumentfromclipboardrequest3.pb.h"

int PasteDocumentFromClipboardLogEvent::m_Cnt = 0;

PasteDocumentFromClipboardLogEvent::PasteDocumentFromClipboardLogEvent(int majorOpcode, int minorOpcode,
                                                                       const std::string &request,
                                                                       QObject *parent)
    : RequestLogEvent(majorOpcode, minorOpcode, request, parent)
{
    constexpr int ClassId = 36;
    constexpr cef::Severity Severity = static_cast<cef::Severity>(2);
    // The context of tr is this class, so the same key "Name" can give each event class a name of
    // its own.
    describe(ClassId, tr("Name"), Severity, m_Cnt);
}

PasteDocumentFromClipboardLogEvent::~PasteDocumentFromClipboardLogEvent() = default;

bool PasteDocumentFromClipboardLogEvent::handleEvent()
{
    return LogEventFields::clientAction<LogEventFields::Document,
                                        vuka::data::LogEventPasteDocumentFromClipboardRequest>(
        *this, m_request, LogEventFields::Inbound);
}
