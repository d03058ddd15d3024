// The audit event of a server reply: keeps the request, the reply and the
// error pair, and turns them into a record of success or of failure with the
// error's code and text. Base of the 21 reply events the service router raises.
#pragma once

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
    // and written as cnt, by the major error code alone: for the replies
    // that are no change (log-on, selects, the session's end).
    void describe(int classId, const QString &name, cef::Severity severity, int &successOutcomeCnt,
                  int &failureOutcomeCnt);
    // The same for a change (an insert, update or delete) whose reply
    // message is `Reply`: judged as every window judges it, so that the
    // record's outcome is the one the window tells.
    template <class Reply>
    void describeChange(int classId, const QString &name, cef::Severity severity, int &successOutcomeCnt,
                        int &failureOutcomeCnt)
    {
        m_verdict = commandreply::Judge<Reply>(m_majorErcode, m_minorErcode, m_reply);
        describe(classId, name, severity, successOutcomeCnt, failureOutcomeCnt);
    }
    bool failed() const { return !m_verdict.done(); }

    int m_majorOpcode;
    int m_minorOpcode;
    std::string m_request;
    int m_majorErcode;
    int m_minorErcode;
    std::string m_reply;
    // What became of the request, as the reply tells it.
    commandreply::Verdict m_verdict;

private:
    // reason, and msg with the details, of a verdict that is not done.
    void addFailure();
};
