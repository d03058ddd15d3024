// The audit event of the printing of a message, a client-side action the server never sees.
#pragma once

#include <string>

#include "gui/log/requestlogevent.h"

class PrintMessageLogEvent : public RequestLogEvent
{
    Q_OBJECT

public:
    PrintMessageLogEvent(int majorOpcode, int minorOpcode, const std::string &request,
                         QObject *parent = nullptr);
    ~PrintMessageLogEvent() override;

    bool handleEvent() override;

    int getCnt() const { return m_Cnt; }

private:
    static int m_Cnt;
};
