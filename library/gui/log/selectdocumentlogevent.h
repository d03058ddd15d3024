// The audit event of a select of documents, raised with the server's reply.
#pragma once

#include <string>

#include "gui/log/replylogevent.h"

class SelectDocumentLogEvent : public ReplyLogEvent
{
    Q_OBJECT

public:
    SelectDocumentLogEvent(int majorOpcode, int minorOpcode, const std::string &request, int majorErcode,
                           int minorErcode, const std::string &reply, QObject *parent = nullptr);
    ~SelectDocumentLogEvent() override;

    bool handleEvent() override;

    int getSuccessOutcomeCnt() const { return m_SuccessOutcomeCnt; }
    int getFailureOutcomeCnt() const { return m_FailureOutcomeCnt; }

private:
    static int m_SuccessOutcomeCnt;
    static int m_FailureOutcomeCnt;
};
