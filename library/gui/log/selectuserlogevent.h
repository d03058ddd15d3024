// The audit event of a select of users, raised with the server's reply.
#pragma once

#include <string>

#include "gui/log/replylogevent.h"

class SelectUserLogEvent : public ReplyLogEvent
{
    Q_OBJECT

public:
    SelectUserLogEvent(int majorOpcode, int minorOpcode, const std::string &request, int majorErcode,
                       int minorErcode, const std::string &reply, QObject *parent = nullptr);
    ~SelectUserLogEvent() override;

    bool handleEvent() override;

    int getSuccessOutcomeCnt() const { return m_SuccessOutcomeCnt; }
    int getFailureOutcomeCnt() const { return m_FailureOutcomeCnt; }

private:
    static int m_SuccessOutcomeCnt;
    static int m_FailureOutcomeCnt;
};
