// The audit event of a select of messages, raised with the server's reply.
#pragma once

#include <string>

#include "gui/log/replylogevent.h"

class SelectMessageLogEvent : public ReplyLogEvent
{
    Q_OBJECT

public:
    SelectMessageLogEvent(int majorOpcode, int minorOpcode, const std::string &request, int majorErcode,
                          int minorErcode, const std::string &reply, QObject *parent = nullptr);
    ~SelectMessageLogEvent() override;

    bool handleEvent() override;

    int getSuccessOutcomeCnt() const { return m_SuccessOutcomeCnt; }
    int getFailureOutcomeCnt() const { return m_FailureOutcomeCnt; }

private:
    static int m_SuccessOutcomeCnt;
    static int m_FailureOutcomeCnt;
};
