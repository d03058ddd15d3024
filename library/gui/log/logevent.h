// One audit record in Common Event Format: the seven header fields and the
// ordered extension pairs, gated by the logged-on user's audit word and written
// to the system log. The base of every audit event the service router raises.
#pragma once

#include <cstddef>
#include <functional>
#include <map>
#include <string>

#include <QObject>

#include <ace/Log_Priority.h>
#include <ace/Log_Record.h>

#include "gui/log/cef.h"

class LogEvent : public QObject
{
    Q_OBJECT

public:
    // What the record says of the machine, process and operating-system user
    // that made it.
    struct Source
    {
        int processId = 0;
        std::string hostName;
        std::string userName;
    };
    using SourceProvider = std::function<Source()>;

    // The text that stands for a host or user name the system does not give.
    static constexpr char UnknownName[] = "unknown";
    // The bit of the audit word that writes records of severity s is s; the
    // one that adds their details is s + DetailsBitOffset.
    static constexpr int DetailsBitOffset = 10;
    // The longest line the system log receives whole: ACE keeps two bytes
    // less than its record buffer of a record's text, and each record ends
    // with a line end. A longer line would lose its last pairs, and could end
    // inside an escape.
    static constexpr std::size_t MaxLineBytes = ACE_Log_Record::MAXLOGMSGLEN - 3;

    explicit LogEvent(QObject *parent = nullptr);
    ~LogEvent() override;

    // Stores the escaped value under the key unless the key is present
    // already: the first value of a key stands.
    void addKeyValuePair(const std::string &key, const std::string &value);
    void addKeyValuePair(const std::string &key, int value);
    void addKeyValuePair(const std::string &key, unsigned value);

    // Empty when a header text is missing; else seven fields, each followed by "|".
    std::string header() const;
    // The pairs in key order, separated by one blank. Where the line would be
    // longer than the system log takes, the longest values are cut, each
    // marked, so that every pair stays in it.
    std::string extension() const;

    bool auditEvent() const;
    bool addEventDetails() const;

    // Adds the outcome, writes the finished line to the system log and returns
    // it; the empty text when the record is incomplete or not audited.
    std::string logEvent(cef::Outcome outcome);

    virtual bool handleEvent();

    // The pure rules behind the gate and the log priority.
    static bool auditsSeverity(quint32 audits, cef::Severity severity);
    static bool auditsDetails(quint32 audits, cef::Severity severity);
    static ACE_Log_Priority logPriority(cef::Severity severity);

    // The running process, host and user as the operating system reports them.
    static Source systemSource();
    // Lets a test pin the source of every record built afterwards; an empty
    // provider restores the system's.
    static void setSourceProvider(SourceProvider provider);

protected:
    // A record that must be written even though no audit word asks for it (a
    // refused log-on, made while nobody is logged on).
    virtual bool auditRequired() const;

    std::string m_cefVersion;
    std::string m_cefDeviceVendor;
    std::string m_cefDeviceProduct;
    std::string m_cefDeviceVersion;
    int m_cefDeviceEventClassId;
    std::string m_cefName;
    cef::Severity m_cefSeverity;
    std::map<std::string, std::string> m_cefExtension;
};
