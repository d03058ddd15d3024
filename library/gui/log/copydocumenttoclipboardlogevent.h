// The audit event of the copy of document text to the clipboard, a client-side action the server never sees.
#pragma once

#include <string>

#include "gui/log/requestlogevent.h"

class CopyDocumentToClipboardLogEvent : public RequestLogEvent
{
    Q_OBJECT

public:
    CopyDocumentToClipboardLogEvent(int majorOpcode, int minorOpcode, const std::string &request,
                                    QObject *parent = nullptr);
    ~CopyDocumentToClipboardLogEvent() override;

    bool handleEvent() override;

    int getCnt() const { return m_Cnt; }

private:
    static int m_Cnt;
};
