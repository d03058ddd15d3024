// The audit event of a server reply: keeps the request, the reply and the
// error pair, and turns them into a record of success or of failure with the
// error's code and text. Base of the 21 reply events the service router raises.
#pragma once

#include <cstdint>
#include <string>

#include "gui/log/clientlogevent.h"
#include "network/commandreply.h"

class ReplyLogEvent : public ClientLogEvent
{
    Q_OBJECT

public:
    ReplyLogEvent(int majorOpcode, int minorOpcode, const std::string &request, int majorErcode,
                  int minorErcode, const std::string &reply, QObject *parent = nullptr);
    ~ReplyLogEvent() override;

    // The finished line, or the empty text when the event is not audited or
    // its input is not usable.
    virtual std::string operator()();
    virtual std::string handleSuccess();
    virtual std::string handleFailure();

    // The English text of a major error code in this class's context;
    // "unknown error" for a code without a text of its own.
    static std::string errorMessage(int majorErcode);

protected:
    // The concrete event's kind, and its success or failure counter advanced
    // and written as cnt, by the error pair alone: for the replies that are
    // no change (log-on, selects, the session's end).
    void describe(int classId, const QString &name, cef::Severity severity, int &successOutcomeCnt,
                  int &failureOutcomeCnt);
    // The same for a change (an insert, update or delete) whose reply
    // message is `Reply`: a change the server refused with a SQLSTATE is a
    // failure, whatever the error pair, as every window takes it.
    template <class Reply>
    void describeChange(int classId, const QString &name, cef::Severity severity, int &successOutcomeCnt,
                        int &failureOutcomeCnt)
    {
        const commandreply::Verdict verdict =
            commandreply::Judge<Reply>(m_majorErcode, m_minorErcode, m_reply);
        if (verdict.outcome == commandreply::Outcome::Refused)
            m_refusingState = verdict.sqlstate;
        describe(classId, name, severity, successOutcomeCnt, failureOutcomeCnt);
    }
    bool failed() const { return m_majorErcode != 0 || m_refusingState != 0; }

    int m_majorOpcode;
    int m_minorOpcode;
    std::string m_request;
    int m_majorErcode;
    int m_minorErcode;
    std::string m_reply;
    // The state of a refusal the reply carries; 0 when there is none.
    std::int32_t m_refusingState = 0;
};
