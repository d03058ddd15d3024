#include "gui/log/replylogevent.h"

#include <QCoreApplication>

#include "network/codes.h"
#include "network/errortable.h"
#include "schema/sqlstate.h"

ReplyLogEvent::ReplyLogEvent(int majorOpcode, int minorOpcode, const std::string &request, int majorErcode,
                             int minorErcode, const std::string &reply, QObject *parent)
    : ClientLogEvent(parent)
    , m_majorOpcode(majorOpcode)
    , m_minorOpcode(minorOpcode)
    , m_request(request)
    , m_majorErcode(majorErcode)
    , m_minorErcode(minorErcode)
    , m_reply(reply)
{
}

ReplyLogEvent::~ReplyLogEvent() = default;

std::string ReplyLogEvent::operator()()
{
    if (!auditEvent())
        return {};
    if (!handleEvent())
        return {};
    if (!failed())
        return handleSuccess();
    // Refused under the success pair: the state is the reason.
    if (m_majorErcode == 0) {
        const std::string state = sqlstate::unpack(m_refusingState);
        addKeyValuePair(cef::key::Reason, state);
        if (addEventDetails())
            addKeyValuePair(cef::key::Msg, QCoreApplication::translate("ReplyFailure", "RefusedText")
                                               .arg(QString::fromStdString(state))
                                               .toStdString());
        return handleFailure();
    }
    addKeyValuePair(cef::key::Reason, m_majorErcode);
    if (addEventDetails())
        addKeyValuePair(cef::key::Msg, errorMessage(m_majorErcode));
    return handleFailure();
}

std::string ReplyLogEvent::handleSuccess()
{
    return logEvent(cef::SuccessOutcome);
}

std::string ReplyLogEvent::handleFailure()
{
    return logEvent(cef::FailureOutcome);
}

std::string ReplyLogEvent::errorMessage(int majorErcode)
{
    return QCoreApplication::translate(common::ErrorTextContext, common::errorTextKey(majorErcode))
        .toStdString();
}

void ReplyLogEvent::describe(int classId, const QString &name, cef::Severity severity, int &successOutcomeCnt,
                             int &failureOutcomeCnt)
{
    m_cefDeviceEventClassId = classId;
    m_cefName = name.toStdString();
    m_cefSeverity = severity;
    const int count = failed() ? ++failureOutcomeCnt : ++successOutcomeCnt;
    addKeyValuePair(cef::key::Cnt, static_cast<unsigned>(count));
}
