/*
 * Sets up the event for clipboard text pasted into a message, with the document paste's severity
 * and direction but its own class number, count and request type.
 */
#include "gui/log/pastemessagefromclipboardlogevent.h"

#include "gui/log/logeventfields.h"
#include "logeventpastemessagefromclipboardrequest3.pb.h"

// Static, so the count outlives each event: the next one constructed starts from the value the
// last one left.
int PasteMessageFromClipboardLogEvent::m_Cnt = 0;

PasteMessageFromClipboardLogEvent::PasteMessageFromClipboardLogEvent(int majorOpcode, int minorOpcode,
                                                                     const std::string &request,
                                                                     QObject *parent)
    : RequestLogEvent(majorOpcode, minorOpcode, request, parent)
{
    constexpr int ClassId = 37;
    constexpr cef::Severity Severity = static_cast<cef::Severity>(2);
    describe(ClassId, tr("Name"), Severity, m_Cnt);
}

PasteMessageFromClipboardLogEvent::~PasteMessageFromClipboardLogEvent() = default;

bool PasteMessageFromClipboardLogEvent::handleEvent()
{
    // The template arguments choose the subject and the protobuf type that goes with m_request;
    // the two must change together.
    return LogEventFields::clientAction<LogEventFields::Message,
                                        vuka::data::LogEventPasteMessageFromClipboardRequest>(
        *this, m_request, LogEventFields::Inbound);
}
