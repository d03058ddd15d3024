/*
 * Gives a client-side action its audit line: describe() fills in the kind and count, and
 * operator()() later yields the line without an outcome.
 */
#include "gui/log/requestlogevent.h"

RequestLogEvent::RequestLogEvent(int majorOpcode, int minorOpcode, const std::string &request,
                                 QObject *parent)
    : ClientLogEvent(parent)
    , m_majorOpcode(majorOpcode)
    , m_minorOpcode(minorOpcode)
    , m_request(request)
{
}

RequestLogEvent::~RequestLogEvent() = default;

std::string RequestLogEvent::operator()()
{
    // An event that is not audited stops here, before handleEvent() runs.
    if (!auditEvent() || !handleEvent())
        return {};
    return logEvent(cef::NoOutcome);
}

void RequestLogEvent::describe(int classId, const QString &name, cef::Severity severity, int &cnt)
{
    m_cefDeviceEventClassId = classId;
    m_cefName = name.toStdString();
    m_cefSeverity = severity;
    // Advanced before it is written: a counter at 4 gives cnt 5.
    addKeyValuePair(cef::key::Cnt, static_cast<unsigned>(++cnt));
}
