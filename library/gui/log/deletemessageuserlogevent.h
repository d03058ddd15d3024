// The audit event of the removal of an addressee from a message, raised with the server's reply.
#pragma once

#include <string>

#include "gui/log/replylogevent.h"

class DeleteMessageUserLogEvent : public ReplyLogEvent
{
    Q_OBJECT

public:
    DeleteMessageUserLogEvent(int majorOpcode, int minorOpcode, const std::string &request, int majorErcode,
                              int minorErcode, const std::string &reply, QObject *parent = nullptr);
    ~DeleteMessageUserLogEvent() override;

    bool handleEvent() override;

    int getSuccessOutcomeCnt() const { return m_SuccessOutcomeCnt; }
    int getFailureOutcomeCnt() const { return m_FailureOutcomeCnt; }

private:
    static int m_SuccessOutcomeCnt;
    static int m_FailureOutcomeCnt;
};
