/*
 * Describes a clipboard copy as an audit record at construction and, in handleEvent(), has the
 * shared client-action helper process the request as an outbound document.
 */
#include "gui/log/copydocumenttoclipboardlogevent.h"

#include "gui/log/logeventfields.h"
#include "logeventcopydocumenttoclipboardrequest3.pb.h"

// One count for the whole process, not one per event.
int CopyDocumentToClipboardLogEvent::m_Cnt = 0;

CopyDocumentToClipboardLogEvent::CopyDocumentToClipboardLogEvent(int majorOpcode, int minorOpcode,
                                                                 const std::string &request, QObject *parent)
    : RequestLogEvent(majorOpcode, minorOpcode, request, parent)
{
    constexpr int ClassId = 4;
    // The enum names no 7, but its underlying type is fixed as int, so the cast is well defined.
    constexpr cef::Severity Severity = static_cast<cef::Severity>(7);
    describe(ClassId, tr("Name"), Severity, m_Cnt);
}

CopyDocumentToClipboardLogEvent::~CopyDocumentToClipboardLogEvent() = default;

bool CopyDocumentToClipboardLogEvent::handleEvent()
{
    return LogEventFields::clientAction<LogEventFields::Document,
                                        vuka::data::LogEventCopyDocumentToClipboardRequest>(
        *this, m_request, LogEventFields::Outbound);
}
