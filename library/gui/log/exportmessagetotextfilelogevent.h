// The audit event of the export of a message to a text file, a client-side action the server never sees.
#pragma once

#include <string>

#include "gui/log/requestlogevent.h"

class ExportMessageToTextFileLogEvent : public RequestLogEvent
{
    Q_OBJECT

public:
    ExportMessageToTextFileLogEvent(int majorOpcode, int minorOpcode, const std::string &request,
                                    QObject *parent = nullptr);
    ~ExportMessageToTextFileLogEvent() override;

    bool handleEvent() override;

    int getCnt() const { return m_Cnt; }

private:
    static int m_Cnt;
};
