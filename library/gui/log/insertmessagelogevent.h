// The audit event of the creation of a message, raised with the server's reply.
#pragma once

#include <string>

#include "gui/log/replylogevent.h"

class InsertMessageLogEvent : public ReplyLogEvent
{
    Q_OBJECT

public:
    InsertMessageLogEvent(int majorOpcode, int minorOpcode, const std::string &request, int majorErcode,
                          int minorErcode, const std::string &reply, QObject *parent = nullptr);
    ~InsertMessageLogEvent() override;

    bool handleEvent() override;

    int getSuccessOutcomeCnt() const { return m_SuccessOutcomeCnt; }
    int getFailureOutcomeCnt() const { return m_FailureOutcomeCnt; }

private:
    static int m_SuccessOutcomeCnt;
    static int m_FailureOutcomeCnt;
};
