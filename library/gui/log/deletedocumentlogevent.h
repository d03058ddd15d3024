// The audit event of the deletion of a document, raised with the server's reply.
#pragma once

#include <string>

#include "gui/log/replylogevent.h"

class DeleteDocumentLogEvent : public ReplyLogEvent
{
    Q_OBJECT

public:
    DeleteDocumentLogEvent(int majorOpcode, int minorOpcode, const std::string &request, int majorErcode,
                           int minorErcode, const std::string &reply, QObject *parent = nullptr);
    ~DeleteDocumentLogEvent() override;

    bool handleEvent() override;

    int getSuccessOutcomeCnt() const { return m_SuccessOutcomeCnt; }
    int getFailureOutcomeCnt() const { return m_FailureOutcomeCnt; }

private:
    static int m_SuccessOutcomeCnt;
    static int m_FailureOutcomeCnt;
};
