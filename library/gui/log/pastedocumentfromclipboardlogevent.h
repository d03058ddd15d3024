// The audit event of the paste of clipboard text into a document, a client-side action the server never sees.
#pragma once

#include <string>

#include "gui/log/requestlogevent.h"

class PasteDocumentFromClipboardLogEvent : public RequestLogEvent
{
    Q_OBJECT

public:
    PasteDocumentFromClipboardLogEvent(int majorOpcode, int minorOpcode, const std::string &request,
                                       QObject *parent = nullptr);
    ~PasteDocumentFromClipboardLogEvent() override;

    bool handleEvent() override;

    int getCnt() const { return m_Cnt; }

private:
    static int m_Cnt;
};
