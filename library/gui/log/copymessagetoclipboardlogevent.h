// The audit event of the copy of message text to the clipboard, a client-side action the server never sees.
#pragma once

#include <string>

#include "gui/log/requestlogevent.h"

class CopyMessageToClipboardLogEvent : public RequestLogEvent
{
    Q_OBJECT

public:
    CopyMessageToClipboardLogEvent(int majorOpcode, int minorOpcode, const std::string &request,
                                   QObject *parent = nullptr);
    ~CopyMessageToClipboardLogEvent() override;

    bool handleEvent() override;

    int getCnt() const { return m_Cnt; }

private:
    static int m_Cnt;
};
