// The audit event of the export of a message to a PDF file, a client-side action the server never sees.
#pragma once

#include <string>

#include "gui/log/requestlogevent.h"

class ExportMessageToPdfFileLogEvent : public RequestLogEvent
{
    Q_OBJECT

public:
    ExportMessageToPdfFileLogEvent(int majorOpcode, int minorOpcode, const std::string &request,
                                   QObject *parent = nullptr);
    ~ExportMessageToPdfFileLogEvent() override;

    bool handleEvent() override;

    int getCnt() const { return m_Cnt; }

private:
    static int m_Cnt;
};
