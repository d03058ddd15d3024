#include "gui/log/copymessagetoclipboardlogevent.h"

#include "gui/log/logeventfields.h"
#include "logeventcopymessagetoclipboardrequest3.pb.h"

namespace {

constexpr int ClassId = 5;
constexpr cef::Severity Severity = static_cast<cef::Severity>(7);

} // namespace

int CopyMessageToClipboardLogEvent::m_Cnt = 0;

CopyMessageToClipboardLogEvent::CopyMessageToClipboardLogEvent(int majorOpcode, int minorOpcode,
                                                               const std::string &request, QObject *parent)
    : RequestLogEvent(majorOpcode, minorOpcode, request, parent)
{
    describe(ClassId, tr("Name"), Severity, m_Cnt);
}

CopyMessageToClipboardLogEvent::~CopyMessageToClipboardLogEvent() = default;

bool CopyMessageToClipboardLogEvent::handleEvent()
{
    return LogEventFields::clientAction<LogEventFields::Message,
                                        vuka::data::LogEventCopyMessageToClipboardRequest>(
        *this, m_request, LogEventFields::Outbound);
}
