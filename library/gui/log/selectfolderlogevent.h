// The audit event of a select of folders, raised with the server's reply.
#pragma once

#include <string>

#include "gui/log/replylogevent.h"

class SelectFolderLogEvent : public ReplyLogEvent
{
    Q_OBJECT

public:
    SelectFolderLogEvent(int majorOpcode, int minorOpcode, const std::string &request, int majorErcode,
                         int minorErcode, const std::string &reply, QObject *parent = nullptr);
    ~SelectFolderLogEvent() override;

    bool handleEvent() override;

    int getSuccessOutcomeCnt() const { return m_SuccessOutcomeCnt; }
    int getFailureOutcomeCnt() const { return m_FailureOutcomeCnt; }

private:
    static int m_SuccessOutcomeCnt;
    static int m_FailureOutcomeCnt;
};
