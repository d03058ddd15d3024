// Shared set-up of the audit event tests, on the client tests' base: a pinned
// record source and server address, the logged-on user's audit word, and
// capture of what ACE logs and Qt warns while a test runs.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include <QString>

#include <gtest/gtest.h>

#include "gui/log/logevent.h"
#include "support/acelogrecorder.h"
#include "support/client/clienttest.h"

class LogEventTest : public ClientTest
{
public:
    // What every record made under the fixture says of its source.
    static constexpr int ProcessId = 4242;
    static constexpr char HostName[] = "audit-host";
    static constexpr char UserName[] = "alice";
    static constexpr char ServerName[] = "audit.example";
    static constexpr char ServerAddress[] = "192.0.2.10";
    static constexpr int ServerPort = 4433;

    // Audit words: every severity, with or without the details.
    static constexpr quint32 AllSeverities = 0x7FEu;
    static constexpr quint32 AllSeveritiesWithDetails = 0x1FFFFEu;

public:
    LogEventTest();
    ~LogEventTest() override;

protected:
    void SetUp() override;
    void TearDown() override;

    // Logs on a user with this audit word (0: nobody logged on).
    static void setAudits(quint32 audits);
    // False, and the test is to be skipped, when the English texts are not
    // linked into this program.
    static bool loadEnglishTexts() { return EnglishTextsInstalled(); }

    const std::vector<AceLogRecorder::Line> &logged() const;
    std::vector<std::string> warnings() const;

    // The header's seven fields and the extension's pairs, unescaped of nothing.
    static std::vector<std::string> headerFields(const std::string &line);
    static std::map<std::string, std::string> pairs(const std::string &line);
    static std::vector<std::string> keys(const std::string &line);

private:
    class Capture;
    std::unique_ptr<Capture> m_capture;
    QString m_applicationVersion;
};
