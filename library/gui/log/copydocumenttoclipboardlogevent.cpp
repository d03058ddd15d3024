#include "gui/log/copydocumenttoclipboardlogevent.h"

#include "gui/log/logeventfields.h"
#include "logeventcopydocumenttoclipboardrequest3.pb.h"

namespace {

constexpr int ClassId = 4;
constexpr cef::Severity Severity = static_cast<cef::Severity>(7);

} // namespace

int CopyDocumentToClipboardLogEvent::m_Cnt = 0;

CopyDocumentToClipboardLogEvent::CopyDocumentToClipboardLogEvent(int majorOpcode, int minorOpcode,
                                                                 const std::string &request, QObject *parent)
    : RequestLogEvent(majorOpcode, minorOpcode, request, parent)
{
    describe(ClassId, tr("Name"), Severity, m_Cnt);
}

CopyDocumentToClipboardLogEvent::~CopyDocumentToClipboardLogEvent() = default;

bool CopyDocumentToClipboardLogEvent::handleEvent()
{
    return LogEventFields::clientAction<LogEventFields::Document,
                                        vuka::data::LogEventCopyDocumentToClipboardRequest>(
        *this, m_request, LogEventFields::Outbound);
}
