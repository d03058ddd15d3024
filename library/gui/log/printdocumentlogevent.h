// The audit event of the printing of a document, a client-side action the server never sees.
#pragma once

#include <string>

#include "gui/log/requestlogevent.h"

class PrintDocumentLogEvent : public RequestLogEvent
{
    Q_OBJECT

public:
    PrintDocumentLogEvent(int majorOpcode, int minorOpcode, const std::string &request,
                          QObject *parent = nullptr);
    ~PrintDocumentLogEvent() override;

    bool handleEvent() override;

    int getCnt() const { return m_Cnt; }

private:
    static int m_Cnt;
};
