/*
 * Sets up the audit record for message text put on the clipboard, then leaves the request to the
 * shared client-action helper, with the message traits and the outbound direction.
 */
#include "gui/log/copymessagetoclipboardlogevent.h"

#include "gui/log/logeventfields.h"
#include "logeventcopymessagetoclipboardrequest3.pb.h"

int CopyMessageToClipboardLogEvent::m_Cnt = 0;

CopyMessageToClipboardLogEvent::CopyMessageToClipboardLogEvent(int majorOpcode, int minorOpcode,
                                                               const std::string &request, QObject *parent)
    : RequestLogEvent(majorOpcode, minorOpcode, request, parent)
{
    // Must stay distinct from the ids of the sibling events; the document copy, for example, uses
    // 4.
    constexpr int ClassId = 5;
    constexpr cef::Severity Severity = static_cast<cef::Severity>(7);
    describe(ClassId, tr("Name"), Severity, m_Cnt);
}

CopyMessageToClipboardLogEvent::~CopyMessageToClipboardLogEvent() = default;

// The helper's result is returned unchanged.
bool CopyMessageToClipboardLogEvent::handleEvent()
{
    return LogEventFields::clientAction<LogEventFields::Message,
                                        vuka::data::LogEventCopyMessageToClipboardRequest>(
        *this, m_request, LogEventFields::Outbound);
}
