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
    // By the major error code alone until a change judges its reply whole.
    , m_verdict(commandreply::JudgePair(majorErcode, common::Ercode::NoEr))
{
}

ReplyLogEvent::~ReplyLogEvent() = default;

namespace {

// A change refused, or not carried out, is told in the words its window tells.
constexpr char ReplyFailureContext[] = "ReplyFailure";
constexpr char RefusedKey[] = "RefusedText";
constexpr char NotDoneKey[] = "NotDoneText";

} // namespace

std::string ReplyLogEvent::operator()()
{
    if (!auditEvent())
        return {};
    if (!handleEvent())
        return {};
    if (!failed())
        return handleSuccess();
    addFailure();
    return handleFailure();
}

void ReplyLogEvent::addFailure()
{
    using commandreply::Outcome;
    int reason = m_majorErcode;
    std::string message = errorMessage(m_majorErcode);
    switch (m_verdict.outcome) {
    case Outcome::Refused:
        // Refused under the success pair: the state is the reason.
        if (m_majorErcode == 0) {
            const std::string state = sqlstate::unpack(m_verdict.sqlstate);
            addKeyValuePair(cef::key::Reason, state);
            if (addEventDetails())
                addKeyValuePair(cef::key::Msg, QCoreApplication::translate(ReplyFailureContext, RefusedKey)
                                                   .arg(QString::fromStdString(state))
                                                   .toStdString());
            return;
        }
        break;
    case Outcome::NotDone:
        message = QCoreApplication::translate(ReplyFailureContext, NotDoneKey).toStdString();
        break;
    case Outcome::NoReply:
    case Outcome::Unreadable:
        // Nothing the client could read says whether the change was made, so
        // a reply that could not be read is written as no reply at all: no
        // success without the server's word for it.
        reason = common::Ercode::ServiceNoReply;
        message = errorMessage(reason);
        break;
    case Outcome::Done:
    case Outcome::ErrorPair:
        break;
    }
    addKeyValuePair(cef::key::Reason, reason);
    if (addEventDetails())
        addKeyValuePair(cef::key::Msg, message);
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
