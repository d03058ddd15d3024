// The audit event of a log-on reply; a refused log-on is written although nobody is logged on to ask for it,
// raised with the server's reply.
#pragma once

#include <string>

#include "gui/log/replylogevent.h"

class AuthenticateUserLogEvent : public ReplyLogEvent
{
    Q_OBJECT

public:
    AuthenticateUserLogEvent(int majorOpcode, int minorOpcode, const std::string &request, int majorErcode,
                             int minorErcode, const std::string &reply, QObject *parent = nullptr);
    ~AuthenticateUserLogEvent() override;

    bool handleEvent() override;

    int getSuccessOutcomeCnt() const { return m_SuccessOutcomeCnt; }
    int getFailureOutcomeCnt() const { return m_FailureOutcomeCnt; }

protected:
    bool auditRequired() const override;

private:
    static int m_SuccessOutcomeCnt;
    static int m_FailureOutcomeCnt;
};
