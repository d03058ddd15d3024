// The audit event of a server reply: keeps the request, the reply and the
// error pair, and turns them into a record of success or of failure with the
// error's code and text. Base of the 21 reply events the service router raises.
#pragma once

#include <string>

#include "gui/log/clientlogevent.h"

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
    // and written as cnt.
    void describe(int classId, const QString &name, cef::Severity severity, int &successOutcomeCnt,
                  int &failureOutcomeCnt);
    bool failed() const { return m_majorErcode != 0; }

    int m_majorOpcode;
    int m_minorOpcode;
    std::string m_request;
    int m_majorErcode;
    int m_minorErcode;
    std::string m_reply;
};
