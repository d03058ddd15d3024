// The audit event of the grant of a folder key to a user, raised with the server's reply.
#pragma once

#include <string>

#include "gui/log/replylogevent.h"

class InsertFolderKeyLogEvent : public ReplyLogEvent
{
    Q_OBJECT

public:
    InsertFolderKeyLogEvent(int majorOpcode, int minorOpcode, const std::string &request, int majorErcode,
                            int minorErcode, const std::string &reply, QObject *parent = nullptr);
    ~InsertFolderKeyLogEvent() override;

    bool handleEvent() override;

    int getSuccessOutcomeCnt() const { return m_SuccessOutcomeCnt; }
    int getFailureOutcomeCnt() const { return m_FailureOutcomeCnt; }

private:
    static int m_SuccessOutcomeCnt;
    static int m_FailureOutcomeCnt;
};
