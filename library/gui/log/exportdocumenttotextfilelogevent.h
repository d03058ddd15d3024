// The audit event of the export of a document to a text file, a client-side action the server never sees.
#pragma once

#include <string>

#include "gui/log/requestlogevent.h"

class ExportDocumentToTextFileLogEvent : public RequestLogEvent
{
    Q_OBJECT

public:
    ExportDocumentToTextFileLogEvent(int majorOpcode, int minorOpcode, const std::string &request,
                                     QObject *parent = nullptr);
    ~ExportDocumentToTextFileLogEvent() override;

    bool handleEvent() override;

    int getCnt() const { return m_Cnt; }

private:
    static int m_Cnt;
};
