// The audit event of a client-side action (copy, paste, export, print) that
// never reaches the server: its record carries no outcome. Base of the 10
// request events the service router raises.
#pragma once

#include <string>

#include "gui/log/clientlogevent.h"

class RequestLogEvent : public ClientLogEvent
{
    Q_OBJECT

public:
    RequestLogEvent(int majorOpcode, int minorOpcode, const std::string &request, QObject *parent = nullptr);
    ~RequestLogEvent() override;

    // The finished line, or the empty text when the action is not audited or
    // its request is not usable.
    virtual std::string operator()();

protected:
    // The concrete event's kind, and its counter advanced and written as cnt.
    void describe(int classId, const QString &name, cef::Severity severity, int &cnt);

    int m_majorOpcode;
    int m_minorOpcode;
    std::string m_request;
};
